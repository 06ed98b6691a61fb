/*
 * Finds charts and clips by song name, and fills a catalogue from its JSON asset. LoadAsset first
 * checks that the three lists exist, then reads charts, clips and story entries in turn, each in
 * the order listed. The first failure ends the load with an error that starts with the place or
 * file it came from. Both lookups scan their list from the front and return a pointer into it, or
 * null.
 */
#include "game/core/songs_manager.h"

// The first match wins if a name and difficulty occur twice. The pointer holds only while songData
// is not changed.
const Song* SongsManager::GetSongData(std::string_view name, Difficult diff) const {
    for (const auto& s : songData) {
        if (s.song == name && s.diff == diff) return &s;
    }
    return nullptr;
}

const SongClip* SongsManager::GetSongClip(std::string_view name) const {
    for (const auto& c : songAudio) {
        if (c.song == name) return &c;
    }
    return nullptr;
}

namespace {

// A clip is optional: a missing or null key succeeds with `out` null. A null `out` is a failure
// only when a path was given, so callers must go by the returned value.
bool ReadClip(const lf::Json& entry, const char* key, const lf::AudioClip*& out, lf::AssetLoad& load,
              std::string& error) {
    if (!entry.contains(key) || entry[key].is_null()) {
        out = nullptr;
        return true;
    }
    if (!entry[key].is_string()) {
        error = "/" + std::string(key) + ": expected an audio file path, got " + lf::JsonGot(entry[key]);
        return false;
    }
    out = load.assets.Clip(entry[key].get<std::string>(), error);
    // The loader has written its reason into `error` by now; the key is put in front of it.
    if (!out) error = "/" + std::string(key) + ": " + error;
    return out != nullptr;
}

bool ReadSongClip(const lf::Json& entry, SongClip& clip, lf::AssetLoad& load, std::string& error) {
    if (!entry.is_object()) return lf::JsonExpected(error, "an object", entry);
    // Takes the plain fields through the field reader; the clips are read apart, since they need
    // the asset loader.
    struct Plain {
        std::string song;
        int32_t avatar = 0;
        int32_t cost = 0;
        std::string clipSong, clipVoice;
        static void Fields(lf::FieldsOf<Plain>& f) {
            f("song", &Plain::song, lf::kRequired);
            f("avatar", &Plain::avatar, lf::kRequired);
            f("cost", &Plain::cost, lf::kRequired);
        }
    } plain;
    if (!lf::FromJson(entry, plain, error)) return false;
    clip.song = plain.song;
    clip.avatar = plain.avatar;
    clip.cost = plain.cost;
    // Stops at the first clip that fails, so its error is not overwritten by the second.
    return ReadClip(entry, "clipSong", clip.clipSong, load, error) &&
           ReadClip(entry, "clipVoice", clip.clipVoice, load, error);
}

}  // namespace

bool SongsManager::LoadAsset(const lf::Json& data, SongsManager& out, lf::AssetLoad& load, std::string& error) {
    if (!data.is_object()) return lf::JsonExpected(error, "an object", data);
    // Checked before anything is read, so the loops below can index the lists freely.
    for (const char* key : {"charts", "songAudio", "storyData"}) {
        if (!data.contains(key) || !data[key].is_array()) {
            error = data.contains(key) ? "/" + std::string(key) + ": expected a list, got " + lf::JsonGot(data[key])
                                       : "missing \"" + std::string(key) + "\" (a list)";
            return false;
        }
    }
    auto at = [](const char* list, size_t i) { return "/" + std::string(list) + "/" + std::to_string(i); };
    for (size_t i = 0; i < data["charts"].size(); ++i) {
        const lf::Json& file = data["charts"][i];
        if (!file.is_string()) {
            error = at("charts", i) + ": expected a chart file path, got " + lf::JsonGot(file);
            return false;
        }
        lf::Json chart;
        if (!load.assets.ReadJson(file.get<std::string>(), chart, error)) {
            error = at("charts", i) + ": " + error;
            return false;
        }
        Song song;
        if (!lf::FromJson(chart, song, error)) {
            // A fault inside a chart is reported under the chart's own path, whereas one in
            // reaching the file is reported under its place in the list, such as "/charts/3".
            error = file.get<std::string>() + ": " + error;
            return false;
        }
        // Entries are added as they are read, so after a false return `out` may hold those before
        // the failing one.
        out.songData.push_back(std::move(song));
    }
    for (size_t i = 0; i < data["songAudio"].size(); ++i) {
        SongClip clip;
        if (!ReadSongClip(data["songAudio"][i], clip, load, error)) {
            error = lf::JsonErrorUnder(at("songAudio", i), error);
            return false;
        }
        // The order must stay that of the asset: Free play's song number is an index into this
        // list.
        out.songAudio.push_back(clip);
    }
    for (size_t i = 0; i < data["storyData"].size(); ++i) {
        StoryData story;
        if (!lf::FromJson(data["storyData"][i], story, error)) {
            error = lf::JsonErrorUnder(at("storyData", i), error);
            return false;
        }
        out.storyData.push_back(std::move(story));
    }
    return true;
}
