#include "bench/tone_song.h"

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/json/json_codec.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
constexpr double kLength = ToneSong::kBurstAt + ToneSong::kBurstSeconds + 3.0;
constexpr int kNotes = 4;
constexpr double kFirstNote = 1.5;  // after the bursts

// Stereo, the same burst in both channels.
bool WriteTrack(const fs::path& file, double hz, std::string& error) {
    const long frames = static_cast<long>(kLength * ToneSong::kRate);
    std::vector<float> mono(static_cast<size_t>(frames));
    ToneSong::Burst(hz, mono.data(), frames);
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < mono.size(); ++i) samples[2 * i] = samples[2 * i + 1] = mono[i];
    SF_INFO info{};
    info.samplerate = ToneSong::kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) {
        error = "cannot write " + file.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    const bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

lf::Json Chart(const std::string& song, const char* diff) {
    lf::Json data = lf::Json::array();
    for (int k = 0; k < kNotes; ++k) data.push_back({{"timeStart", kFirstNote + 0.5 * k}, {"pos", k % 4}, {"length", 0}});
    return {{"song", song}, {"bpm", 120.0}, {"speed", 2.4}, {"diff", diff},
            {"notes", lf::Json::array({{{"mustHitSection", true}, {"sectionData", data}}})}};
}
}  // namespace

void ToneSong::Burst(double hz, float* out, long frames) {
    const long from = std::lround(kBurstAt * kRate), to = from + std::lround(kBurstSeconds * kRate);
    for (long i = 0; i < frames; ++i)
        out[i] = i >= from && i < to ? kLevel * static_cast<float>(std::sin(2 * std::numbers::pi * hz * (i - from) / kRate)) : 0.0f;
}

bool ToneSong::Write(const fs::path& dir, std::string& error) {
    const fs::path shipped = fs::path(LANEFALL_SOURCE_DIR) / "assets";
    std::error_code ec;
    for (const char* folder : {"scenes", "panels", "templates", "figures", "audio", "atlases"}) {
        fs::create_directories(dir / folder, ec);
        fs::copy(shipped / folder, dir / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + (shipped / folder).string() + ": " + ec.message();
            return false;
        }
    }
    fs::create_directories(dir / "catalogue");
    fs::create_directories(dir / "charts");
    fs::create_directories(dir / "tone");
    if (!WriteTrack(dir / "tone" / "inst.wav", kInstrumentalHz, error) || !WriteTrack(dir / "tone" / "voice.wav", kVocalHz, error))
        return false;
    lf::Json charts = lf::Json::array(), songs = lf::Json::array();
    for (const std::string song : {"Warm Up", "Tones"}) {
        for (const char* diff : {"EASY", "NORMAL", "HARD"}) {
            const std::string path = "charts/" + std::string(song == "Tones" ? "tones_" : "warm_up_") + diff + ".json";
            std::ofstream(dir / path) << lf::JsonDump(Chart(song, diff));
            charts.push_back(path);
        }
        songs.push_back({{"song", song}, {"avatar", 0}, {"cost", 0}, {"clipSong", "tone/inst.wav"}, {"clipVoice", "tone/voice.wav"}});
    }
    const lf::Json catalogue = {{"charts", charts}, {"songAudio", songs},
                                {"storyData", lf::Json::array({{{"name", "Warm Up"}, {"avatar", {0}}, {"lsSong", {"Warm Up"}}}})}};
    std::ofstream(dir / "catalogue" / "catalogue.json") << lf::JsonDump(catalogue);
    return true;
}

}  // namespace bench
