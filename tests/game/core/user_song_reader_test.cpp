// Tests of reading the player's own songs: a good folder (named as the song generator names its
// files) becomes a catalogue of its own with a chart for each difficulty it offers and its two
// tracks; each kind of broken folder gives its reason in one line naming the file; the library
// lists folders in name order, passes over hidden ones and plain files, and reads a folder again
// once it changed.
#include "game/core/user_song_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "game/core/user_song_library.h"
#include "tests/support/headless_game.h"
#include "tests/support/sound_files.h"

namespace {

namespace fs = std::filesystem;
using lf::test::SoundFormat;

// Makes the folders on the way and replaces a file that is already there, which the broken cases
// use to overwrite part of a good folder. Binary mode keeps line breaks and zero bytes as given.
// The stream is a temporary, so the file is closed before the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A source chart of the chart importer's: an opponent tap at 0.5 s, then the player's taps.
std::string SourceChart(const std::string& rows = "[1000, 0, 0], [2000, 3, 400]") {
    // The rows go into the second section, the player's. With the default rows the last note
    // starts at 2000 ms and is held for 400 ms, so the chart runs to 2.4 s, which fits the 3 s
    // tones used as audio.
    return R"({"song": {"song": "Any", "bpm": 120, "speed": 1.5, "needsVoices": true, "notes": [
        {"lengthInSteps": 16, "mustHitSection": false, "sectionNotes": [[500, 1, 0]]},
        {"lengthInSteps": 16, "mustHitSection": true, "sectionNotes": [)" + rows + "]}]}}";
}

// Stands in for the game's clip lookup and sets just the path and the name; no sound is loaded.
// The map is static and a std::map does not move its entries, so the pointers handed out stay
// valid while later songs add more clips.
const lf::AudioClip* ClipFor(const fs::path& file) {
    static std::map<std::string, lf::AudioClip> clips;
    lf::AudioClip& clip = clips[file.string()];
    clip.file = file;
    clip.name = file.stem().string();
    return &clip;
}

TEST(UserSongReaderTest, AGoodFolderIsACatalogueOfItsOwnWithAChartPerOfferedDifficulty) {
    lf::test::TempDir dir;
    const fs::path folder = dir.Path() / "kestrel_kites";
    // The difficulties are listed as HARD, EASY on purpose: the song must offer them in the game's
    // order, EASY first, whatever order the file uses.
    Write(folder / "song.json", R"({"name": "Kestrel Kites", "artist": "Me", "difficulties": ["HARD", "EASY"]})");
    lf::test::WriteTone(folder / "kestrel_kites_inst.ogg", 3.0, SoundFormat::Ogg);
    lf::test::WriteTone(folder / "kestrel_kites_voice.ogg", 3.0, SoundFormat::Ogg);
    Write(folder / "kestrel_kites_easy.src.json", SourceChart("[1000, 0, 0]"));
    // If the reader opened every chart it found, this text would give the song a problem and the
    // Playable check would fail.
    Write(folder / "kestrel_kites_normal.src.json", "not even JSON: never read, NORMAL is not offered");
    Write(folder / "kestrel_kites_hard.src.json", SourceChart());

    const UserSong song = UserSongReader::Read(folder, ClipFor);
    ASSERT_TRUE(song.Playable()) << "expected the song playable, got: " << song.problem;
    EXPECT_EQ(song.folder, "kestrel_kites");
    EXPECT_EQ(song.name, "Kestrel Kites");
    EXPECT_EQ(song.artist, "Me");
    EXPECT_EQ(song.offered, (std::vector<Difficult>{Difficult::EASY, Difficult::HARD}));
    ASSERT_EQ(song.songs.songAudio.size(), 1u);
    EXPECT_EQ(song.songs.songAudio[0].song, "Kestrel Kites");
    ASSERT_NE(song.songs.songAudio[0].clipSong, nullptr);
    EXPECT_EQ(song.songs.songAudio[0].clipSong->file, folder / "kestrel_kites_inst.ogg");
    ASSERT_NE(song.songs.songAudio[0].clipVoice, nullptr);
    EXPECT_EQ(song.songs.GetSongData("Kestrel Kites", Difficult::NORMAL), nullptr) << "expected no NORMAL chart";
    const Song* hard = song.songs.GetSongData("Kestrel Kites", Difficult::HARD);
    // The source chart calls its song "Any", so finding it under "Kestrel Kites" proves that the
    // name was replaced. ASSERT, because the lines below read through the pointer.
    ASSERT_NE(hard, nullptr) << "expected the chart under the name of song.json, not the source's";
    ASSERT_EQ(hard->notes.size(), 2u);
    EXPECT_FALSE(hard->notes[0].mustHitSection);
    ASSERT_EQ(hard->notes[1].sectionData.size(), 2u);
    // The second default row, [2000, 3, 400], comes out with its start divided by 1000 and its
    // length left at 400, so the two fields are in different units.
    EXPECT_FLOAT_EQ(hard->notes[1].sectionData[1].timeStart, 2.0f) << "expected seconds, as the importer gives them";
    EXPECT_FLOAT_EQ(hard->notes[1].sectionData[1].length, 400.0f);
}

