// Helpers for tests of the game core: small assets folders (the shipped scenes with a small
// catalogue), the real start-up run on a headless engine, and the preference file on disk.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json_codec.h"
#include "game/core/difficult.h"
#include "game/core/songs_manager.h"
#include "tests/support/headless_game.h"

class MainScreen;

namespace lf::test {

// The songs of the small catalogue, in catalogue order.
inline const std::vector<std::string> kSmallSongs = {"Alpha", "Beta", "Gamma"};

// A chart of `song` at `diff`: an opponent section, then a player section with a tap and a
// hold note, in time order.
Json SmallChart(const std::string& song, Difficult diff);
// The catalogue file of `songs`, each with a chart at every difficulty under
// charts/<song>_<diff>.json, and two chapters: "Warm Up" (the first song) and "Night Drive"
// (the others, opponent 1 then 2). With one song there is only the first chapter.
Json SmallCatalogueFile(const std::vector<std::string>& songs = kSmallSongs);
// The charts that SmallCatalogueFile names, by file path.
std::map<std::string, Json> SmallCharts(const std::vector<std::string>& songs = kSmallSongs);
// The same three-song catalogue in memory, as loading it gives (sound: no problem in it).
SongsManager SmallCatalogue();

// Writes an assets folder: the shipped scenes, `catalogue` as catalogue/catalogue.json, and
// each chart at its path.
void WriteAssets(const std::filesystem::path& dir, const Json& catalogue, const std::map<std::string, Json>& charts);
// The shipped scenes with the small three-song catalogue.
void WriteSmallAssets(const std::filesystem::path& dir);

// Loads the build list and the start-up scene, as the program does; false with the reason.
bool LoadStartupScene(HeadlessGame& game, std::string& error);
// Runs frames until start-up has ended (the game scene is in and the overlay hidden) or the
// game asked to quit; false when that has not happened within `maxSeconds`.
bool RunStartup(HeadlessGame& game, double maxSeconds = 5);

// Builds the objects of `data` (one object, as in a scene file) in the active scene as a scene
// load does: every reference resolved before any Awake runs. Null, with the message, when the
// data is refused.
GameObject* BuildFromData(HeadlessGame& game, const Json& data, std::string& error);

// The analytics events of the current run so far, in order, as the analytics service got them.
std::vector<std::string> LoggedEvents();

// The main screen, when it is the panel manager's current screen and shown; null otherwise.
::MainScreen* ShownMainScreen();

std::string ReadFile(const std::filesystem::path& file);
// The preference file of a data folder.
std::filesystem::path StoreFile(const std::filesystem::path& dataDir);
// The string stored under `key` in the preference file of `dataDir`, read from disk; none
// when there is no file or no such string entry.
std::optional<std::string> StoredString(const std::filesystem::path& dataDir, const std::string& key);
// Every key of the preference file on disk, sorted; empty when there is no file.
std::vector<std::string> StoredKeys(const std::filesystem::path& dataDir);
// Writes the preference file of `dataDir` holding `entries` as strings.
void WriteStore(const std::filesystem::path& dataDir, const std::map<std::string, std::string>& entries);

// What tells a rewritten file from an untouched one: a save writes a new file and renames it
// over the old, so even equal bytes come with another inode.
struct FileStamp {
    uint64_t inode = 0;
    int64_t mtimeNs = 0;
    std::string bytes;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

}  // namespace lf::test
