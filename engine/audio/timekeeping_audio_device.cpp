/*
 * Simulates sound playback with bookkeeping alone: a buffer is a name and a length, and a voice is
 * a small state machine whose playback moves forward only when Advance or Jump hands it seconds.
 * Ids are indices into buffers_ and voices_, which only grow, so an id never comes to mean
 * something else. Voice lookups go through Find, which makes calls on unknown or deleted voices
 * harmless. Calls that change a voice or buffer are still logged through Record in that case;
 * queries, Advance and Jump are not logged.
 */
#include "engine/audio/timekeeping_audio_device.h"

#include <cmath>

namespace lf {

int TimeKeepingAudioDevice::CreateBuffer(const AudioData& data, const std::string& name, std::string& /*error*/) {
    buffers_.push_back({name, data.Seconds()});
    const int id = static_cast<int>(buffers_.size()) - 1;
    // The explicit empty span selects the overload that names no voice, so the new id lands in the
    // call's buffer field.
    Record("buffer", std::span<const int>(), id, data.Seconds());
    return id;
}

int TimeKeepingAudioDevice::CreateVoice() {
    voices_.push_back(Voice{true});
    const int id = static_cast<int>(voices_.size()) - 1;
    Record("voice", id);
    return id;
}

void TimeKeepingAudioDevice::DeleteVoice(int voice) {
    // The reset clears `live`, so Find rejects this id from now on; the slot is not reused.
    if (Voice* v = Find(voice)) *v = Voice{};
    Record("delete", voice);
}

void TimeKeepingAudioDevice::SetBuffer(int voice, int buffer) {
    Voice* v = Find(voice);
    const bool known = buffer >= 0 && buffer < static_cast<int>(buffers_.size());
    Record("setBuffer", voice, known ? buffer : kNone);
    if (!v) return;
    // An unknown buffer detaches the current one. Gain, looping and a pending start offset survive
    // the change.
    v->buffer = known ? buffer : kNone;
    v->state = VoiceState::Initial;
    v->position = 0;
}

void TimeKeepingAudioDevice::SetGain(int voice, float gain) {
    Record("gain", voice, kNone, gain);
    if (Voice* v = Find(voice)) v->gain = gain;
}

void TimeKeepingAudioDevice::SetLooping(int voice, bool looping) {
    Record("loop", voice, kNone, looping ? 1.0 : 0.0);
    if (Voice* v = Find(voice)) v->looping = looping;
}

void TimeKeepingAudioDevice::SetStartOffset(int voice, double seconds) {
    Record("offset", voice, kNone, seconds);
    if (Voice* v = Find(voice)) v->startOffset = seconds > 0 ? seconds : 0;
}

void TimeKeepingAudioDevice::Play(std::span<const int> voices) {
    Record("play", voices);
    for (int id : voices) {
        Voice* v = Find(id);
        if (!v) continue;
        // Keeping empty buffers out of Playing also protects Move, whose fmod needs a length above
        // 0.
        if (v->buffer == kNone || buffers_[v->buffer].seconds <= 0) {
            v->state = VoiceState::Stopped;  // nothing to play: over at once
            v->position = 0;
            continue;
        }
        // Only a paused voice resumes where it was; one already playing restarts. The offset
        // serves one Play and is dropped even on a resume.
        if (v->state != VoiceState::Paused) v->position = v->startOffset;
        v->startOffset = 0;
        v->state = VoiceState::Playing;
        // Handles an offset at or past the end, after Playing is set because Move may stop the
        // voice. With a 2 s buffer and offset 5, a looping voice starts at 1 and any other stops
        // at 0.
        if (v->position >= buffers_[v->buffer].seconds) Move(*v, 0);
    }
}

void TimeKeepingAudioDevice::Pause(std::span<const int> voices) {
    Record("pause", voices);
    for (int id : voices)
        if (Voice* v = Find(id); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void TimeKeepingAudioDevice::Stop(std::span<const int> voices) {
    Record("stop", voices);
    for (int id : voices) {
        if (Voice* v = Find(id)) {
            v->state = VoiceState::Stopped;
            v->position = 0;
        }
    }
}

VoiceState TimeKeepingAudioDevice::State(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

double TimeKeepingAudioDevice::Position(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

void TimeKeepingAudioDevice::Advance(double realSeconds) {
    if (realSeconds <= 0) return;
    for (Voice& v : voices_)
        if (v.live && v.state == VoiceState::Playing) Move(v, realSeconds);
}

void TimeKeepingAudioDevice::Jump(double seconds) { Advance(seconds); }

// Needs a voice with a buffer of positive length, which Play ensures. Large steps may span several
// loops: length 2, position 1.5 plus 5 gives 6.5, which wraps to 0.5.
void TimeKeepingAudioDevice::Move(Voice& v, double seconds) {
    const double length = buffers_[v.buffer].seconds;
    v.position += seconds;
    if (v.position < length) return;
    if (v.looping) {
        v.position = std::fmod(v.position, length);
    } else {
        v.state = VoiceState::Stopped;
        v.position = 0;
    }
}

std::vector<VoiceView> TimeKeepingAudioDevice::Voices() const {
    std::vector<VoiceView> out;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        // Deleted slots are skipped, so an entry's place in the result may differ from its voice
        // id.
        if (v.live) out.push_back({static_cast<int>(i), ClipOf(static_cast<int>(i)), v.state, v.position});
    }
    return out;
}

float TimeKeepingAudioDevice::Gain(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}

std::string TimeKeepingAudioDevice::ClipOf(int voice) const {
    const Voice* v = Find(voice);
    return v && v->buffer != kNone ? buffers_[v->buffer].name : "";
}

// The pointer goes into voices_, so a later CreateVoice may invalidate it.
TimeKeepingAudioDevice::Voice* TimeKeepingAudioDevice::Find(int voice) {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].live ? &voices_[voice] : nullptr;
}

const TimeKeepingAudioDevice::Voice* TimeKeepingAudioDevice::Find(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].live ? &voices_[voice] : nullptr;
}

std::string TimeKeepingAudioDevice::BufferName(int buffer) const {
    return buffer >= 0 && buffer < static_cast<int>(buffers_.size()) ? buffers_[buffer].name : "";
}

void TimeKeepingAudioDevice::Record(const char* op, std::span<const int> voices, int buffer, double value) {
    ++callCount_;
    if (calls_.capacity() < kMaxCalls) calls_.reserve(kMaxCalls);
    // Dropping half at once makes the shift rare: at 10000 calls the oldest 5000 go, and the
    // reserved storage is never outgrown.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    AudioCall& c = calls_.emplace_back();
    // Only the pointer is kept, so `op` must outlive the log, as string literals do.
    c.op = op;
    c.voiceCount = static_cast<int>(voices.size());
    for (size_t i = 0; i < voices.size() && i < c.voices.size(); ++i) c.voices[i] = voices[i];
    c.buffer = buffer;
    c.value = value;
}

}  // namespace lf
