// Tests of the song_gen command line: a song's two tracks and three source charts, which the
// game's decoder and the chart importer take; the same description giving the same bytes; bad
// descriptions refused naming the file and the field, with nothing written; every sound effect
// the sound library names; the menu loop joining its end to its start.
#include "tools/song_gen/song_gen_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/clip_decoder.h"
#include "engine/io/json_reader.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"
#include "tools/chart_import/chart_importer.h"
#include "tools/song_gen/compose/composer.h"
#include "tools/song_gen/render/menu_track.h"

namespace songgen {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, so a
// missing file compares as different from one with content.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the command inside the test process and returns its exit status: the tests below expect 0
// for success, 1 for a refused description and 2 for a wrong command line. Normal output is
// dropped, and errors is overwritten on each call, not added to.
int SongGen(const std::vector<std::string>& args, std::string* errors = nullptr) {
    std::ostringstream out, err;
    const int status = SongGenCommand::Run(args, out, err);
    if (errors) *errors = err.str();
    return status;
}

lf::AudioData Decode(const fs::path& file) {
    lf::AudioData data;
    std::string error;
    // A function that returns a value cannot use ASSERT_TRUE, so a failed decode is recorded here
    // and the caller goes on with whatever data holds.
    EXPECT_TRUE(lf::ClipDecoder::DecodeFile(file, data, error)) << "expected " << file << " decoded, got " << error;
    return data;
}

// The largest magnitude in any channel, as a share of full scale: a sample of -16384 gives 0.5.
// The samples are widened to int because 32768, the magnitude of the lowest one, does not fit in
// 16 bits. No samples at all give 0, which fails the callers' lower bounds.
double Peak(const lf::AudioData& data) {
    int peak = 0;
    for (int16_t s : data.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0;
}

// The id must equal the stem of the file it is saved in, so the tests store this text as
// test_song.json.
constexpr const char* kDescription =
    R"({"id": "test_song", "name": "Test Song", "bpm": 128, "key": 9, "minor": true, "length": 20,
        "style": "pop", "seed": 77, "tutorial": false})";

TEST(SongGenCommandTest, WritesTheTracksAndChartsOfASongTheSameEachTime) {
    lf::test::TempDir dir;
    const fs::path description = dir.Path() / "test_song.json";
    std::ofstream(description) << kDescription;
    std::string errors;
    ASSERT_EQ(SongGen({description.string(), (dir.Path() / "out").string()}, &errors), 0) << errors;

    // The description is read and composed again here, apart from the command, to get the length
    // and the sung notes that its output is measured against.
    SongDescription d;
    std::string error;
    ASSERT_TRUE(ReadDescription(description, d, error)) << error;
    const Score score = Compose(d);
    // Rounded up, so a length that ends partway through a frame still gets that whole frame.
    const int64_t frames = static_cast<int64_t>(std::ceil(score.lengthSeconds * SongGenCommand::kRate));
    for (const char* track : {"test_song_inst.ogg", "test_song_voice.ogg"}) {
        const lf::AudioData data = Decode(dir.Path() / "out" / track);
        EXPECT_EQ(data.sampleRate, SongGenCommand::kRate) << track;
        EXPECT_EQ(data.channels, 2) << track;
        EXPECT_EQ(data.frames, frames) << track << ": expected both tracks " << frames << " frames long, got " << data.frames;
        EXPECT_GT(Peak(data), 0.25) << track << ": expected a track at the game's level, got a peak of " << Peak(data);
        EXPECT_LT(Peak(data), 1.0) << track << ": expected no clipping, got a peak of " << Peak(data);
    }
    // The two arrays go together by index: files[k] is imported as difficulties[k], and index 2 is
    // the hardest.
    const char* difficulties[3] = {"EASY", "NORMAL", "HARD"};
    const char* files[3] = {"test_song_easy.src.json", "test_song_normal.src.json", "test_song_hard.src.json"};
    for (int k = 0; k < 3; ++k) {
        const ChartImportResult chart = ChartImporter::ConvertText(Bytes(dir.Path() / "out" / files[k]), files[k], difficulties[k]);
        // The loop stops here on a refused chart, since the lookups below need a converted one.
        ASSERT_TRUE(chart.Ok()) << files[k] << ": expected the importer to take it, got " << chart.error;
        EXPECT_EQ(chart.chart["song"], "Test Song");
        EXPECT_EQ(chart.chart["bpm"], 128);
        if (k == 2) {
            // Every note of the hardest chart is a sung note.
            size_t notes = 0;
            // The importer spreads the notes over sections, so the total is the sum of their
            // sizes.
            for (const auto& section : chart.chart["notes"]) notes += section["sectionData"].size();
            EXPECT_EQ(notes, score.sung.size()) << "expected a chart note for each sung note";
        }
    }

    // The second run writes to its own folder, so both sets of files are there to compare.
    ASSERT_EQ(SongGen({description.string(), (dir.Path() / "again").string()}, &errors), 0) << errors;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "out")) {
        const fs::path twin = dir.Path() / "again" / entry.path().filename();
        // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print the raw bytes of
        // both files when they differ.
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(twin)) << "expected " << entry.path().filename() << " the same the second time";
    }
}

