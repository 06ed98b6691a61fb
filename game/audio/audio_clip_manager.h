// The sound library: one clip per sound effect, as authored, and a lookup cache built on the first
// lookup. A sound without an entry falls back to the clip of NONE (which may be none).
#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/assets.h"
#include "game/audio/type_sound.h"

class AudioClipManager {
public:
    struct UniAudioClip {
        const lf::AudioClip* m_audioClip = nullptr;
        TYPE_SOUND m_typeSound = TYPE_SOUND::NONE;

        const lf::AudioClip* Audioclip() const { return m_audioClip; }
        void Audioclip(const lf::AudioClip* clip) { m_audioClip = clip; }
    };

    // The library file: {"m_list": [{"m_typeSound": "TOUCH", "m_audioClip": "generated/..."}, ...]};
    // a clip may be null. An unknown sound, a sound listed twice or a clip path that names no
    // file is refused with its place.
    static bool LoadAsset(const lf::Json& data, AudioClipManager& out, lf::AssetLoad& load, std::string& error);

    const std::vector<UniAudioClip>& List() const { return m_list; }
    std::vector<UniAudioClip>& List() { return m_list; }

    // The clip of `typeSound`, else that of NONE, else none. Builds the cache on the first call;
    // when a sound is listed twice its first entry is the one played.
    // Const because the cache is not part of the library as authored (the asset store shares
    // libraries as const).
    const lf::AudioClip* GetAudio(TYPE_SOUND typeSound) const;
    // Empties the cache; the next lookup builds it again from the list.
    void ResetCache() const;
    bool HasCache() const { return dictAudioClip.has_value(); }

private:
    std::vector<UniAudioClip> m_list;
    mutable std::optional<std::unordered_map<TYPE_SOUND, const lf::AudioClip*>> dictAudioClip;
};
