// A folder of the player's own songs, read as the songs list reads it, twice: the input as its
// song.json beside good charts and a short track, then as each of its charts beside a good
// song.json offering every difficulty. The reader never throws; a song it refuses has one line
// of reason that begins with the name of the file at fault; a song it takes has a chart for
// each difficulty it offers and a clip to play.
#include <array>
#include <cstring>
#include <exception>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "game/core/user_song_reader.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

// A song of the flow tests: its player's taps every second from 2 s to 13 s.
constexpr const char* kInfo = R"({"name": "Stepping Stones", "artist": "The Flow Tests", "difficulties": ["EASY", "NORMAL", "HARD"]})";
constexpr const char* kChart =
    R"({"song": {"song": "Stepping Stones", "bpm": 120, "speed": 1.0, "needsVoices": true, "notes": [)"
    R"({"lengthInSteps": 16, "mustHitSection": false, "sectionNotes": [[1000, 1, 0]]}, {"lengthInSteps": 16, )"
    R"("mustHitSection": true, "sectionNotes": [[2000, 0, 0], [3000, 3, 0], [4000, 0, 0], [13000, 3, 0]]}]}})";
const std::array<const char*, 3> kCharts = {"easy.src.json", "normal.src.json", "hard.src.json"};
constexpr const char* kTrack = "inst.wav";

void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 14 s of silence, 8-bit mono at 8 kHz: long enough for the chart above.
std::string SilentWav() {
    constexpr uint32_t kRate = 8000, kFrames = 14 * kRate;
    std::string wav = "RIFF";
    PutLe(wav, 36 + kFrames, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, kRate, 4);
    PutLe(wav, kRate, 4);  // bytes a second
    PutLe(wav, 1, 2);      // bytes a frame
    PutLe(wav, 8, 2);
    wav += "data";
    PutLe(wav, kFrames, 4);
    wav.append(kFrames, static_cast<char>(0x80));
    return wav;
}

// The song's folder, named as a player might, with its track (written once).
fs::path Folder(const char* mode) {
    const fs::path folder = lf::fuzz::Scratch() / "user_songs" / mode / "stepping_stones";
    if (!fs::exists(folder / kTrack)) lf::fuzz::WriteFile(folder / kTrack, SilentWav());
    return folder;
}

const lf::AudioClip* ClipOf(const fs::path& file) {
    static lf::AudioClip clip;
    clip.file = file;
    clip.name = file.stem().string();
    return &clip;
}

void ReadAndCheck(const fs::path& folder, const char* inputFile) {
    UserSong song;
    try {
        song = UserSongReader::Read(folder, ClipOf);
    } catch (const std::exception& e) {
        lf::fuzz::Expect(false, std::string("reading the song with the input as ") + inputFile + " threw: " + e.what());
    }
    if (!song.Playable()) {
        lf::fuzz::Expect(song.problem.find_first_of("\r\n") == std::string::npos, "a reason of more than one line: " + song.problem);
        bool named = false;
        for (const char* file : {"song.json", kCharts[0], kCharts[1], kCharts[2], kTrack}) {
            const size_t n = std::strlen(file);
            named = named || (song.problem.compare(0, n, file) == 0 && (song.problem[n] == ':' || song.problem[n] == ' '));
        }
        lf::fuzz::Expect(named, std::string("with the input as ") + inputFile + ", a reason that does not begin with the file at fault: " + song.problem);
        return;
    }
    lf::fuzz::Expect(!song.name.empty() && !song.offered.empty(), "a song taken without a name or a difficulty");
    lf::fuzz::Expect(song.songs.songAudio.size() == 1 && song.songs.songAudio[0].clipSong != nullptr,
                     "a song taken without its track's clip");
    lf::fuzz::Expect(song.songs.songData.size() == song.offered.size(), "a song taken with other charts than it offers");
    for (Difficult diff : song.offered) {
        lf::fuzz::Expect(song.songs.GetSongData(song.name, diff) != nullptr,
                         "a song taken without its " + std::string(lf::EnumName(diff)) + " chart");
    }
}

}  // namespace

LANEFALL_FUZZ_TARGET(user_song) {
    lf::fuzz::QuietLog();
    const std::string_view input = lf::fuzz::Text(data, size);

    const fs::path byInfo = Folder("info");
    lf::fuzz::WriteFile(byInfo / "song.json", input);
    for (const char* chart : kCharts) lf::fuzz::WriteFile(byInfo / chart, kChart);
    ReadAndCheck(byInfo, "song.json");

    const fs::path byChart = Folder("chart");
    lf::fuzz::WriteFile(byChart / "song.json", kInfo);
    for (const char* chart : kCharts) lf::fuzz::WriteFile(byChart / chart, input);
    ReadAndCheck(byChart, "each chart");
    return 0;
}