// Each case starts from a folder that would be playable and spoils one thing in it, so the reason
// given can be traced to that change.
TEST(UserSongReaderTest, ABrokenFolderGivesItsReasonInOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // over a good folder: inst.wav of 3 s, easy.src.json
        // Matched as the beginning of the reason. Where the rest is the parser's own wording, the
        // case gives just the file name and the colon.
        const char* problem;
    };
    // The brackets are balanced, so this is well-formed JSON, and its depth of 100 is the one
    // reason to refuse it.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // In the case with the line break, the key holds a real newline and a zero byte follows it.
    // The zero byte is added as a char, because a string literal would be cut off there. The
    // reason must still fit on one line. In the last case the default chart's 2.4 s is set against
    // audio of 1.5 s.
    const std::vector<Case> cases = {
        {"no song.json", [](const fs::path& f) { fs::remove(f / "song.json"); }, "no song.json"},
        {"song.json not JSON", [](const fs::path& f) { Write(f / "song.json", "{name"); }, "song.json: "},
        {"song.json nested too deep", [&](const fs::path& f) { Write(f / "song.json", deep); }, "song.json: "},
        {"song.json broken under a key with a line break",
         [](const fs::path& f) { Write(f / "song.json", std::string("{\"a\nb\": [") + '\0' + "]}"); },
         "song.json: not valid JSON at byte "},
        {"a difficulty the game does not have",
         [](const fs::path& f) { Write(f / "song.json", R"({"name": "A", "difficulties": ["EXPERT"]})"); },
         R"(song.json: /difficulties/0: expected "EASY", "NORMAL" or "HARD", got "EXPERT")"},
        {"no name", [](const fs::path& f) { Write(f / "song.json", R"({"difficulties": ["EASY"]})"); },
         R"(song.json: missing "name" (the song's name))"},
        {"missing audio", [](const fs::path& f) { fs::remove(f / "inst.wav"); },
         "no instrumental (inst.ogg or inst.wav, or NAME_inst.ogg)"},
        {"two instrumentals", [](const fs::path& f) { lf::test::WriteTone(f / "x_inst.ogg", 3.0, SoundFormat::Ogg); },
         "two instrumentals: inst.wav and x_inst.ogg"},
        {"an offered chart missing",
         [](const fs::path& f) { Write(f / "song.json", R"({"name": "A", "difficulties": ["EASY", "HARD"]})"); },
         "no HARD chart (hard.src.json, or NAME_hard.src.json)"},
        {"a chart the importer refuses", [](const fs::path& f) { Write(f / "easy.src.json", SourceChart("[1000, 9, 0]")); },
         "easy.src.json: /song/notes/1/sectionNotes/0: lane must be a whole number from 0 to 7, got 9"},
        {"a chart with nothing to catch",
         [](const fs::path& f) {
             // A valid chart that the importer accepts, but its one note lies in an opponent
             // section, so the refusal has to come from counting what is left for the player.
             Write(f / "easy.src.json", R"({"song": {"song": "A", "bpm": 120, "speed": 1, "needsVoices": true, "notes": [
                 {"lengthInSteps": 16, "mustHitSection": false, "sectionNotes": [[500, 1, 0]]}]}})");
         },
         "easy.src.json: no notes for the player to catch"},
        {"audio that does not decode", [](const fs::path& f) { Write(f / "inst.wav", "RIFF, but no more than that"); },
         "inst.wav: not a sound file the game reads"},
        {"a vocal track that does not decode", [](const fs::path& f) { Write(f / "voice.ogg", "OggS?"); }, "voice.ogg: "},
        {"a chart longer than its audio", [](const fs::path& f) { lf::test::WriteTone(f / "inst.wav", 1.5); },
         "easy.src.json runs to 2.40 s, past the end of inst.wav (1.50 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lf::test::TempDir dir;
        const fs::path folder = dir.Path() / "song";
        Write(folder / "song.json", R"({"name": "A", "difficulties": ["EASY"]})");
        // This folder uses the plain file names, inst.wav and easy.src.json, while the good folder
        // in the test above uses names with the song's prefix; the reader has to take both.
        lf::test::WriteTone(folder / "inst.wav", 3.0);
        Write(folder / "easy.src.json", SourceChart());
        c.make(folder);
        const UserSong song = UserSongReader::Read(folder, ClipFor);
        EXPECT_FALSE(song.Playable()) << "expected the song refused";
        EXPECT_TRUE(song.problem.starts_with(c.problem)) << "expected \"" << c.problem << "...\", got \"" << song.problem << "\"";
        EXPECT_EQ(song.problem.find('\n'), std::string::npos) << "expected one line, got " << song.problem;
        // A refused song must not leave half its data behind, for instance its audio entry when
        // the chart is what failed.
        EXPECT_TRUE(song.songs.songAudio.empty() && song.songs.songData.empty()) << "expected nothing of it to play";
    }
}

