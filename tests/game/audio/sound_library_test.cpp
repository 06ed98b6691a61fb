// The shipped sound library and the sounds the build writes: every sound effect is the generated
// Ogg clip named after it and decodes, short enough for its moment; the menu loop decodes; every
// song of the catalogue has both tracks, at least as long as its charts; and a broken library
// file is refused naming the place.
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

TEST(SoundLibraryTest, EverySoundEffectIsTheGeneratedOggClipOfItsOwnNameAndFitsItsMoment) {
    lf::test::HeadlessGame game;
    lf::Assets& assets = game.Eng().GetAssets();
    std::string error;
    const AudioClipManager* library = assets.Load<AudioClipManager>(kLibrary, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->GetAudio(TYPE_SOUND::NONE), nullptr) << "expected NONE to play nothing";
    // A touch or confirm sounds under the next tap, a count-down word within its second; the win
    // and lost-game phrases sound over their screens before their buttons are usable (3 s).
    struct Case {
        TYPE_SOUND sound;
        const char* clip;
        double maxSeconds;
    };
    const Case cases[] = {
        {TYPE_SOUND::CONFIRM, "generated/audio/sfx/confirm.ogg", 1.0},
        {TYPE_SOUND::TOUCH, "generated/audio/sfx/touch.ogg", 0.5},
        {TYPE_SOUND::GAME_OVER, "generated/audio/sfx/game_over.ogg", 3.0},
        {TYPE_SOUND::WIN, "generated/audio/sfx/win.ogg", 3.0},
        {TYPE_SOUND::THREE, "generated/audio/sfx/three.ogg", 1.0},
        {TYPE_SOUND::TWO, "generated/audio/sfx/two.ogg", 1.0},
        {TYPE_SOUND::ONE, "generated/audio/sfx/one.ogg", 1.0},
        {TYPE_SOUND::GO, "generated/audio/sfx/go.ogg", 1.0},
    };
    for (const Case& c : cases) {
        const lf::AudioClip* clip = library->GetAudio(c.sound);
        ASSERT_NE(clip, nullptr) << "expected a clip for " << c.clip;
        EXPECT_EQ(clip->path, c.clip) << "expected the generated clip " << c.clip << ", got " << clip->path;
        const double seconds = SecondsOf(assets, clip);
        EXPECT_GT(seconds, 0.05) << clip->path << ": expected a sound, got " << seconds << " s";
        EXPECT_LT(seconds, c.maxSeconds) << clip->path << ": expected at most " << c.maxSeconds << " s, got " << seconds << " s";
    }
    // The menu music: sixteen bars at 96 bpm, a loop of 40 s.
    const lf::AudioClip* menu = assets.Clip("generated/audio/menu_music.ogg", error);
    ASSERT_NE(menu, nullptr) << error;
    const double seconds = SecondsOf(assets, menu);
    EXPECT_NEAR(seconds, 40.0, 0.05) << "expected the menu loop of 40 s, got " << seconds << " s";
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
