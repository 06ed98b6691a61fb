/*
 * Reads the sound library from JSON and looks up clips by sound. LoadAsset checks and adds the
 * entries one at a time and stops at the first bad one, with an error that gives its place.
 * GetAudio answers from a map built out of the list, so changes made to the list after the first
 * lookup show only once ResetCache has been called.
 */
#include "game/audio/audio_clip_manager.h"

#include <optional>

#include "engine/json/json_codec.h"

namespace {

// Errors begin with the place inside the entry, and LoadAsset puts the entry's own place in front:
// "/m_typeSound: ..." for entry 3 becomes "/m_list/3/m_typeSound: ...".
bool ReadEntry(const lf::Json& in, AudioClipManager::UniAudioClip& out, lf::AssetLoad& load, std::string& error) {
    if (!in.is_object()) {
        lf::JsonExpected(error, "an object", in);
        error = ": " + error;
        return false;
    }
    if (!in.contains("m_typeSound") || !in["m_typeSound"].is_string()) {
        error = "/m_typeSound: expected the name of a sound, got " +
                (in.contains("m_typeSound") ? lf::JsonGot(in["m_typeSound"]) : std::string("nothing"));
        return false;
    }
    const std::string name = in["m_typeSound"].get<std::string>();
    const std::optional<TYPE_SOUND> type = lf::EnumFromName<TYPE_SOUND>(name);
    if (type) out.m_typeSound = *type;
    if (!type) {
        error = "/m_typeSound: no sound is named \"" + name + "\"";
        return false;
    }
    // A missing or null clip is valid and leaves m_audioClip null.
    if (!in.contains("m_audioClip") || in["m_audioClip"].is_null()) return true;
    if (!in["m_audioClip"].is_string()) {
        error = "/m_audioClip: expected an audio file path, got " + lf::JsonGot(in["m_audioClip"]);
        return false;
    }
    out.m_audioClip = load.assets.Clip(in["m_audioClip"].get<std::string>(), error);
    if (!out.m_audioClip) error = "/m_audioClip: " + error;
    return out.m_audioClip != nullptr;
}

}  // namespace

bool AudioClipManager::LoadAsset(const lf::Json& data, AudioClipManager& out, lf::AssetLoad& load,
                                 std::string& error) {
    if (!data.is_object() || !data.contains("m_list") || !data["m_list"].is_array()) {
        error = "/m_list: expected the list of sounds";
        return false;
    }
    const lf::Json& list = data["m_list"];
    for (size_t i = 0; i < list.size(); ++i) {
        UniAudioClip entry;
        if (!ReadEntry(list[i], entry, load, error)) {
            error = "/m_list/" + std::to_string(i) + error;
            return false;
        }
        // Compares with the entries accepted so far, so the later of two equal sounds is the one
        // reported. Entries added before an error stay in `out`.
        for (const UniAudioClip& earlier : out.m_list)
            if (earlier.m_typeSound == entry.m_typeSound) {
                error = "/m_list/" + std::to_string(i) + "/m_typeSound: " + list[i]["m_typeSound"].get<std::string>() +
                        " is listed twice";
                return false;
            }
        out.m_list.push_back(entry);
    }
    return true;
}

const lf::AudioClip* AudioClipManager::GetAudio(TYPE_SOUND typeSound) const {
    if (!dictAudioClip) {
        // The outer emplace creates the map with room for the list; the inner one keeps an
        // existing key, which is why the first of two equal entries wins.
        dictAudioClip.emplace(m_list.size());
        for (const UniAudioClip& entry : m_list) dictAudioClip->emplace(entry.m_typeSound, entry.m_audioClip);
    }
    auto found = dictAudioClip->find(typeSound);
    // An entry with a null clip counts as found and returns null; only a sound with no entry goes
    // on to the clip of NONE.
    if (found != dictAudioClip->end()) return found->second;
    auto none = dictAudioClip->find(TYPE_SOUND::NONE);
    return none != dictAudioClip->end() ? none->second : nullptr;
}

void AudioClipManager::ResetCache() const { dictAudioClip.reset(); }
