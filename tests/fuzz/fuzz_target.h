// A fuzz target of one reader: the bytes of one input, read as the game reads that kind of file.
//   LANEFALL_FUZZ_TARGET(store) { ... return 0; }
// In the fuzz build (clang, libFuzzer) each target is a program of its own; in the test build the
// targets are functions by name, run by tests/fuzz/corpus_test.cpp over every file kept in
// tests/fuzz/<name>/ (the seeds and the regressions/ of crashes once found). A target checks what
// must hold of what it read with Expect: a broken promise is a fault as much as a crash is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lf::fuzz {

using TargetFn = int (*)(const uint8_t* data, size_t size);

// The targets linked into this program, by name (the test build has them all).
bool Register(const char* name, TargetFn fn);
TargetFn Find(std::string_view name);
std::vector<std::string> Names();

// Stops the run with `what` when `holds` is false: an abort in the fuzz build (libFuzzer keeps
// the input), an exception the corpus test reports with the input's file otherwise.
void Expect(bool holds, const std::string& what);

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder of this process's own under the system's temporary folder, emptied of nothing
// between inputs (targets overwrite their files); removed when the process ends.
const std::filesystem::path& Scratch();
// Writes the input to `file` (its folders made), whole.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// The shipped assets folder and the art the build made (LANEFALL_GENERATED, else the test
// build's generated folder beside this one, else the fuzz build's own, which it does not make).
std::filesystem::path SourceAssets();
std::filesystem::path GeneratedArt();

// An assets folder in the scratch folder: the shipped assets' folders linked into it, and room
// for the input at any other path (targets write theirs under "fuzz/"). Made once.
const std::filesystem::path& AssetRoot();
// Writes the input at `assetPath` below AssetRoot() and gives the path back, for Assets::Load.
std::string PutAsset(const std::string& assetPath, std::string_view bytes);

// Quiets the console log for this input: its lines are kept (targets may look at them) but not
// echoed, unless LANEFALL_FUZZ_LOG is set; the lines of the input before are dropped.
void QuietLog();

}  // namespace lf::fuzz

#ifdef LANEFALL_FUZZING
#define LANEFALL_FUZZ_ENTRY(name, fn) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fn(data, size); }
#else
#define LANEFALL_FUZZ_ENTRY(name, fn) [[maybe_unused]] static const bool kRegistered_##name = lf::fuzz::Register(#name, fn);
#endif

#define LANEFALL_FUZZ_TARGET(name)                              \
    static int FuzzOne_##name(const uint8_t* data, size_t size); \
    LANEFALL_FUZZ_ENTRY(name, FuzzOne_##name)                   \
    static int FuzzOne_##name(const uint8_t* data, size_t size)
