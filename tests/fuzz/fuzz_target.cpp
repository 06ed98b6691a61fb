/*
 * Keeps a table of targets by name and the folders on disk through which targets hand their input
 * to the asset loader. In the test build, each LANEFALL_FUZZ_TARGET adds itself to the table
 * during static initialization; in the fuzz build the macro registers nothing. PutAsset asks for
 * AssetRoot, which asks for Scratch, so the first input that needs a file makes the folders and
 * later inputs reuse them.
 */
#include "tests/fuzz/fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/log/log.h"

namespace lf::fuzz {
namespace {

// A local static, because Register runs from static initializers of other source files, whose
// order is not fixed: the first call builds the map. The transparent std::less<> lets Find search
// with a string_view without making a string.
std::map<std::string, TargetFn, std::less<>>& Targets() {
    static std::map<std::string, TargetFn, std::less<>> targets;
    return targets;
}

// The scratch folder, removed at exit.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        // In memory when the system has such a folder: the store flushes every save to disk.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm
                                                                                        : std::filesystem::temp_directory_path();
        // The process id keeps programs running side by side apart. A folder left by an earlier
        // process with the same id is emptied first, as create_symlink in AssetRoot throws on a
        // name already there.
        path = base / ("lanefall-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code form, since an exception leaving a destructor ends the program. The links
        // made by AssetRoot are removed themselves, not the folders they point to.
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

bool Register(const char* name, TargetFn fn) {
    Targets()[name] = fn;
    return true;
}

TargetFn Find(std::string_view name) {
    auto it = Targets().find(name);
    return it == Targets().end() ? nullptr : it->second;
}

void Expect(bool holds, const std::string& what) {
    if (holds) return;
#ifdef LANEFALL_FUZZING
    std::fprintf(stderr, "lanefall fuzz: broken promise: %s\n", what.c_str());
    std::abort();
#else
    throw std::runtime_error(what);
#endif
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : Targets()) names.push_back(entry.first);
    return names;
}

const std::filesystem::path& Scratch() {
    static ScratchDir dir;
    return dir.path;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Expect(static_cast<bool>(out), "cannot write the input to " + file.string());
}

std::filesystem::path SourceAssets() {
    if (const char* env = std::getenv("LANEFALL_ASSETS"); env && *env) return env;
    return std::filesystem::path(LANEFALL_SOURCE_DIR) / "assets";
}

std::filesystem::path GeneratedArt() {
    if (const char* env = std::getenv("LANEFALL_GENERATED"); env && *env) return env;
    const std::filesystem::path testBuild = std::filesystem::path(LANEFALL_SOURCE_DIR) / "build-check" / "generated";
    std::error_code ec;
    if (std::filesystem::is_directory(testBuild, ec)) return testBuild;
    return LANEFALL_GENERATED_DIR;
}

const std::filesystem::path& AssetRoot() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path dir = Scratch() / "assets";
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(SourceAssets())) {
            // Writing below a linked name would reach the shipped assets, so inputs need a first
            // folder that the source assets lack.
            std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
        }
        return dir;
    }();
    return root;
}

std::string PutAsset(const std::string& assetPath, std::string_view bytes) {
    WriteFile(AssetRoot() / assetPath, bytes);
    return assetPath;
}

void QuietLog() {
    // The variable is read once per process, but the log is cleared at each call.
    static const bool echo = std::getenv("LANEFALL_FUZZ_LOG") != nullptr;
    Log::SetEcho(echo);
    Log::Clear();
}

}  // namespace lf::fuzz
