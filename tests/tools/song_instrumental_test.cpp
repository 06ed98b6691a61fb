// Tests of the instrumental renderer: notes sound at their time (within FluidSynth's half block),
// the drum channel plays the kit, the same score gives the same samples on a used or a fresh
// synthesiser, wrong parts and a missing sound font are refused by name.
#include "tools/song_gen/render/instrumental_renderer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/tools/sound_measure.h"
#include "tools/song_gen/render/sound_font.h"

namespace songgen {
namespace {

constexpr int kRate = 44100;

// The sound font takes seconds to load: one renderer for the whole suite.
class InstrumentalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        renderer_ = new InstrumentalRenderer;
        std::string error;
        if (!renderer_->Open(kRate, {}, error)) {
            openError_ = error;
            delete renderer_;
            renderer_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(renderer_, nullptr) << "expected the sound font loaded, got " << openError_; }

    std::vector<float> Render(const Score& score) {
        std::vector<float> stereo;
        std::string error;
        EXPECT_TRUE(renderer_->Render(score, stereo, error)) << "expected the score rendered, got " << error;
        return stereo;
    }

    static inline InstrumentalRenderer* renderer_ = nullptr;
    static inline std::string openError_;
};

Score Piano(std::vector<PartNote> notes, double seconds) {
    Score score;
    score.lengthSeconds = seconds;
    score.parts.push_back({"piano", 0, 0, 110, 64, std::move(notes)});
    return score;
}

// Where each note starts: the first frame at which the render differs from one without that
// note. Within 1 ms of its time: FluidSynth starts events on its 64-frame blocks (the renderer
// sends each at the boundary nearest its time, at most 32 frames off), and the font's sample
// may take a few frames to rise.
TEST_F(InstrumentalTest, NotesSoundAtTheirTime) {
    const std::vector<double> times = {0.25, 0.7731, 0.9002, 1.5111};
    std::vector<PartNote> notes;
    for (double t : times) notes.push_back({t, 0.3, 72, 110});
    const std::vector<float> all = Render(Piano(notes, 2.0));
    for (size_t k = 0; k < notes.size(); ++k) {
        std::vector<PartNote> others = notes;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        const std::vector<float> without = Render(Piano(others, 2.0));
        size_t first = 0;
        while (first < all.size() && all[first] == without[first]) ++first;
        const double heard = static_cast<double>(first / 2) / kRate;
        EXPECT_NEAR(heard, times[k], 0.001) << "expected the note due at " << times[k] << " s to start then, got " << heard << " s";
    }
}

TEST_F(InstrumentalTest, TheDrumChannelPlaysTheKit) {
    Score score;
    score.lengthSeconds = 1.0;
    score.parts.push_back({"drums", 9, 0, 110, 64, {{0.1, 0.1, 36, 120}, {0.4, 0.1, 38, 120}, {0.7, 0.1, 42, 120}}});
    const std::vector<float> mono = test::Channel(Render(score));
    for (double t : {0.1, 0.4, 0.7}) {
        const double rms = test::Rms(mono, kRate, t, t + 0.1);
        EXPECT_GT(rms, 1e-3) << "expected the drum at " << t << " s heard, got an RMS of " << rms;
    }
}

// Each render starts from a reset synthesiser: a score rendered after another gives the same
// samples as before it, and as a fresh renderer's.
TEST_F(InstrumentalTest, TheSameScoreGivesTheSameSamples) {
    const Score a = Piano({{0.1, 0.5, 60, 100}, {0.3, 0.6, 64, 90}, {0.5, 0.4, 67, 80}}, 1.5);
    Score b = Piano({{0.0, 1.4, 48, 127}}, 1.5);
    b.parts[0].program = 48;
    const std::vector<float> first = Render(a);
    Render(b);
    const std::vector<float> after = Render(a);
    EXPECT_TRUE(first == after) << "expected the same samples after another score, got different ones";
    InstrumentalRenderer fresh;
    std::string error;
    ASSERT_TRUE(fresh.Open(kRate, {}, error)) << error;
    std::vector<float> again;
    ASSERT_TRUE(fresh.Render(a, again, error)) << error;
    EXPECT_TRUE(first == again) << "expected the same samples from a fresh renderer, got different ones";
}

struct BadPart : lf::test::NamedCase {
    Part part;
    double length;
    const char* message;
};

class BadPartTest : public ::testing::TestWithParam<BadPart> {};

// The parts are checked before anything is played: no sound font is needed to refuse them.
TEST_P(BadPartTest, IsRefusedByName) {
    Score score = Piano({{0.1, 0.2, 60, 100}}, GetParam().length);
    score.parts.push_back(GetParam().part);
    std::vector<float> stereo;
    std::string error;
    InstrumentalRenderer unopened;
    EXPECT_FALSE(unopened.Render(score, stereo, error)) << "expected the score refused";
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << "expected \"" << GetParam().message << "\", got " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BadPartTest,
    ::testing::Values(
        BadPart{{"channel 16"}, {"lead", 16, 80, 100, 64, {}}, 2, "part 1 \"lead\": channel 16 is not in 0..15"},
        BadPart{{"channel taken"}, {"lead", 0, 80, 100, 64, {}}, 2, "part 1 \"lead\": channel 0 is part 0 \"piano\"'s already"},
        BadPart{{"program 128"}, {"lead", 1, 128, 100, 64, {}}, 2, "part 1 \"lead\": program 128"},
        BadPart{{"pan 200"}, {"lead", 1, 80, 100, 200, {}}, 2, "part 1 \"lead\": pan 200"},
        BadPart{{"pitch 128"}, {"bass", 1, 33, 100, 64, {{0, 1, 40, 90}, {1, 1, 128, 90}}}, 2, "part 1 \"bass\" note 1: pitch 128"},
        BadPart{{"velocity 0"}, {"bass", 1, 33, 100, 64, {{0, 1, 40, 0}}}, 2, "part 1 \"bass\" note 0: velocity 0"},
        BadPart{{"negative start"}, {"bass", 1, 33, 100, 64, {{-1, 1, 40, 90}}}, 2, "part 1 \"bass\" note 0: start -1"},
        BadPart{{"duration not a number"}, {"bass", 1, 33, 100, 64, {{0, NAN, 40, 90}}}, 2, "part 1 \"bass\" note 0: start"},
        BadPart{{"no length"}, {"bass", 1, 33, 100, 64, {}}, 0, "the score's length 0"}),
    lf::test::CaseName{});

// LANEFALL_SOUNDFONT names the font; one that is not there, or not a font, is an error naming it.
TEST(SoundFontTest, AFontThatCannotBeHadIsNamed) {
    const char* old = std::getenv(SoundFont::kVariable);
    const std::string kept = old ? old : "";
    const auto folder = std::filesystem::temp_directory_path() / ("lanefall_font_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string missing = (folder / "missing.sf3").string(), text = (folder / "notes.sf2").string();
    std::ofstream(text) << "not a sound font";
    std::string error;
    InstrumentalRenderer renderer;

    setenv(SoundFont::kVariable, missing.c_str(), 1);
    EXPECT_FALSE(renderer.Open(kRate, {}, error));
    EXPECT_NE(error.find(missing), std::string::npos) << "expected the missing font named, got " << error;
    EXPECT_NE(error.find(SoundFont::kVariable), std::string::npos) << "expected the setting named, got " << error;

    setenv(SoundFont::kVariable, text.c_str(), 1);
    EXPECT_FALSE(renderer.Open(kRate, {}, error));
    EXPECT_NE(error.find("cannot load the sound font \"" + text + "\""), std::string::npos) << "got " << error;

    if (old) setenv(SoundFont::kVariable, kept.c_str(), 1);
    else unsetenv(SoundFont::kVariable);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace songgen
