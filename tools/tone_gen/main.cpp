// tone_gen CATALOGUE OUTDIR: writes the game's placeholder sounds as WAV files with libsndfile:
// a short beep of its own pitch for each sound effect, a looping menu melody, and for every song
// of the catalogue an instrumental and a vocal track as long as its longest chart, beating at the
// chart's bpm. The build runs it into its generated folder; nothing it makes is kept in the sources.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/io/json_reader.h"
#include "engine/io/read_limits.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

bool Write(const fs::path& file, const std::vector<float>& samples) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!f) {
        std::cerr << "tone_gen: cannot write " << file << ": " << sf_strerror(nullptr) << "\n";
        return false;
    }
    const sf_count_t n = static_cast<sf_count_t>(samples.size());
    const bool ok = sf_writef_float(f, samples.data(), n) == n;
    sf_close(f);
    if (!ok) std::cerr << "tone_gen: writing " << file << " stopped short\n";
    return ok;
}

// Adds a sine of `freq` from `start` for `length` seconds, with short ramps so it never clicks.
void AddTone(std::vector<float>& out, double start, double length, double freq, float level) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    const double ramp = 0.005 * kRate;
    for (size_t i = 0; i < count && from + i < out.size(); ++i) {
        const double edge = std::min({1.0, i / ramp, (count - i) / ramp});
        out[from + i] += static_cast<float>(level * edge * std::sin(2 * kPi * freq * i / kRate));
    }
}

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

bool WriteEffects(const fs::path& out) {
    // One pitch per effect; the count-down climbs towards GO.
    const std::vector<std::pair<std::string, std::vector<double>>> effects = {
        {"confirm", {660, 990}}, {"touch", {880}},      {"game_over", {330, 262, 196}}, {"win", {523, 659, 784}},
        {"three", {440}},         {"two", {494}},        {"one", {554}},                 {"go", {880, 1175}},
    };
    for (const auto& [name, notes] : effects) {
        const double step = 0.09;
        std::vector<float> s = Silence(step * notes.size() + 0.02);
        for (size_t i = 0; i < notes.size(); ++i) AddTone(s, i * step, step, notes[i], 0.5f);
        if (!Write(out / "audio/sfx" / (name + ".wav"), s)) return false;
    }
    return true;
}

bool WriteMenuMusic(const fs::path& out) {
    const double notes[] = {392, 440, 494, 587, 494, 440, 392, 330};
    const double beat = 0.5;
    std::vector<float> s = Silence(beat * 8);
    for (int i = 0; i < 8; ++i) AddTone(s, i * beat, beat * 0.9, notes[i], 0.3f);
    return Write(out / "audio/menu_music.wav", s);
}

// The catalogue and the charts are read as the game reads them, so that a file the game refuses
// (a NUL in it, nesting too deep, ...) stops the build with the same message.
bool ReadJson(const fs::path& file, lf::Json& out) {
    std::string error;
    if (!lf::JsonReader::ReadFile(file, lf::read_limits::kAssetBytes, out, error)) {
        std::cerr << "tone_gen: " << error << "\n";
        return false;
    }
    return true;
}

// The song's stem of a catalogue clip path: "audio/songs/first_steps_inst.ogg" -> "first_steps_inst".
std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

struct SongShape {
    double bpm = 120;
    double seconds = 0;
};

bool WriteSongs(const fs::path& catalogueFile, const fs::path& out) {
    lf::Json catalogue;
    if (!ReadJson(catalogueFile, catalogue)) return false;
    const fs::path assets = catalogueFile.parent_path().parent_path();
    std::map<std::string, SongShape> shapes;
    for (const auto& chartPath : catalogue.value("charts", lf::Json::array())) {
        lf::Json chart;
        if (!ReadJson(assets / chartPath.get<std::string>(), chart)) return false;
        SongShape& shape = shapes[chart.value("song", "")];
        shape.bpm = chart.value("bpm", 120.0);
        for (const auto& section : chart.value("notes", lf::Json::array()))
            for (const auto& note : section.value("sectionData", lf::Json::array()))
                shape.seconds = std::max(shape.seconds, note.value("timeStart", 0.0) + note.value("length", 0.0) / 1000.0);  // length in ms
    }
    for (const auto& song : catalogue.value("songAudio", lf::Json::array())) {
        const SongShape shape = shapes[song.value("song", "")];
        const double seconds = shape.seconds + 3.0;  // the last note, and a little after it
        const double beat = 60.0 / (shape.bpm > 0 ? shape.bpm : 120);
        std::vector<float> inst = Silence(seconds), voice = Silence(seconds);
        int n = 0;
        for (double t = 0; t < seconds; t += beat, ++n) {
            AddTone(inst, t, 0.08, n % 4 == 0 ? 220 : 165, 0.4f);
            AddTone(voice, t + beat / 2, 0.12, n % 2 == 0 ? 523 : 587, 0.25f);
        }
        if (!Write(out / "audio/songs" / (Stem(song.value("clipSong", "")) + ".wav"), inst)) return false;
        if (!Write(out / "audio/songs" / (Stem(song.value("clipVoice", "")) + ".wav"), voice)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tone_gen CATALOGUE OUTDIR\n";
        return 2;
    }
    const fs::path out = argv[2];
    if (!WriteEffects(out) || !WriteMenuMusic(out) || !WriteSongs(argv[1], out)) return 1;
    // The stamp last: once it is there, every sound is complete.
    std::ofstream(out / "audio/sounds.stamp") << "written by tone_gen\n";
    return 0;
}
