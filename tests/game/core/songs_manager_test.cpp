// Tests of the catalogue's lookups (the first exact match of name and difficulty, none
// otherwise) and of reading the catalogue file, including files it must refuse by name.
#include "game/core/songs_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/game/game_fixture.h"

namespace {

// Builds a chart with only the fields the lookup tests need and leaves its notes as a new Song has
// them. The bpm differs per chart so that entries with the same name and difficulty can be told
// apart in a debugger.
Song Chart(std::string name, Difficult diff, float bpm) {
    Song s;
    s.song = std::move(name);
    s.diff = diff;
    s.bpm = bpm;
    return s;
}

SongClip Clip(std::string name, int32_t cost) {
    SongClip c;
    c.song = std::move(name);
    c.cost = cost;
    return c;
}

// Results are compared as pointers into the catalogue's own lists, so a match with equal contents
// at another position, or a copy, would fail.
TEST(SongsManagerTest, LookupsReturnTheFirstExactMatchOrNone) {
    SongsManager c;
    // The list index is what the cases below refer to. "Alpha" at EASY stands at 0 and again at 5,
    // and a lookup must give 0.
    c.songData = {Chart("Alpha", Difficult::EASY, 100), Chart("Alpha", Difficult::NORMAL, 101),
                  Chart("Alpha", Difficult::HARD, 102),  Chart("Beta", Difficult::EASY, 200),
                  Chart("Beta", Difficult::HARD, 202),   Chart("Alpha", Difficult::EASY, 999)};
    // "Alpha" is listed twice here too, at 0 and 2, with different prices.
    c.songAudio = {Clip("Alpha", 0), Clip("Beta", 10), Clip("Alpha", 99)};

    struct Case {
        const char* name;
        Difficult diff;
        // No value means that the lookup must return null. Adding a chart in the middle of the
        // list above shifts these indices.
        std::optional<size_t> chart;  // index in songData
    } cases[] = {
        {"Alpha", Difficult::EASY, 0},  // listed twice: the first
        {"Alpha", Difficult::NORMAL, 1},
        {"Alpha", Difficult::HARD, 2},
        {"Beta", Difficult::EASY, 3},
        {"Beta", Difficult::NORMAL, std::nullopt},  // only two of three difficulties
        {"Beta", Difficult::HARD, 4},
        {"alpha", Difficult::EASY, std::nullopt},  // letter case counts
        {"ALPHA", Difficult::HARD, std::nullopt},
        {"Alpha ", Difficult::EASY, std::nullopt},
        {"Alph", Difficult::EASY, std::nullopt},
        {"", Difficult::EASY, std::nullopt},
    };
    for (const Case& k : cases) {
        // The lookup needs both name and difficulty to match: "Beta" exists at EASY and HARD, but
        // asking for NORMAL gives null and not a neighbouring difficulty.
        const Song* got = c.GetSongData(k.name, k.diff);
        // The address is taken from the list itself, so the list must not grow between this line
        // and the comparison.
        const Song* want = k.chart ? &c.songData[*k.chart] : nullptr;
        EXPECT_EQ(got, want) << "'" << k.name << "' at " << lf::EnumName(k.diff) << ": expected "
                             << (want ? "chart " + std::to_string(*k.chart) : "none") << ", got "
                             << (got ? "chart " + std::to_string(got - c.songData.data()) : "none");
    }

    struct ClipCase {
        const char* name;
        std::optional<size_t> clip;
    } clips[] = {{"Alpha", 0}, {"Beta", 1}, {"beta", std::nullopt}, {"Gamma", std::nullopt}, {"", std::nullopt}};
    for (const ClipCase& k : clips) {
        const SongClip* got = c.GetSongClip(k.name);
        const SongClip* want = k.clip ? &c.songAudio[*k.clip] : nullptr;
        EXPECT_EQ(got, want) << "'" << k.name << "': expected " << (want ? "clip " + std::to_string(*k.clip) : "none")
                             << ", got " << (got ? "clip " + std::to_string(got - c.songAudio.data()) : "none");
    }
    // An empty catalogue must answer null as well. The temporary lives until the end of the
    // statement and only the pointer's value is compared, so nothing reads through it afterwards.
    EXPECT_EQ(SongsManager{}.GetSongData("Alpha", Difficult::EASY), nullptr);
    EXPECT_EQ(SongsManager{}.GetSongClip("Alpha"), nullptr);
}

// Writes the small set of assets to a directory, loads it through Assets as the file would be in
// use, and checks one entry of each list in depth instead of every entry.
TEST(SongsManagerTest, TheCatalogueFileReadsIntoTheModel) {
    lf::test::TempDir dir;
    lf::test::WriteSmallAssets(dir.Path());
    lf::Assets assets(dir.Path());
    std::string error;
    const SongsManager* c = assets.Load<SongsManager>("catalogue/catalogue.json", error);
    // The message from the loader is printed here, and the test stops, because every check below
    // reads through this pointer.
    ASSERT_NE(c, nullptr) << error;
    // The sizes are asserted before the lists are indexed, so a short list ends the test with a
    // clear message.
    ASSERT_EQ(c->songData.size(), 9u);
    ASSERT_EQ(c->songAudio.size(), 3u);
    ASSERT_EQ(c->storyData.size(), 2u);
    EXPECT_EQ(c->songAudio[1].song, "Beta");
    EXPECT_EQ(c->songAudio[1].avatar, 1);
    EXPECT_EQ(c->songAudio[1].cost, 100);
    // The clip pointers are checked before their paths are read, as a null one would otherwise
    // crash the test run.
    ASSERT_NE(c->songAudio[1].clipSong, nullptr);
    EXPECT_EQ(c->songAudio[1].clipSong->path, "audio/songs/beta_inst.ogg");
    ASSERT_NE(c->songAudio[1].clipVoice, nullptr);
    EXPECT_EQ(c->songAudio[1].clipVoice->path, "audio/songs/beta_voice.ogg");
    EXPECT_EQ(c->storyData[1].name, "Night Drive");
    EXPECT_EQ(c->storyData[1].lsSong, (std::vector<std::string>{"Beta", "Gamma"}));
    // The chapter has three avatar numbers but only two songs, so the reader must not tie the
    // length of one list to the other.
    EXPECT_EQ(c->storyData[1].avatar, (std::vector<int32_t>{1, 2, 2}));

    const Song* hard = c->GetSongData("Gamma", Difficult::HARD);
    ASSERT_NE(hard, nullptr);
    // Index 8 is the last of the nine charts, so this fails if loading sorts the charts or
    // collects them in another order.
    EXPECT_EQ(hard, &c->songData[8]) << "expected the charts in the order the file lists them";
    EXPECT_FLOAT_EQ(hard->bpm, 120);
    EXPECT_FLOAT_EQ(hard->speed, 1.5f);
    ASSERT_EQ(hard->notes.size(), 2u);
    EXPECT_FALSE(hard->notes[0].mustHitSection);
    EXPECT_TRUE(hard->notes[1].mustHitSection);
    ASSERT_EQ(hard->notes[1].sectionData.size(), 2u);
    // The second note of the second section is the one with a length, so this reaches the deepest
    // level of the file: chart, section, note, field.
    const SectionNotes& hold = hard->notes[1].sectionData[1];
    EXPECT_FLOAT_EQ(hold.timeStart, 2.0f);
    EXPECT_EQ(hold.pos, 5);
    EXPECT_FLOAT_EQ(hold.length, 300);
    EXPECT_EQ(hard->notes[1].sectionNotes.size(), 2u) << "expected the raw rows kept with the chart";
}

// Every row starts from a good catalogue and good charts, spoils one thing, and expects the load
// to return null with a message that names the place.
TEST(SongsManagerTest, ABadCatalogueFileIsRefusedNamingWhereItIsWrong) {
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer. A row that needs a captured value would require another type here.
        void (*spoil)(lf::Json& catalogue, std::map<std::string, lf::Json>& charts);
        // Each part must occur somewhere in the message, in no set order, so the wording around
        // the parts may change freely.
        std::vector<std::string> named;  // parts of the message
    } cases[] = {
        {"no chart list", [](lf::Json& c, std::map<std::string, lf::Json>&) { c.erase("charts"); }, {"charts", "a list"}},
        {"a chart file that is missing",
         [](lf::Json& c, std::map<std::string, lf::Json>&) { c["charts"].push_back("charts/nowhere.json"); },
         {"charts/nowhere.json"}},
        {"a chart with an unknown difficulty",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) { charts["charts/beta_normal.json"]["diff"] = "EXTREME"; },
         {"charts/beta_normal.json", "diff", "EXTREME"}},
        {"a note lane that is not a number",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) {
             // The indices count from 0 and appear unchanged in the expected path: notes 1,
             // sectionData 0, pos becomes /notes/1/sectionData/0/pos. The chart's file name stands
             // before the path.
             charts["charts/alpha_hard.json"]["notes"][1]["sectionData"][0]["pos"] = "left";
         },
         {"charts/alpha_hard.json: /notes/1/sectionData/0/pos: expected a whole number"}},
        {"a note without its time",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) {
             // For a missing key the path ends at the object that lacks it,
             // /notes/1/sectionData/1, and the key's name follows in quotes.
             charts["charts/gamma_easy.json"]["notes"][1]["sectionData"][1].erase("timeStart");
         },
         {"charts/gamma_easy.json: /notes/1/sectionData/1: missing \"timeStart\""}},
        {"a note without its lane",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) {
             // The chart path must match one of the small charts exactly, because indexing a
             // std::map with an unknown key adds an entry and leaves the intended chart unspoiled.
             charts["charts/alpha_easy.json"]["notes"][0]["sectionData"][0].erase("pos");
         },
         {"charts/alpha_easy.json: /notes/0/sectionData/0: missing \"pos\""}},
        {"a hold too long for a float",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) {
             // The largest float is about 3.4e38, so 1e39 is still an ordinary double in the JSON
             // but cannot be stored in the note's float.
             charts["charts/beta_hard.json"]["notes"][1]["sectionData"][1]["length"] = 1e39;
         },
         {"charts/beta_hard.json: /notes/1/sectionData/1/length: expected a number within the range of a float"}},
        {"a chart without its difficulty",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) { charts["charts/beta_easy.json"].erase("diff"); },
         {"charts/beta_easy.json: missing \"diff\""}},
        {"a section without its notes",
         [](lf::Json&, std::map<std::string, lf::Json>& charts) {
             charts["charts/beta_easy.json"]["notes"][0].erase("sectionData");
         },
         {"charts/beta_easy.json: /notes/0: missing \"sectionData\""}},
        {"a song without its price",
         [](lf::Json& c, std::map<std::string, lf::Json>&) { c["songAudio"][1].erase("cost"); },
         {"/songAudio/1: missing \"cost\""}},
        {"a price that is not a number", [](lf::Json& c, std::map<std::string, lf::Json>&) { c["songAudio"][2]["cost"] = "free"; },
         {"/songAudio/2/cost: expected a whole number"}},
        {"a chapter whose songs are not a list",
         [](lf::Json& c, std::map<std::string, lf::Json>&) { c["storyData"][1]["lsSong"] = "Beta"; }, {"/storyData/1/lsSong: expected an array"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lf::test::TempDir dir;
        // The catalogue and charts are made anew for every row, so the damage done by one case
        // does not carry over to the next.
        lf::Json catalogue = lf::test::SmallCatalogueFile();
        auto charts = lf::test::SmallCharts();
        // Spoiling has to happen before the files are written, since the loader reads only what is
        // in the directory.
        k.spoil(catalogue, charts);
        lf::test::WriteAssets(dir.Path(), catalogue, charts);
        lf::Assets assets(dir.Path());
        std::string error;
        // A single bad entry refuses the whole catalogue: the result is null, not a catalogue with
        // that song or chart left out.
        EXPECT_EQ(assets.Load<SongsManager>("catalogue/catalogue.json", error), nullptr) << "expected the file refused";
        for (const auto& part : k.named)
            EXPECT_NE(error.find(part), std::string::npos) << "expected '" << part << "' in the message, got: " << error;
        // The catalogue's own path is expected even when the fault lies in a chart file, so the
        // message leads from the requested file to the broken one.
        EXPECT_NE(error.find("catalogue/catalogue.json"), std::string::npos) << "expected the catalogue file named, got: " << error;
    }
}

}  // namespace
