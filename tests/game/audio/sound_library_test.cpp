// The shipped sound library and the sounds the build writes: every sound effect has a clip of
// its own that decodes, every song of the catalogue has both tracks, at least as long as its
// charts; and a broken library file is refused naming the place.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/audio/clip_decoder.h"
#include "game/audio/audio_clip_manager.h"
#include "game/core/songs_manager.h"
#include "tests/support/headless_game.h"

namespace {

constexpr const char* kLibrary = "audio/audio_clip_manager.json";

double SecondsOf(lf::Assets& assets, const lf::AudioClip* clip) {
    if (!clip) return -1;
    std::filesystem::path file;
    std::string error;
    lf::AudioData data;
    if (!assets.Resolve(clip->path, file, error) || !lf::ClipDecoder::DecodeFile(file, data, error)) {
        ADD_FAILURE() << "expected " << clip->path << " to decode, got: " << error;
        return -1;
    }
    return data.Seconds();
}

TEST(SoundLibraryTest, EverySoundEffectHasAClipOfItsOwnThatDecodes) {
    lf::test::HeadlessGame game;
    lf::Assets& assets = game.Eng().GetAssets();
    std::string error;
    const AudioClipManager* library = assets.Load<AudioClipManager>(kLibrary, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->GetAudio(TYPE_SOUND::NONE), nullptr) << "expected NONE to play nothing";
    std::set<std::string> seen;
    for (int i = static_cast<int>(TYPE_SOUND::CONFIRM); i <= static_cast<int>(TYPE_SOUND::GO); ++i) {
        const lf::AudioClip* clip = library->GetAudio(static_cast<TYPE_SOUND>(i));
        ASSERT_NE(clip, nullptr) << "expected a clip for sound " << i;
        EXPECT_TRUE(seen.insert(clip->path).second) << "expected sound " << i << " to have its own clip, got "
                                                    << clip->path << " again";
        const double seconds = SecondsOf(assets, clip);
        EXPECT_GT(seconds, 0.05) << clip->path << ": expected a short beep, got " << seconds << " s";
        EXPECT_LT(seconds, 1.0) << clip->path << ": expected a short beep, got " << seconds << " s";
    }
    std::filesystem::path menu;
    ASSERT_TRUE(assets.Resolve("generated/audio/menu_music.wav", menu, error)) << error;
    lf::AudioData data;
    EXPECT_TRUE(lf::ClipDecoder::DecodeFile(menu, data, error)) << "expected the menu music to decode, got: " << error;
}

TEST(SoundLibraryTest, EverySongHasBothTracksAsLongAsItsCharts) {
    lf::test::HeadlessGame game;
    lf::Assets& assets = game.Eng().GetAssets();
    std::string error;
    const SongsManager* catalogue = assets.Load<SongsManager>("catalogue/catalogue.json", error);
    ASSERT_NE(catalogue, nullptr) << error;
    for (const SongClip& song : catalogue->songAudio) {
        double last = 0;
        for (const Song& chart : catalogue->songData)
            if (chart.song == song.song)
                for (const Notes& n : chart.notes)
                    for (const SectionNotes& note : n.sectionData) last = std::max<double>(last, note.timeStart);
        for (const lf::AudioClip* clip : {song.clipSong, song.clipVoice}) {
            const double seconds = SecondsOf(assets, clip);
            EXPECT_GT(seconds, last) << song.song << ": expected a track longer than its last note at " << last
                                     << " s, got " << seconds << " s";
        }
    }
}

TEST(SoundLibraryTest, ABrokenLibraryIsRefusedNamingThePlace) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no list", R"({"sounds": []})", "lib.json: /m_list: expected the list of sounds"},
        {"unknown sound", R"({"m_list": [{"m_typeSound": "BOOM"}]})", "lib.json: /m_list/0/m_typeSound: no sound is named \"BOOM\""},
        {"listed twice", R"({"m_list": [{"m_typeSound": "TOUCH"}, {"m_typeSound": "TOUCH"}]})",
         "lib.json: /m_list/1/m_typeSound: TOUCH is listed twice"},
        {"clip not a path", R"({"m_list": [{"m_typeSound": "WIN", "m_audioClip": 3}]})",
         "lib.json: /m_list/0/m_audioClip: expected an audio file path, got 3"},
        {"entry not an object", R"({"m_list": [7]})", "lib.json: /m_list/0: expected an object, got 7"},
    };
    for (const Case& c : cases) {
        lf::test::TempDir dir;
        std::ofstream(dir.Path() / "lib.json") << c.text;
        lf::Assets assets(dir.Path());
        std::string error;
        EXPECT_EQ(assets.Load<AudioClipManager>("lib.json", error), nullptr) << c.name << ": expected a refusal";
        EXPECT_EQ(error, c.message) << c.name << ": expected \"" << c.message << "\", got \"" << error << "\"";
    }
}

}  // namespace
