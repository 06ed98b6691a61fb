/*
 * Makes small catalogues and charts as JSON, writes them beside copies of the shipped asset
 * folders, and takes a headless game through its real start-up on them. The JSON makers are the
 * common source: SmallCatalogue decodes in memory the charts and chapters that WriteSmallAssets
 * puts on disk, and one function names the chart files for both the catalogue and the writer. A
 * test fills the folder first, builds the game on it, then calls LoadStartupScene and after that
 * RunStartup. The helpers for the preference file work on the disk and not on the running game, so
 * they show what was really saved.
 */
#include "tests/game/game_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/data/tree_builder.h"
#include "engine/io/json_reader.h"
#include "engine/prefs/pref_store.h"
#include "game/game_driver_hooks.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"
#include "sdk/analytics/local_analytics.h"

namespace lf::test {
namespace fs = std::filesystem;

namespace {

// "Night Drive" becomes "night_drive". The cast to unsigned char is needed because tolower is
// undefined for negative values, which a plain char can hold.
std::string FileStem(const std::string& song) {
    std::string out;
    for (char c : song) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "Alpha" at HARD gives "charts/alpha_hard.json". The catalogue lists this path and the chart is
// written under it, so a change here moves both together.
std::string ChartPath(const std::string& song, Difficult diff) {
    std::string d(EnumName(diff));
    for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "charts/" + FileStem(song) + "_" + d + ".json";
}

// This order is also the order of a song's charts in the catalogue file and in SmallCatalogue.
constexpr Difficult kDiffs[] = {Difficult::EASY, Difficult::NORMAL, Difficult::HARD};

}  // namespace

Json SmallChart(const std::string& song, Difficult diff) {
    // Times are in seconds here but in milliseconds in `sectionNotes`: the note at 1.5 is the
    // entry 1500 there. The length is the same number in both, 300 for the hold. Each note stands
    // in both lists, so change them together.
    auto note = [](double t, int pos, double length) { return Json{{"timeStart", t}, {"pos", pos}, {"length", length}}; };
    return Json{
        {"song", song},
        {"bpm", 120},
        {"needsVoices", true},
        {"speed", 1.5},
        {"diff", std::string(EnumName(diff))},
        {"notes",
         Json::array({Json{{"lengthInSteps", 16},
                           {"mustHitSection", false},
                           {"sectionNotes", Json::array({Json::array({1000, 1, 0})})},
                           {"sectionData", Json::array({note(1.0, 1, 0)})}},
                      Json{{"lengthInSteps", 16},
                           {"mustHitSection", true},
                           {"sectionNotes", Json::array({Json::array({1500, 2, 0}), Json::array({2000, 5, 300})})},
                           {"sectionData", Json::array({note(1.5, 2, 0), note(2.0, 5, 300)})}}})}};
}

Json SmallCatalogueFile(const std::vector<std::string>& songs) {
    Json charts = Json::array();
    Json audio = Json::array();
    for (size_t i = 0; i < songs.size(); ++i) {
        for (Difficult d : kDiffs) charts.push_back(ChartPath(songs[i], d));
        // The index sets both avatar and cost, so the three small songs cost 0, 100 and 200.
        audio.push_back(Json{{"song", songs[i]},
                             {"avatar", static_cast<int>(i)},
                             {"cost", static_cast<int>(i) * 100},
                             {"clipSong", "audio/songs/" + FileStem(songs[i]) + "_inst.ogg"},
                             {"clipVoice", "audio/songs/" + FileStem(songs[i]) + "_voice.ogg"}});
    }
    Json story = Json::array();
    // Guards songs[0]: without songs there is no chapter at all.
    if (!songs.empty()) story.push_back(Json{{"name", "Warm Up"}, {"avatar", Json::array({0})}, {"lsSong", Json::array({songs[0]})}});
    if (songs.size() > 1) {
        Json names = Json::array();
        for (size_t i = 1; i < songs.size(); ++i) names.push_back(songs[i]);
        // The first opponent of this chapter is 1 and the later ones 2, filled up with 2 to at
        // least three entries. Beta and Gamma give [1, 2], padded to [1, 2, 2]; four songs in the
        // chapter give [1, 2, 2, 2] and no padding.
        Json avatars = Json::array();
        for (size_t i = 1; i < songs.size(); ++i) avatars.push_back(i == 1 ? 1 : 2);
        while (avatars.size() < 3) avatars.push_back(2);
        story.push_back(Json{{"name", "Night Drive"}, {"avatar", avatars}, {"lsSong", names}});
    }
    return Json{{"charts", charts}, {"songAudio", audio}, {"storyData", story}};
}

std::map<std::string, Json> SmallCharts(const std::vector<std::string>& songs) {
    std::map<std::string, Json> out;
    for (const auto& s : songs)
        for (Difficult d : kDiffs) out[ChartPath(s, d)] = SmallChart(s, d);
    return out;
}

SongsManager SmallCatalogue() {
    SongsManager c;
    Json file = SmallCatalogueFile();
    std::string error;
    // The charts end up grouped by song, three to each: Beta at HARD is entry 1 * 3 + 2 = 5. A
    // chart that does not decode throws, so no test goes on with half a catalogue.
    for (const auto& s : kSmallSongs) {
        for (Difficult d : kDiffs) {
            Song song;
            if (!FromJson(SmallChart(s, d), song, error)) throw std::runtime_error("small chart: " + error);
            c.songData.push_back(std::move(song));
        }
    }
    for (const auto& a : file["songAudio"]) {
        // Only name, avatar and cost are taken over. The sound paths in the file are not loaded,
        // so the clip's other fields stay as SongClip sets them.
        SongClip clip;
        clip.song = a["song"].get<std::string>();
        clip.avatar = a["avatar"].get<int32_t>();
        clip.cost = a["cost"].get<int32_t>();
        c.songAudio.push_back(clip);
    }
    for (const auto& ch : file["storyData"]) {
        StoryData story;
        if (!FromJson(ch, story, error)) throw std::runtime_error("small chapter: " + error);
        c.storyData.push_back(std::move(story));
    }
    return c;
}

void WriteAssets(const fs::path& dir, const Json& catalogue, const std::map<std::string, Json>& charts) {
    fs::create_directories(dir / "catalogue");
    // The shipped scenes and the panel layouts, templates, figures and sounds they use; the
    // catalogue and charts are the test's.
    for (const char* folder : {"scenes", "panels", "templates", "figures", "audio"}) {
        fs::create_directories(dir / folder);
        // Overwriting is allowed so that a test can write the same folder a second time, with
        // another catalogue for example.
        fs::copy(SourceAssets() / folder, dir / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(dir / "catalogue" / "catalogue.json") << JsonDump(catalogue);
    for (const auto& [path, chart] : charts) {
        fs::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << JsonDump(chart);
    }
}

GameObject* BuildFromData(HeadlessGame& game, const Json& data, std::string& error) {
    TreeBuilder builder(game.GetWorld(), game.Eng().GetAssets(), "objects.json");
    game.GetWorld().BeginBatch();
    // The steps stop at the first that fails, so `error` keeps that step's message. The result is
    // held in `ok` so that the batch is closed on failure too; closing it before Finish would let
    // objects wake with references still unresolved.
    const bool ok = builder.Parse(data, error) && builder.BuildSome(game.GetWorld().ActiveScene(), nullptr, 100, error) &&
                    builder.Finish(error);
    game.GetWorld().EndBatch();
    return ok ? builder.Roots().at(0) : nullptr;
}

// Without a world or an analytics service the list is empty, so a test can ask at any time.
std::vector<std::string> LoggedEvents() {
    World* world = World::Current();
    const auto* analytics = world ? world->Get<sdk::LocalAnalytics>() : nullptr;
    return analytics ? analytics->EventNames() : std::vector<std::string>{};
}

MainScreen* ShownMainScreen() {
    GUIManager* gui = GUIManager::Instance();
    UIPanel* current = gui ? gui->GetCurrentScreen() : nullptr;
    // The cast gives null for a null panel as well as for another kind of screen, so both cases
    // need no check of their own.
    auto* main = dynamic_cast<MainScreen*>(current);
    return main && main->Object().ActiveInHierarchy() ? main : nullptr;
}

void WriteSmallAssets(const fs::path& dir) { WriteAssets(dir, SmallCatalogueFile(), SmallCharts()); }

bool LoadStartupScene(HeadlessGame& game, std::string& error) {
    // Must come first, as scene 0 is an index into this list.
    if (!game.Eng().Scenes().LoadBuildList("scenes/scenes.json", error)) return false;
    if (!game.Eng().Scenes().LoadScene(0)) {
        error = "the start-up scene did not load (see the log)";
        return false;
    }
    return true;
}

bool RunStartup(HeadlessGame& game, double maxSeconds) {
    GameDriverHooks hooks(game.Eng());
    const int frames = FramesFor(maxSeconds);
    for (int i = 0; i < frames; ++i) {
        // Looks after each single frame and stops at the first that ends start-up, so a test goes
        // on right from there and not after the full time. At least one frame runs, even if
        // start-up was already over.
        game.RunFrames(1);
        if (hooks.StartupDone()) return true;
    }
    return false;
}

// Read as binary so that the bytes come back unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path StoreFile(const fs::path& dataDir) { return dataDir / PrefStore::kFileName; }

// An entry of the file looks like {"GameData": {"string": "..."}}, with the kind of value as the
// inner key. An entry of another kind gives no value, and neither does a file that does not parse.
std::optional<std::string> StoredString(const fs::path& dataDir, const std::string& key) {
    if (!fs::exists(StoreFile(dataDir))) return std::nullopt;
    Json store;
    std::string error;
    if (!JsonReader::Parse(ReadFile(StoreFile(dataDir)), store, error) || !store.is_object()) return std::nullopt;
    if (!store.contains(key) || !store[key].is_object() || !store[key].contains("string")) return std::nullopt;
    return store[key]["string"].get<std::string>();
}

std::vector<std::string> StoredKeys(const fs::path& dataDir) {
    std::vector<std::string> keys;
    if (!fs::exists(StoreFile(dataDir))) return keys;
    Json store;
    std::string error;
    // A file that does not parse gives the same empty list as a missing one.
    if (!JsonReader::Parse(ReadFile(StoreFile(dataDir)), store, error) || !store.is_object()) return keys;
    for (const auto& [k, v] : store.items()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Goes through PrefStore, so the file has the very form that the game saves. A failed save throws,
// since the test would otherwise run on a store it did not ask for.
void WriteStore(const fs::path& dataDir, const std::map<std::string, std::string>& entries) {
    PrefStore store = PrefStore::Open(dataDir);
    for (const auto& [k, v] : entries) store.SetString(k, v);
    std::string error;
    if (!store.Save(&error)) throw std::runtime_error("cannot write the test store: " + error);
}

FileStamp StampOf(const fs::path& file) {
    FileStamp s;
    struct stat st {};
    // A missing file keeps the default stamp of zeros and no bytes, so two stamps of a missing
    // file are equal.
    if (::stat(file.c_str(), &st) != 0) return s;
    s.inode = static_cast<uint64_t>(st.st_ino);
    // Widened to 64 bits before multiplying, so the product fits: 2 s and 5 ns give 2000000005.
    s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.bytes = ReadFile(file);
    return s;
}

}  // namespace lf::test
