// The preference store on disk: a save as the game makes it (a flushed temporary, the old file
// kept as the backup, the rename and the folder's flush) against the same write without the
// backup, and opening a store, which reads it key by key (a player's store of a few keys, and
// one of 1 MiB in 2,000 keys).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"
#include "engine/prefs/pref_file.h"
#include "engine/prefs/pref_store.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one benchmark, removed after it.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "lf-store-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// What the game stores: the record of a catalogue of `songs` songs, and a cursor.
void FillStore(lf::PrefStore& store, int songs) {
    std::string record = R"({"Gold":12345,"ListUnlockSong":[)";
    for (int i = 0; i < songs; ++i) record += i ? ",true" : "true";
    record += "]";
    for (const char* list : {"ListScoreStoryEasy", "ListScoreStoryNormal", "ListScoreStoryHard", "ListScoreFreeEasy",
                             "ListScoreFreeNormal", "ListScoreFreeHard"}) {
        record += ",\"" + std::string(list) + "\":[";
        for (int i = 0; i < songs; ++i) record += (i ? "," : "") + std::to_string(1000 + i);
        record += "]";
    }
    store.SetString("GameData", record + "}");
    store.SetString("FBNextInvitableFriends", "QVFIUkFaX3VjNDBGQ0ZA");
}

void BM_StoreSave(benchmark::State& state) {
    Folder folder;
    lf::Log::SetEcho(false);
    auto store = lf::PrefStore::Open(folder.path);
    FillStore(store, 40);
    for (auto _ : state) {
        bool saved = store.Save();
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

void BM_WriteWithoutBackup(benchmark::State& state) {
    Folder folder;
    auto store = lf::PrefStore::Open(folder.path);
    FillStore(store, 40);
    store.Save();
    const std::string text = [&] {
        std::string t, e;
        lf::DurableFile::ReadAll(store.FilePath(), t, e);
        return t;
    }();
    const fs::path file = folder.path / "plain.json";
    std::string error, warning;
    for (auto _ : state) {
        bool written = lf::DurableFile::WriteAtomically(file, text, error, warning);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_WriteWithoutBackup)->Unit(benchmark::kMicrosecond);

void BM_StoreOpen(benchmark::State& state) {
    Folder folder;
    lf::Log::SetEcho(false);
    {
        auto store = lf::PrefStore::Open(folder.path);
        FillStore(store, 40);
        for (int64_t i = 0; i < state.range(0); ++i)
            store.SetString("Key" + std::to_string(i), std::string(static_cast<size_t>(state.range(1)), 'x'));
        store.Save();
    }
    const auto bytes = static_cast<int64_t>(fs::file_size(folder.path / "prefs.json"));
    for (auto _ : state) {
        auto store = lf::PrefStore::Open(folder.path);
        benchmark::DoNotOptimize(store.Keys().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_StoreOpen)->ArgNames({"keys", "bytes"})->Args({0, 0})->Args({2000, 500})->Args({2000, 1})->Args({2, 500000})->Unit(benchmark::kMicrosecond);

}  // namespace