// Calls Refresh three times on one library: for the first listing, after a folder was mended and
// after one was deleted.
TEST(UserSongReaderTest, TheLibraryListsFoldersByNameAndReadsAFolderAgainOnceItChanged) {
    lf::test::HeadlessGame game;
    lf::test::TempDir dir;
    const fs::path songs = dir.Path() / "songs";
    // Created with b_song first, so a listing in order of creation would put it ahead of a_song
    // and fail the checks below.
    for (const char* name : {"b_song", "a_song"}) {
        Write(songs / name / "song.json", std::string(R"({"name": ")") + name + R"(", "difficulties": ["EASY"]})");
        lf::test::WriteTone(songs / name / "inst.wav", 3.0);
    }
    // b_song is left without its chart for now. It must still be listed, with a reason, because a
    // broken folder is shown rather than skipped.
    Write(songs / "a_song" / "easy.src.json", SourceChart());
    Write(songs / ".hidden" / "song.json", "{}");
    Write(songs / "notes.txt", "a plain file");

    UserSongLibrary library;
    library.Refresh(songs);
    ASSERT_EQ(library.Count(), 2u) << "expected the hidden folder and the plain file passed over";
    EXPECT_EQ(library.At(0)->folder, "a_song");
    EXPECT_TRUE(library.At(0)->Playable()) << library.At(0)->problem;
    EXPECT_EQ(library.At(1)->problem, "no EASY chart (easy.src.json, or NAME_easy.src.json)");
    // The address is kept, not a copy, so the check after the next Refresh can tell a song that
    // was left in place from one that was read anew.
    const UserSong* read = library.At(0);

    // Adding the missing chart is the whole change: song.json and the audio stay as they were, so
    // the library has to notice more than an edit to song.json.
    Write(songs / "b_song" / "easy.src.json", SourceChart());
    library.Refresh(songs);
    ASSERT_EQ(library.Count(), 2u);
    EXPECT_EQ(library.At(0), read) << "expected an unchanged folder not read again";
    EXPECT_TRUE(library.At(1)->Playable()) << "expected the mended folder read again, got " << library.At(1)->problem;

    fs::remove_all(songs / "a_song");
    library.Refresh(songs);
    ASSERT_EQ(library.Count(), 1u);
    // With a_song deleted, b_song moves from index 1 to index 0, so an index taken before a
    // Refresh may mean another song after it.
    EXPECT_EQ(library.At(0)->folder, "b_song");
}

}  // namespace
