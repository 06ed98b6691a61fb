// Tests of the Ogg Vorbis writer: what it writes is what the game's clip decoder reads back
// (length, rate, channels and the sound itself, however long the track), the serial number
// comes from the seed, the same samples give the same bytes, and bad samples write nothing.
#include "tools/song_gen/render/ogg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/clip_decoder.h"
#include "tests/support/case_names.h"

namespace songgen {
namespace {

namespace fs = std::filesystem;

fs::path Folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("lanefall_ogg_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Two tones, a different one on each side, fading in and out.
std::vector<float> Tones(double seconds, int rate) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> s(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double edge = std::min({1.0, t / 0.01, (seconds - t) / 0.01});
        s[2 * i] = static_cast<float>(0.5 * edge * std::sin(2 * M_PI * 440 * t));
        s[2 * i + 1] = static_cast<float>(0.3 * edge * std::sin(2 * M_PI * 660 * t));
    }
    return s;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Signal to noise of `decoded` (16-bit) against `original` on one channel, in dB.
double SnrDb(const std::vector<float>& original, const lf::AudioData& decoded, int channel) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < original.size() / 2; ++i) {
        const double a = original[2 * i + static_cast<size_t>(channel)];
        const double b = decoded.samples[2 * i + static_cast<size_t>(channel)] / 32768.0;
        signal += a * a;
        noise += (a - b) * (a - b);
    }
    return 10 * std::log10(signal / (noise + 1e-30));
}

struct LengthCase : lf::test::NamedCase {
    double seconds;
    int rate;
};

class OggRoundTripTest : public ::testing::TestWithParam<LengthCase> {};

// The clip decoder reads the file back frame for frame: a short effect, a song longer than the
// longest of the catalogue (the encoder is fed in blocks, never all at once), another rate.
TEST_P(OggRoundTripTest, TheGamesDecoderReadsBackWhatWasWritten) {
    const LengthCase& c = GetParam();
    const fs::path file = Folder("round_trip") / "track.ogg";
    const std::vector<float> samples = Tones(c.seconds, c.rate);
    std::string error;
    ASSERT_TRUE(WriteOgg(file, samples, c.rate, 42, error)) << "expected the file written, got " << error;
    lf::AudioData decoded;
    ASSERT_TRUE(lf::ClipDecoder::DecodeFile(file, decoded, error)) << "expected the file decoded, got " << error;
    EXPECT_EQ(decoded.sampleRate, c.rate);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.frames, static_cast<int64_t>(samples.size() / 2))
        << "expected " << samples.size() / 2 << " frames, got " << decoded.frames;
    if (decoded.frames == static_cast<int64_t>(samples.size() / 2))
        for (int channel : {0, 1}) {
            const double snr = SnrDb(samples, decoded, channel);
            EXPECT_GT(snr, 25) << "channel " << channel << ": expected the tone back within 25 dB, got " << snr << " dB";
        }
    fs::remove_all(file.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Lengths, OggRoundTripTest,
                         ::testing::Values(LengthCase{{"a tap"}, 0.05, 44100}, LengthCase{{"an effect"}, 1.5, 44100},
                                           LengthCase{{"a long song"}, 130, 44100}, LengthCase{{"22 kHz"}, 3, 22050}),
                         lf::test::CaseName{});

// The first page carries the serial number derived from the seed (bytes 14..17, little-endian);
// the same samples and seed give the same bytes, another seed another serial.
TEST(OggWriterTest, TheSerialComesFromTheSeedAndTheBytesRepeat) {
    const std::vector<float> samples = Tones(2, 44100);
    std::string first, again, other, error;
    ASSERT_TRUE(EncodeOgg(samples, 44100, 7, first, error)) << error;
    ASSERT_TRUE(EncodeOgg(samples, 44100, 7, again, error)) << error;
    ASSERT_TRUE(EncodeOgg(samples, 44100, 8, other, error)) << error;
    ASSERT_GT(first.size(), 18u);
    EXPECT_EQ(first.substr(0, 4), "OggS");
    uint32_t serial = 0;
    for (int k = 0; k < 4; ++k) serial |= static_cast<uint32_t>(static_cast<unsigned char>(first[14 + k])) << (8 * k);
    EXPECT_EQ(serial, static_cast<uint32_t>(OggSerial(7))) << "expected the serial of seed 7, got " << serial;
    EXPECT_TRUE(first == again) << "expected the same bytes twice, got " << first.size() << " and " << again.size() << " bytes";
    EXPECT_NE(OggSerial(7), OggSerial(8));
    EXPECT_NE(first.substr(14, 4), other.substr(14, 4)) << "expected another seed to give another serial";
}

struct BadSamples : lf::test::NamedCase {
    std::vector<float> samples;
    int rate;
    const char* message;
};

class BadSamplesTest : public ::testing::TestWithParam<BadSamples> {};

// Nothing is written, and a file already there stays as it was.
TEST_P(BadSamplesTest, WriteNothing) {
    const BadSamples& c = GetParam();
    const fs::path file = Folder("bad") / "track.ogg";
    std::ofstream(file) << "earlier";
    std::string error;
    EXPECT_FALSE(WriteOgg(file, c.samples, c.rate, 1, error)) << "expected the samples refused";
    EXPECT_NE(error.find(file.string()), std::string::npos) << "expected the message to name the file, got " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << "expected \"" << c.message << "\", got " << error;
    EXPECT_EQ(Bytes(file), "earlier") << "expected the earlier file untouched";
    fs::remove_all(file.parent_path());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, BadSamplesTest,
    ::testing::Values(BadSamples{{"none"}, {}, 44100, "no samples"},
                      BadSamples{{"not stereo"}, {0.1f, 0.2f, 0.3f}, 44100, "odd number of samples (3)"},
                      BadSamples{{"not a number"}, {0.1f, 0.2f, NAN, 0.0f}, 44100, "sample 2 is not a number"},
                      BadSamples{{"endless"}, {0.1f, INFINITY}, 44100, "sample 1 is not a number"},
                      BadSamples{{"no rate"}, {0.1f, 0.2f}, 0, "a rate of 0 Hz"}),
    lf::test::CaseName{});

}  // namespace
}  // namespace songgen
