#include "game/audio/audio_clip_manager.h"

const lf::AudioClip* AudioClipManager::GetAudio(TYPE_SOUND typeSound) {
    if (!dictAudioClip) {
        dictAudioClip.emplace(m_list.size());
        for (const UniAudioClip& entry : m_list) dictAudioClip->emplace(entry.m_typeSound, entry.m_audioClip);
    }
    auto found = dictAudioClip->find(typeSound);
    if (found != dictAudioClip->end()) return found->second;
    auto none = dictAudioClip->find(TYPE_SOUND::NONE);
    return none != dictAudioClip->end() ? none->second : nullptr;
}

void AudioClipManager::ResetCache() { dictAudioClip.reset(); }