struct BadDescription : lf::test::NamedCase {
    // The name the description is saved under, which matters because the id is checked against it.
    const char* file;
    std::string text;
    // A piece of text the error must contain: the field's name, or "JSON" when the text cannot be
    // parsed at all.
    const char* field;
};

class SongGenBadDescriptionTest : public ::testing::TestWithParam<BadDescription> {};

// Takes only the new value and writes the key itself, so With("key", "12") gives "key": 12 with
// the rest unchanged. An empty value removes the pair and the character after it, which has to be
// a comma: the last field cannot be removed this way, as the closing brace would go with it.
std::string With(const std::string& key, const std::string& value) {
    std::string text = kDescription;
    const size_t at = text.find("\"" + key + "\"");
    const size_t end = text.find_first_of(",}", text.find(':', at));
    return text.substr(0, at) + (value.empty() ? "" : "\"" + key + "\": " + value) +
           text.substr(value.empty() ? end + 1 : end);
}

TEST_P(SongGenBadDescriptionTest, IsRefusedNamingTheFileAndTheField) {
    const BadDescription& c = GetParam();
    lf::test::TempDir dir;
    const fs::path description = dir.Path() / c.file;
    std::ofstream(description) << c.text;
    std::string errors;
    EXPECT_EQ(SongGen({description.string(), (dir.Path() / "out").string()}, &errors), 1);
    EXPECT_NE(errors.find(description.string()), std::string::npos) << "expected the file named, got " << errors;
    EXPECT_NE(errors.find(c.field), std::string::npos) << "expected \"" << c.field << "\" named, got " << errors;
    // Even the output folder must be absent, so the description has to be refused before the
    // folder is created.
    EXPECT_FALSE(fs::exists(dir.Path() / "out")) << "expected nothing written";
}

// The last case uses the good text unchanged, and only the file name makes it wrong: the id
// test_song does not match other_song.
INSTANTIATE_TEST_SUITE_P(Descriptions, SongGenBadDescriptionTest,
                         ::testing::Values(BadDescription{{"not JSON"}, "test_song.json", "{\"id\": ", "JSON"},
                                           BadDescription{{"no bpm"}, "test_song.json", With("bpm", ""), "bpm"},
                                           BadDescription{{"bpm as text"}, "test_song.json", With("bpm", "\"fast\""), "bpm"},
                                           BadDescription{{"key out of range"}, "test_song.json", With("key", "12"), "key"},
                                           BadDescription{{"seed below 0"}, "test_song.json", With("seed", "-1"), "seed"},
                                           BadDescription{{"id not the file's name"}, "other_song.json", kDescription, "id"}),
                         lf::test::CaseName{});

