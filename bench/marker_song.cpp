#include "bench/marker_song.h"

#include <sndfile.h>

#include <fstream>
#include <vector>

#include "engine/json/json_codec.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
constexpr double kLength = MarkerSong::kFirstClick + MarkerSong::kBeat * MarkerSong::kClicks + 2.0;

// Stereo, the clicks in one channel (0 left, 1 right), silence in the other.
bool WriteTrack(const fs::path& file, int channel, std::string& error) {
    const size_t frames = static_cast<size_t>(kLength * MarkerSong::kRate);
    std::vector<float> samples(frames * 2, 0.0f);
    for (int k = 0; k < MarkerSong::kClicks; ++k) {
        const size_t at = static_cast<size_t>((MarkerSong::kFirstClick + k * MarkerSong::kBeat) * MarkerSong::kRate + 0.5);
        for (int i = 0; i < MarkerSong::kClickSamples; ++i) samples[(at + static_cast<size_t>(i)) * 2 + static_cast<size_t>(channel)] = MarkerSong::kClickLevel;
    }
    SF_INFO info{};
    info.samplerate = MarkerSong::kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) {
        error = "cannot write " + file.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    const bool ok = sf_writef_float(f, samples.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
    sf_close(f);
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

lf::Json Chart(const std::string& song, const char* diff) {
    lf::Json data = lf::Json::array();
    for (int k = 0; k < MarkerSong::kClicks; ++k)
        data.push_back({{"timeStart", MarkerSong::kFirstClick + k * MarkerSong::kBeat}, {"pos", k % 4}, {"length", 0}});
    return {{"song", song}, {"bpm", 60.0 / MarkerSong::kBeat}, {"speed", 2.4}, {"diff", diff},
            {"notes", lf::Json::array({{{"mustHitSection", true}, {"sectionData", data}}})}};
}
}  // namespace

bool MarkerSong::Write(const fs::path& dir, std::string& error) {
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
    fs::create_directories(dir / "marker");
    if (!WriteTrack(dir / "marker" / "inst.wav", 0, error) || !WriteTrack(dir / "marker" / "voice.wav", 1, error)) return false;
    lf::Json charts = lf::Json::array(), songs = lf::Json::array();
    for (const std::string song : {"Warm Up", "Marker"}) {
        for (const char* diff : {"EASY", "NORMAL", "HARD"}) {
            const std::string path = "charts/" + std::string(song == "Marker" ? "marker_" : "warm_up_") + diff + ".json";
            std::ofstream(dir / path) << lf::JsonDump(Chart(song, diff));
            charts.push_back(path);
        }
        songs.push_back({{"song", song}, {"avatar", 0}, {"cost", 0}, {"clipSong", "marker/inst.wav"}, {"clipVoice", "marker/voice.wav"}});
    }
    const lf::Json catalogue = {{"charts", charts}, {"songAudio", songs},
                                {"storyData", lf::Json::array({{{"name", "Warm Up"}, {"avatar", {0}}, {"lsSong", {"Warm Up"}}}})}};
    std::ofstream(dir / "catalogue" / "catalogue.json") << lf::JsonDump(catalogue);
    return true;
}

}  // namespace bench
