// Clips decode from WAV (16-bit or float) and Ogg into 16-bit samples; anything else is refused with the file's
// name and the reason, before or while decoding.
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

// Each row is both the input and the expected result: a tone is written with these values, decoded
// back and compared with them. Rows fill the fields by position, the base's name first, so
// reordering fields means reordering the table too.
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
    // Stops the test here on failure, since the checks below would only measure data that was
    // never filled.
    ASSERT_TRUE(lf::ClipDecoder::DecodeFile(file, data, error)) << error;
    EXPECT_EQ(data.sampleRate, c.sampleRate) << "expected rate " << c.sampleRate << ", got " << data.sampleRate;
    EXPECT_EQ(data.channels, c.channels) << "expected " << c.channels << " channels, got " << data.channels;
    // The 2 ms of slack is about 44 frames at 22050 Hz and 96 at 48000 Hz.
    EXPECT_NEAR(data.Seconds(), c.seconds, 0.002) << "expected " << c.seconds << " s, got " << data.Seconds();
    // A frame holds one sample per channel: 0.25 s of stereo at 44100 Hz is 11025 frames and 22050
    // samples.
    EXPECT_EQ(data.samples.size(), static_cast<size_t>(data.frames * data.channels));
    // The loudest sample of any channel, by magnitude; -32768 has no positive 16-bit counterpart,
    // hence the int.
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
    // A plain function pointer, so a row's lambda can capture nothing and works from the path
    // alone.
    void (*make)(const fs::path& file);
    const char* reason;  // a fragment of the message
};

class RefuseTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefuseTest, NamesTheFileAndTheReason) {
    const BadCase& c = GetParam();
    lf::test::TempDir dir;
    // The name stays .ogg even for the row that writes a WAV; that row expects the channel count
    // as the reason, so the extension alone must not decide how a file is read.
    const fs::path file = dir.Path() / "song_inst.ogg";
    c.make(file);
    lf::AudioData data;
    std::string error;
    EXPECT_FALSE(lf::ClipDecoder::DecodeFile(file, data, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << "expected the file's name, got: " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got: " << error;
}

// Opening a pipe for reading normally blocks until a writer comes, and none does here, so that row
// would hang if the decoder waited for one.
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
                              "3 channels"}),
    lf::test::CaseName{});

}  // namespace
