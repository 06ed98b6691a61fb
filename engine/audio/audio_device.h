// What a sound back-end gives the audio system: buffers of decoded sound, voices that play
// them, and starting or pausing several voices in one call, so that they begin (or stop) in the
// same mix, sample-aligned. Voices behave as OpenAL sources do: playing a paused voice resumes
// it, playing a playing one restarts it, stopping one rewinds it, and one that reaches the end
// of its buffer without looping stops.
#pragma once
#include <span>
#include <string>

#include "engine/audio/audio_data.h"

namespace lf {

enum class VoiceState { Initial, Playing, Paused, Stopped };

const char* VoiceStateName(VoiceState state);  // "initial", "playing", "paused", "stopped"

class AudioDevice {
public:
    static constexpr int kNone = -1;

    virtual ~AudioDevice() = default;

    // The buffer's id, or kNone with `error` when the device cannot hold it. `name` is the clip's.
    virtual int CreateBuffer(const AudioData& data, const std::string& name, std::string& error) = 0;
    // A new voice's id, or kNone when the device has no more.
    virtual int CreateVoice() = 0;
    virtual void DeleteVoice(int voice) = 0;

    // Stops the voice and gives it `buffer` (kNone: nothing) from its start.
    virtual void SetBuffer(int voice, int buffer) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetLooping(int voice, bool looping) = 0;

    // Where the voice's next start from the beginning begins, in seconds into its buffer (a voice
    // started late by a frame starts that much in, so that it is heard on its schedule).
    virtual void SetStartOffset(int voice, double seconds) = 0;
    virtual void Play(std::span<const int> voices) = 0;
    virtual void Pause(std::span<const int> voices) = 0;
    virtual void Stop(std::span<const int> voices) = 0;

    virtual VoiceState State(int voice) const = 0;
    // Where the voice is in its buffer, in seconds: the position being heard, where the device
    // can tell its output latency.
    virtual double Position(int voice) const = 0;

    // Once a frame, with the real time since the previous one (a device of its own clock ignores it).
    virtual void Advance(double /*realSeconds*/) {}
};

}  // namespace lf
