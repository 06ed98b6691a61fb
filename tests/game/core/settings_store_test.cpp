// The stored settings: read back as saved; a value that cannot be read takes its default with
// one warning naming it while every other setting is kept; a stored value that is not settings
// at all is kept aside; keys this version does not know are written back; and the player
// record beside them is never touched.
#include "game/core/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"
#include "tests/support/headless_game.h"

namespace {

// This player record sits under its own key in the same store as the settings. The tests compare
// it character for character after a load, so a load that rewrites or reformats it shows up as a
// failure.
constexpr const char* kRecord = R"({"Gold":300,"ListUnlockSong":[true,false]})";

// Each row stores one value in a directory of its own, loads it through a reopened store, then
// checks four things: the settings returned, the warnings, the copy kept aside and what a second
// start reads.
TEST(SettingsStoreTest, ABadValueTakesItsDefaultWithOneWarningNamingItAndTheRestIsKept) {
    const struct {
        const char* name;
        const char* stored;  // null: an integer 7 under the key
        // The values follow the order of the stored keys: music volume, effects volume, mute,
        // audio offset, fullscreen. Empty braces stand for the settings of a new SettingsData.
        SettingsData expected;
        // Order matters here and is not the order of the stored text: the row with two bad values
        // stores the volume first, yet expects the warning about the offset first.
        std::vector<std::string> warnings;  // a fragment of each warning, in order
        bool keptAside;
    } cases[] = {
        {"as saved", R"({"MusicVolume":25,"EffectsVolume":70,"Mute":true,"AudioOffsetMs":-40,"Fullscreen":true})",
         {25, 70, true, -40, true}, {}, false},
        {"a volume past 100 and an offset of the wrong kind",
         R"({"MusicVolume":150,"EffectsVolume":40,"Mute":false,"AudioOffsetMs":"late","Fullscreen":true})",
         {100, 40, false, 0, true},
         {"/AudioOffsetMs: expected a whole number, got \"late\"", "/MusicVolume: expected a whole number from 0 to 100, got 150"},
         true},
        {"an offset past 250 ms", R"({"AudioOffsetMs":400,"EffectsVolume":10})", {100, 10, false, 0, false},
         {"/AudioOffsetMs: expected a whole number from -250 to 250, got 400"}, true},
        {"a volume with a fraction", R"({"EffectsVolume":12.5,"MusicVolume":0})", {0, 100, false, 0, false},
         {"/EffectsVolume"}, true},
        {"mute not true or false", R"({"Mute":"yes","MusicVolume":60})", {60, 100, false, 0, false}, {"/Mute"}, true},
        {"not JSON", "{\"MusicVolume\": 40", {}, {"cannot be read"}, true},
        {"JSON but not an object", "[40, 60]", {}, {"cannot be read"}, true},
        {"a number, not text", nullptr, {}, {"it is a number, not the settings' JSON text"}, true},
        {"keys missing: their defaults, quietly", R"({"EffectsVolume":5})", {100, 5, false, 0, false}, {}, false},
    };
    for (const auto& c : cases) {
        lf::test::TempDir dir;
        {
            lf::PrefStore prefs = lf::PrefStore::Open(dir.Path());
            prefs.SetString("GameData", kRecord);
            if (c.stored) prefs.SetString(SettingsStore::kKey, c.stored);
            else prefs.SetInt(SettingsStore::kKey, 7);
            // The save has to come before the store is opened again below, because the second
            // store sees only what reached the directory.
            ASSERT_TRUE(prefs.Save()) << c.name;
        }
        lf::PrefStore prefs = lf::PrefStore::Open(dir.Path());
        // Capturing starts after the store is open, so the lines counted below are those logged
        // from the load onwards.
        lf::LogCapture log;
        // A value out of range falls back to the default and is not clamped: an offset of 400
        // gives 0, not the limit of 250.
        const SettingsData got = SettingsStore::Load(prefs);
        EXPECT_TRUE(got.SameAs(c.expected)) << c.name << ": expected " << lf::ToJsonText(c.expected) << ", got "
                                            << lf::ToJsonText(got);
        const std::vector<lf::LogLine> lines = log.Lines();
        // This must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(lines.size(), c.warnings.size()) << c.name << ": expected " << c.warnings.size()
                                                   << " warnings, got:\n" << log.Dump();
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].level, lf::LogLevel::Warning) << c.name << ": " << lines[i].text;
            EXPECT_NE(lines[i].text.find(c.warnings[i]), std::string::npos)
                << c.name << ": expected a warning naming \"" << c.warnings[i] << "\", got " << lines[i].text;
            EXPECT_NE(lines[i].text.find("\"Settings\" in "), std::string::npos) << c.name << ": expected the key and file named";
        }
        EXPECT_EQ(prefs.HasKey(SettingsStore::kUnreadableKey), c.keptAside)
            << c.name << ": expected the stored value " << (c.keptAside ? "kept aside" : "not copied");
        if (c.keptAside && c.stored) {
            // The copy is the raw text as it was stored, bad values included, so nothing the
            // player had is lost by mending.
            EXPECT_EQ(prefs.GetString(SettingsStore::kUnreadableKey), c.stored) << c.name;
        } else if (c.keptAside) {
            EXPECT_EQ(prefs.GetInt(SettingsStore::kUnreadableKey), 7) << c.name;
        }
        EXPECT_EQ(prefs.GetString("GameData"), kRecord) << c.name << ": expected the player record untouched";

        // Mended settings are saved at once: the next start reads them without a warning.
        lf::PrefStore again = lf::PrefStore::Open(dir.Path());
        // The test itself saves nothing after the first load, so a quiet second load shows that
        // the load wrote the mended values. The stored offset of 400, for example, now reads as 0
        // without a warning.
        lf::LogCapture quiet;
        EXPECT_TRUE(SettingsStore::Load(again).SameAs(c.expected)) << c.name << ": expected the mended settings stored";
        EXPECT_EQ(quiet.Lines().size(), 0u) << c.name << ": expected no warning on the next start, got:\n" << quiet.Dump();
    }
}

// The unknown key is stored first and expected last, so the known keys are written in their fixed
// order and the rest follow.
TEST(SettingsStoreTest, KeysThisVersionDoesNotKnowAreWrittenBackAfterTheKnownOnes) {
    lf::test::TempDir dir;
    lf::PrefStore prefs = lf::PrefStore::Open(dir.Path());
    // The text is only set in memory here, and the load reads it from the same store object.
    // Nothing in the test saves it before SettingsStore::Save does.
    prefs.SetString(SettingsStore::kKey, R"({"Theme":"dark","MusicVolume":30})");
    SettingsData data = SettingsStore::Load(prefs);
    EXPECT_EQ(data.MusicVolume, 30);
    data.EffectsVolume = 55;
    ASSERT_TRUE(SettingsStore::Save(prefs, data));
    const std::string expected =
        R"({"MusicVolume":30,"EffectsVolume":55,"Mute":false,"AudioOffsetMs":0,"Fullscreen":false,"Theme":"dark"})";
    // Reading through a newly opened store proves that SettingsStore::Save wrote to the directory
    // and did not only change the open store.
    lf::PrefStore reopened = lf::PrefStore::Open(dir.Path());
    EXPECT_EQ(reopened.GetString(SettingsStore::kKey), expected);
    EXPECT_FALSE(reopened.HasKey("GameData")) << "expected the settings never to write a player record";
}

}  // namespace
