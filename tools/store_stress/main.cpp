// store_stress: two writers on one data folder, both killed at a random moment, many times;
// then checks that prefs.json is whole. Run by hand (it takes a while), not by the tests:
//   store_stress [--runs N] [--store] [--dir DIR]
// By default the writers save through DurableFile directly, both at once (what the unique
// temporaries must survive). With --store they save through PrefStore, whose folder lock
// lets only one of them write.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"
#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_store.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kBlobSize = 64 * 1024;  // large enough that a write is more than one block
constexpr int kPayloads = 26;
constexpr auto kFirstSaveTimeout = std::chrono::seconds(2);

lf::PrefMap Payload(int writer, int count) {
    return {{"Blob", std::string(kBlobSize, static_cast<char>('a' + count % 26))}, {"Count", count}, {"Writer", writer}};
}

// Saves again and again until killed.
[[noreturn]] void Writer(const fs::path& dir, int writer, bool throughStore) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the run
    lf::Log::SetEcho(false);
    lf::PrefStore store;
    if (throughStore) store = lf::PrefStore::Open(dir);
    std::vector<std::string> texts;  // ready before the first save, so that saves follow closely
    for (int count = 0; count < kPayloads; ++count) texts.push_back(lf::PrefFile::Write(Payload(writer, count)));
    for (int count = 0;; count = (count + 1) % kPayloads) {
        if (throughStore) {
            const lf::PrefMap values = Payload(writer, count);
            store.SetString("Blob", std::get<std::string>(values.at("Blob")));
            store.SetInt("Count", count);
            store.SetInt("Writer", writer);
            if (!store.Save()) ::_exit(3);  // the folder is the other writer's
        } else {
            // A failed save is tried again, as the game would on its next save.
            std::string error, warning;
            lf::DurableFile::WriteAtomically(dir / lf::PrefStore::kFileName, texts[count], error, warning);
        }
    }
}

// "" when the file is missing or one whole save; otherwise what is wrong.
std::string Check(const fs::path& file) {
    if (!fs::exists(file)) return "";
    std::string text, error;
    if (!lf::DurableFile::ReadAll(file, text, error)) return error;
    lf::PrefMap values;
    std::vector<lf::PrefFile::BadEntry> bad;
    if (!lf::PrefFile::Read(text, values, bad, error)) return "torn (" + std::to_string(text.size()) + " bytes): " + error;
    auto count = values.find("Count");
    auto writer = values.find("Writer");
    const int32_t* countValue = count == values.end() ? nullptr : std::get_if<int32_t>(&count->second);
    const int32_t* writerValue = writer == values.end() ? nullptr : std::get_if<int32_t>(&writer->second);
    if (!bad.empty() || !countValue || !writerValue) return "entries missing or bad";
    if (values != Payload(*writerValue, *countValue)) return "mixed contents";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 300;
    bool throughStore = false;
    fs::path root;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (a == "--store") {
            throughStore = true;
        } else if (a == "--dir" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::cerr << "usage: store_stress [--runs N] [--store] [--dir DIR]\n";
            return 2;
        }
    }
    if (root.empty()) root = fs::temp_directory_path() / ("store_stress_" + std::to_string(::getpid()));
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killAfterUs(0, 20000);
    int broken = 0, withFile = 0, leftovers = 0, refused = 0;
    for (int run = 0; run < runs; ++run) {
        const fs::path dir = root / std::to_string(run);
        fs::create_directories(dir);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            if (writers[w] == 0) Writer(dir, w, throughStore);
        }
        // Both writers are saving by the time the first save is in place; then a random moment.
        const auto start = std::chrono::steady_clock::now();
        while (!fs::exists(dir / lf::PrefStore::kFileName) && std::chrono::steady_clock::now() - start < kFirstSaveTimeout) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        for (pid_t pid : writers) ::kill(pid, SIGKILL);
        for (pid_t pid : writers) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 3) ++refused;
        }
        const std::string problem = Check(dir / lf::PrefStore::kFileName);
        if (!problem.empty()) {
            ++broken;
            std::cout << "run " << run << ": " << problem.substr(0, 160) << "\n";
        }
        if (fs::exists(dir / lf::PrefStore::kFileName)) ++withFile;
        std::vector<fs::path> removed;
        std::vector<std::string> problems;
        lf::DurableFile::RemoveLeftoverTemporaries(dir / lf::PrefStore::kFileName, removed, problems);
        leftovers += static_cast<int>(removed.size());
        fs::remove_all(dir);
    }
    fs::remove_all(root);
    std::cout << runs << " runs (" << (throughStore ? "through the store" : "two writers at once") << "): " << broken
              << " with a broken prefs.json, " << withFile << " with a saved file, " << leftovers
              << " leftover temporaries cleared";
    if (throughStore) std::cout << ", " << refused << " writers refused the folder";
    std::cout << "\n";
    return broken == 0 ? 0 : 1;
}
