// Clips decode from WAV (16-bit or float) and Ogg into 16-bit samples; anything else is refused with the file's
// name and the reason, before or while decoding, and what a header declares never sizes the memory taken.
#include "engine/audio/clip_decoder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"
#include "tests/support/sound_files.h"

namespace {

namespace fs = std::filesystem;
using lf::test::SoundFormat;

// Eight seconds of stereo at 44.1 kHz: about 24 KB of Ogg Vorbis over several pages.
void WriteOggTone(const fs::path& file) { lf::test::WriteTone(file, 8.0, SoundFormat::Ogg, 2, 44100); }

struct GoodCase : lf::test::NamedCase {
    SoundFormat format;
    int channels;
    int sampleRate;
    double seconds;
};

class DecodeTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(DecodeTest, KeepsRateChannelsAndLength) {
    const GoodCase& c = GetParam();
    lf::test::TempDir dir;
    const fs::path file = dir.Path() / (c.format == SoundFormat::Ogg ? "tone.ogg" : "tone.wav");
    lf::test::WriteTone(file, c.seconds, c.format, c.channels, c.sampleRate);

    lf::AudioData data;
    std::string error;
    ASSERT_TRUE(lf::ClipDecoder::DecodeFile(file, data, error)) << error;
    EXPECT_EQ(data.sampleRate, c.sampleRate) << "expected rate " << c.sampleRate << ", got " << data.sampleRate;
    EXPECT_EQ(data.channels, c.channels) << "expected " << c.channels << " channels, got " << data.channels;
    EXPECT_NEAR(data.Seconds(), c.seconds, 0.002) << "expected " << c.seconds << " s, got " << data.Seconds();
    EXPECT_EQ(data.samples.size(), static_cast<size_t>(data.frames * data.channels));
    int peak = 0;
    for (short s : data.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The tone was written at 8000 of 32768 (a quarter of full scale): every format keeps that
    // level, none is rescaled to its own peak.
    EXPECT_NEAR(peak, 8000, 400) << "expected the tone's peak of 8000, got " << peak;
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeTest,
                         ::testing::Values(GoodCase{{"wav mono"}, SoundFormat::Wav, 1, 22050, 0.5},
                                           GoodCase{{"wav stereo"}, SoundFormat::Wav, 2, 44100, 0.25},
                                           GoodCase{{"float wav stereo"}, SoundFormat::FloatWav, 2, 48000, 0.25},
                                           GoodCase{{"ogg stereo"}, SoundFormat::Ogg, 2, 44100, 1.0}),
                         lf::test::CaseName{});

struct BadCase : lf::test::NamedCase {
    void (*make)(const fs::path& file);
    const char* reason;  // a fragment of the message
};

class RefuseTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefuseTest, NamesTheFileAndTheReason) {
    const BadCase& c = GetParam();
    lf::test::TempDir dir;
    const fs::path file = dir.Path() / "song_inst.ogg";
    c.make(file);
    lf::AudioData data;
    std::string error;
    EXPECT_FALSE(lf::ClipDecoder::DecodeFile(file, data, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << "expected the file's name, got: " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got: " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefuseTest,
    ::testing::Values(BadCase{{"missing"}, [](const fs::path&) {}, "no such file"},
                      BadCase{{"text, not sound"}, [](const fs::path& f) { std::ofstream(f) << "not a sound"; },
                              "not a sound file"},
                      BadCase{{"empty file"}, [](const fs::path& f) { std::ofstream{f}; }, "not a sound file"},
                      BadCase{{"a folder"}, [](const fs::path& f) { fs::create_directories(f); }, "cannot read"},
                      BadCase{{"a named pipe"}, [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "cannot read"},
                      BadCase{{"three channels"},
                              [](const fs::path& f) { lf::test::WriteTone(f, 0.1, SoundFormat::Wav, 3); },
                              "3 channels"},
                      // What a file declares is checked before anything is taken for it: this one
                      // would have been 10^12 frames of memory.
                      BadCase{{"ogg at 2 GHz declaring 500 s"},
                              [](const fs::path& f) {
                                  WriteOggTone(f);
                                  lf::test::RewriteOggHeader(f, 2'000'000'000, 1'000'000'000'000);
                              },
                              "a sample rate of 2000000000 Hz, where a sound device plays 8000 to 192000 Hz"},
                      BadCase{{"wav at 4 kHz"},
                              [](const fs::path& f) { lf::test::WriteTone(f, 0.1, SoundFormat::Wav, 1, 4000); },
                              "a sample rate of 4000 Hz"},
                      BadCase{{"ogg declaring 11 minutes"},
                              [](const fs::path& f) {
                                  WriteOggTone(f);
                                  lf::test::RewriteOggHeader(f, 44100, int64_t{11} * 60 * 44100);
                              },
                              "longer than 10 minutes: its header says 660 s"},
                      BadCase{{"ogg cut short in its last page"},
                              [](const fs::path& f) {
                                  WriteOggTone(f);
                                  fs::resize_file(f, fs::file_size(f) - 10);
                              },
                              "it is cut short: its page at byte "},
                      BadCase{{"ogg cut short in a page in the middle"},
                              [](const fs::path& f) {
                                  WriteOggTone(f);
                                  fs::resize_file(f, fs::file_size(f) / 2);
                              },
                              "it is cut short: its page at byte "}),
    lf::test::CaseName{});

TEST(ClipDecoderTest, AHeaderDeclaringMoreThanTheFileHoldsTakesWhatIsThere) {
    // A 25 KB file declaring 115 million frames at 192 kHz (599 s, under the cap): it is decoded
    // by what it holds, and holds no memory for the rest.
    lf::test::TempDir dir;
    const fs::path file = dir.Path() / "song_inst.ogg";
    WriteOggTone(file);
    lf::test::RewriteOggHeader(file, 192000, 115'000'000);
    lf::AudioData data;
    std::string error;
    ASSERT_TRUE(lf::ClipDecoder::DecodeFile(file, data, error)) << error;
    EXPECT_EQ(data.sampleRate, 192000) << "expected the declared rate, got " << data.sampleRate;
    // The encoder's last block may run a little past the tone's 352,800 frames.
    EXPECT_GE(data.frames, 352800) << "expected the tone's frames, got " << data.frames;
    EXPECT_LE(data.frames, 352800 + 4096) << "expected the tone's frames, got " << data.frames;
    EXPECT_EQ(data.samples.size(), static_cast<size_t>(data.frames * data.channels));
    EXPECT_LE(data.samples.capacity(), data.samples.size() + data.samples.size() / 8)
        << "expected room for the " << data.samples.size() << " samples decoded, got room for "
        << data.samples.capacity();
}

}  // namespace