// Every clip the sound library names is written, decodes, and fits its job: a tap is short,
// the win and lose stings ring on.
TEST(SongGenCommandTest, WritesEverySoundEffectTheLibraryNames) {
    lf::test::TempDir dir;
    std::string errors;
    ASSERT_EQ(SongGen({"--effects", dir.Path().string()}, &errors), 0) << errors;
    lf::Json library;
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ReadFile(lf::test::SourceAssets() / "audio/audio_clip_manager.json", 1 << 20, library, error)) << error;
    int clips = 0;
    for (const auto& entry : library["m_list"]) {
        // Entries whose clip is not a string have no file to look for, and are left out of the
        // count below.
        if (!entry["m_audioClip"].is_string()) continue;
        // Only the stem of the library's path is used, so its folder and extension play no part: a
        // path ending in touch.wav would be looked for as touch.ogg.
        const std::string name = fs::path(entry["m_audioClip"].get<std::string>()).stem().string();
        const fs::path file = dir.Path() / (name + ".ogg");
        ASSERT_TRUE(fs::exists(file)) << "expected a sound for " << entry["m_typeSound"] << " at " << file;
        const lf::AudioData data = Decode(file);
        EXPECT_GT(Peak(data), 0.1) << name << ": expected a sound, got a peak of " << Peak(data);
        const double seconds = data.Seconds();
        if (name == "touch") {
            EXPECT_LT(seconds, 0.5) << "expected a short tap, got " << seconds << " s";
        }
        if (name == "win" || name == "game_over") {
            EXPECT_GT(seconds, 1.5) << name << ": expected a sting, got " << seconds << " s";
        }
        // This limit holds for every clip, so the win and game_over sounds must last between 1.5
        // and 3 seconds.
        EXPECT_LT(seconds, 3.0) << name << ": expected a short effect, got " << seconds << " s";
        ++clips;
    }
    // Without this count, an empty or renamed list would run the loop zero times and pass.
    EXPECT_EQ(clips, 8) << "expected the eight clips of the sound library";
}

// The loop is exactly its bars long, and the step from its last frame to its first is no
// larger than the steps between neighbouring frames within it (what rang on past the end was
// folded onto the start).
TEST(SongGenCommandTest, TheMenuMusicLoopsCleanly) {
    lf::test::TempDir dir;
    std::string errors;
    ASSERT_EQ(SongGen({"--menu", dir.Path().string()}, &errors), 0) << errors;
    const lf::AudioData data = Decode(dir.Path() / "menu_music.ogg");
    const int64_t frames = std::llround(MenuTrack::LoopSeconds() * SongGenCommand::kRate);
    // Has to stop the test on failure, because the code below indexes samples up to frames - 1.
    ASSERT_EQ(data.frames, frames) << "expected the loop " << frames << " frames long";
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<int> steps;
        // The two channels are interleaved, so frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
        const auto at = [&](int64_t frame) { return static_cast<int>(data.samples[static_cast<size_t>(frame * 2 + channel)]); };
        for (int64_t i = 1; i < frames; ++i) steps.push_back(std::abs(at(i) - at(i - 1)));
        // Picks the step that 99.9% of the others do not exceed, so a few sharp attacks in the
        // music cannot raise the limit for the seam. With 1,000,000 steps it is the one at index
        // 999,000 in sorted order. nth_element settles only that position and shuffles the rest,
        // so steps no longer follows the time order.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
        const int usual = steps[steps.size() * 999 / 1000];
        // The jump heard when playback wraps round. It is not among the steps above, which start
        // at frame 1.
        const int seam = std::abs(at(0) - at(frames - 1));
        EXPECT_LE(seam, usual) << "channel " << channel << ": expected the seam's step within the usual ones (" << usual
                               << "), got " << seam;
    }
}

TEST(SongGenCommandTest, AWrongCommandLineShowsTheUsage) {
    // No arguments, an option without its folder, an unknown option, and one argument too many.
    // The unknown option comes with two arguments, as many as a correct call has, so counting them
    // is not enough to refuse it.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--menu"}, {"--sounds", "out"}, {"a.json", "out", "extra"}}) {
        std::string errors;
        EXPECT_EQ(SongGen(args, &errors), 2) << "expected usage for " << args.size() << " arguments";
        EXPECT_NE(errors.find("usage: song_gen"), std::string::npos) << "got " << errors;
    }
}

}  // namespace
}  // namespace songgen
