// The sound library: one clip per sound effect, as authored, and a lookup cache built on the first
// lookup. A sound without an entry falls back to the clip of NONE (which may be none).
#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/type_sound.h"

class AudioClipManager {
public:
    struct UniAudioClip {
        const lf::AudioClip* m_audioClip = nullptr;
        TYPE_SOUND m_typeSound = TYPE_SOUND::NONE;

        const lf::AudioClip* Audioclip() const { return m_audioClip; }
        void Audioclip(const lf::AudioClip* clip) { m_audioClip = clip; }
    };

    const std::vector<UniAudioClip>& List() const { return m_list; }
    std::vector<UniAudioClip>& List() { return m_list; }

    // The clip of `typeSound`, else that of NONE, else none. Builds the cache on the first call;
    // when a sound is listed twice its first entry is the one played.
    const lf::AudioClip* GetAudio(TYPE_SOUND typeSound);
    // Empties the cache; the next lookup builds it again from the list.
    void ResetCache();
    bool HasCache() const { return dictAudioClip.has_value(); }

private:
    std::vector<UniAudioClip> m_list;
    std::optional<std::unordered_map<TYPE_SOUND, const lf::AudioClip*>> dictAudioClip;
};
