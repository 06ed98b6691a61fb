// Tests of the vocal track: each sung note at its pitch, with its lane's vowel (the formant
// table's, times the voice's scale), starting when it is due; the two voices told apart; the
// same score giving the same samples; notes that cannot be sung refused by name.
#include "tools/song_gen/render/vocal_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/tools/sound_measure.h"
#include "tools/song_gen/render/voice_timbre.h"
#include "tools/song_gen/render/vowel_formants.h"

namespace songgen {
namespace {

using test::Channel;

double MidiHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

Score OneNote(double pitch, int lane, bool player, double seconds = 1.6) {
    Score score;
    score.description.seed = 11;
    score.lengthSeconds = seconds + 0.5;
    score.sung.push_back({0.2, seconds, pitch, lane, player});
    return score;
}

std::vector<float> Sing(const Score& score, int rate) {
    std::vector<float> stereo;
    std::string error;
    EXPECT_TRUE(RenderVocal(score, rate, stereo, error)) << "expected the score to be sung, got " << error;
    return stereo;
}

struct PitchCase : lf::test::NamedCase {
    double pitch;
    bool player;
};

class HeldPitchTest : public ::testing::TestWithParam<PitchCase> {};

// Over the held part of the note, with the vibrato in full swing, the mean pitch is the asked one
// (looked for within half an octave of it either way: a note sung an octave off fails).
TEST_P(HeldPitchTest, IsWithinOneHertzOfTheNote) {
    const PitchCase& c = GetParam();
    const int rate = 44100;
    const std::vector<float> mono = Channel(Sing(OneNote(c.pitch, 2, c.player), rate));
    const double asked = MidiHz(c.pitch);
    const double heard = test::MeanPitchHz(mono, rate, 0.75, 1.75, asked / 1.41, asked * 1.41);
    EXPECT_NEAR(heard, asked, 1.0) << "expected " << asked << " Hz, got " << heard << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Voices, HeldPitchTest,
                         ::testing::Values(PitchCase{{"opponent A2"}, 45, false}, PitchCase{{"opponent D3"}, 50, false},
                                           PitchCase{{"opponent G4"}, 67, false}, PitchCase{{"player G3"}, 55, true},
                                           PitchCase{{"player E4 and a quarter"}, 64.25, true},
                                           PitchCase{{"player C5"}, 72, true}),
                         lf::test::CaseName{});

struct VowelCase : lf::test::NamedCase {
    int lane;
    bool player;
};

class VowelTest : public ::testing::TestWithParam<VowelCase> {};

// The vowel of a lane sung on 24 low notes a quarter tone apart over an octave (their harmonics
// together cover the whole spectrum): the first two peaks of the envelope are the table's F1 and F2 times the
// voice's formant scale.
std::vector<double> VowelPeaks(int lane, bool player, double lowPitch, int rate) {
    Score score;
    score.description.seed = 3;
    std::vector<test::Span> spans;
    for (int k = 0; k < 24; ++k) {
        score.sung.push_back({0.2 + 0.7 * k, 0.6, lowPitch + 0.5 * k, lane, player});
        spans.push_back({0.3 + 0.7 * k, 0.75 + 0.7 * k, MidiHz(lowPitch + 0.5 * k)});
    }
    score.lengthSeconds = 17.4;
    return test::FormantPeaks(Channel(Sing(score, rate)), rate, spans);
}

TEST_P(VowelTest, FirstTwoFormantsAreTheTables) {
    const VowelCase& c = GetParam();
    const std::vector<double> peaks = VowelPeaks(c.lane, c.player, 43, 11025);
    const double scale = (c.player ? VoiceTimbre::Player() : VoiceTimbre::Opponent()).formantScale;
    const Formants table = VowelFormants::Of(VowelFormants::OfLane(c.lane));
    std::string found;
    for (double p : peaks) found += " " + std::to_string(static_cast<int>(p));
    ASSERT_GE(peaks.size(), 2u) << "expected two formants, got" << found;
    for (int k = 0; k < 2; ++k) {
        const double expected = table.hz[k] * scale;
        EXPECT_NEAR(peaks[static_cast<size_t>(k)], expected, 0.04 * expected)
            << "F" << k + 1 << ": expected " << expected << " Hz, got " << peaks[static_cast<size_t>(k)]
            << " Hz (the peaks:" << found << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, VowelTest,
                         ::testing::Values(VowelCase{{"iii opponent"}, 0, false}, VowelCase{{"ooo opponent"}, 1, false},
                                           VowelCase{{"aaa opponent"}, 2, false}, VowelCase{{"eee opponent"}, 3, false},
                                           VowelCase{{"iii player"}, 0, true}, VowelCase{{"ooo player"}, 1, true},
                                           VowelCase{{"aaa player"}, 2, true}, VowelCase{{"eee player"}, 3, true}),
                         lf::test::CaseName{});

// A phrase of the opponent then the player: notes after silence, notes joined by a glide, a
// long hold, short notes close together. Every note starts a syllable at its time, and none
// is heard where no note starts.
TEST(VocalTrackTest, EveryNoteStartsWhenItIsDue) {
    Score score;
    score.description.seed = 5;
    score.lengthSeconds = 5;
    const std::vector<SungNote> notes = {
        {0.30, 0.25, 57, 0, false}, {0.60, 0.25, 60, 1, false}, {0.90, 0.80, 62, 2, false},  // joined
        {1.90, 0.12, 64, 3, false}, {2.10, 0.12, 62, 0, false},                               // short, close
        {2.60, 0.40, 69, 2, true},  {3.20, 0.90, 72, 1, true},  {4.30, 0.20, 67, 3, true},
    };
    score.sung = notes;
    const int rate = 44100;
    const std::vector<double> onsets = test::Onsets(Channel(Sing(score, rate)), rate);
    std::string found;
    for (double t : onsets) found += " " + std::to_string(t);
    ASSERT_EQ(onsets.size(), notes.size()) << "expected an onset for each of the " << notes.size() << " notes, got "
                                           << onsets.size() << ":" << found;
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_NEAR(onsets[i], notes[i].start, 0.015)
            << "note " << i << ": expected its onset at " << notes[i].start << " s, got " << onsets[i] << " s";
}

// The same note from each voice: the opponent's formants lower, and the two on either side of
// the stereo picture.
TEST(VocalTrackTest, TheTwoVoicesAreToldApart) {
    const int rate = 11025;
    const std::vector<float> opponent = Sing(OneNote(52, 2, false), rate), player = Sing(OneNote(52, 2, true), rate);
    const double f2Opponent = VowelPeaks(2, false, 48, rate).at(1);
    const double f2Player = VowelPeaks(2, true, 48, rate).at(1);
    EXPECT_LT(f2Opponent, 0.92 * f2Player) << "expected the opponent's F2 well below the player's " << f2Player
                                           << " Hz, got " << f2Opponent << " Hz";
    const auto side = [&](const std::vector<float>& s) {
        return test::Rms(Channel(s, 1), rate, 0.3, 1.7) / test::Rms(Channel(s, 0), rate, 0.3, 1.7);
    };
    EXPECT_LT(side(opponent), 1.0) << "expected the opponent on the left, got right/left " << side(opponent);
    EXPECT_GT(side(player), 1.0) << "expected the player on the right, got right/left " << side(player);
}

// Jitter, shimmer and breath come from the song's seed: the same score sings the same samples,
// another seed other samples at the same pitch.
TEST(VocalTrackTest, TheSameScoreGivesTheSameSamples) {
    const int rate = 22050;
    Score score = OneNote(60, 1, true, 1.0);
    const std::vector<float> first = Sing(score, rate), again = Sing(score, rate);
    EXPECT_TRUE(first == again) << "expected the same samples twice, got different ones";
    score.description.seed = 12;
    const std::vector<float> other = Sing(score, rate);
    EXPECT_FALSE(first == other) << "expected another seed to change the jitter, got the same samples";
    const double heard = test::MeanPitchHz(Channel(other), rate, 0.5, 1.1, MidiHz(54), MidiHz(66));
    EXPECT_NEAR(heard, MidiHz(60), 1.0) << "expected " << MidiHz(60) << " Hz with another seed, got " << heard << " Hz";
}

struct BadNote : lf::test::NamedCase {
    SungNote note;
    const char* message;
};

class BadSungNoteTest : public ::testing::TestWithParam<BadNote> {};

TEST_P(BadSungNoteTest, IsRefusedByItsNumber) {
    Score score = OneNote(60, 0, false, 0.5);
    score.sung.push_back(GetParam().note);
    std::vector<float> stereo;
    std::string error;
    EXPECT_FALSE(RenderVocal(score, 22050, stereo, error)) << "expected the note to be refused";
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << "expected \"" << GetParam().message << "\", got " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, BadSungNoteTest,
    ::testing::Values(BadNote{{"pitch too high"}, {0.1, 0.2, 120, 0, false}, "sung note 1: pitch 120"},
                      BadNote{{"pitch not a number"}, {0.1, 0.2, NAN, 0, false}, "sung note 1: pitch"},
                      BadNote{{"lane without a vowel"}, {0.1, 0.2, 60, 4, true}, "sung note 1: lane 4"},
                      BadNote{{"negative start"}, {-0.1, 0.2, 60, 0, true}, "sung note 1: start"},
                      BadNote{{"endless duration"}, {0.1, INFINITY, 60, 0, true}, "sung note 1: start"}),
    lf::test::CaseName{});

}  // namespace
}  // namespace songgen
