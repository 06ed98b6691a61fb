/*
 * Builds an assets tree on disk: asset directories copied from the source tree, then generated
 * charts and a catalogue that names them. The chart contents come from the caller's callback, and
 * the catalogue is written last, once the chart paths it lists are collected. The audio it refers
 * to is not made by Write; the caller adds both tracks afterwards, and WriteWav turns interleaved
 * floats into such a file.
 */
#include "bench/song_folder.h"

#include <sndfile.h>

#include <fstream>

namespace bench {
namespace fs = std::filesystem;

bool SongFolder::Write(const fs::path& dir, const std::string& folder, const std::string& song, const ChartOf& chart,
                       std::string& error) {
    const fs::path shipped = fs::path(LANEFALL_SOURCE_DIR) / "assets";
    std::error_code ec;
    for (const char* assets : {"scenes", "panels", "templates", "figures", "audio", "atlases"}) {
        fs::create_directories(dir / assets, ec);
        // Overwriting lets the same `dir` be filled again; without it, a file already there would
        // count as an error.
        fs::copy(shipped / assets, dir / assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + (shipped / assets).string() + ": " + ec.message();
            return false;
        }
    }
    fs::create_directories(dir / "catalogue");
    fs::create_directories(dir / "charts");
    fs::create_directories(dir / folder);
    const std::string inst = folder + "/inst.wav", voice = folder + "/voice.wav";
    lf::Json charts = lf::Json::array(), songs = lf::Json::array();
    for (const std::string& name : {std::string("Warm Up"), song}) {
        for (const char* diff : {"EASY", "NORMAL", "HARD"}) {
            // With song "Tones" in folder "tone", HARD gives charts/tone_HARD.json, while the
            // other song's file is charts/warm_up_HARD.json.
            const std::string path = "charts/" + std::string(name == song ? folder : "warm_up") + "_" + diff + ".json";
            std::ofstream(dir / path) << lf::JsonDump(chart(name, diff));
            charts.push_back(path);
        }
        songs.push_back({{"song", name}, {"avatar", 0}, {"cost", 0}, {"clipSong", inst}, {"clipVoice", voice}});
    }
    const lf::Json catalogue = {{"charts", charts}, {"songAudio", songs},
                                {"storyData", lf::Json::array({{{"name", "Warm Up"}, {"avatar", {0}}, {"lsSong", {"Warm Up"}}}})}};
    std::ofstream(dir / "catalogue" / "catalogue.json") << lf::JsonDump(catalogue);
    return true;
}

bool SongFolder::WriteWav(const fs::path& file, int rate, const std::vector<float>& stereo, std::string& error) {
    // Two floats make one frame, so an odd last sample is dropped: 5 floats give 2 frames.
    const sf_count_t frames = static_cast<sf_count_t>(stereo.size() / 2);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) {
        error = "cannot write " + file.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    // The count is in frames, not floats, and a short write is a failure; the file is closed
    // before either result is returned.
    const bool ok = sf_writef_float(f, stereo.data(), frames) == frames;
    sf_close(f);
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

}  // namespace bench
