#include "engine/backend/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace lf {

namespace {

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

std::unique_ptr<AudioDevice> OpenAlDevice::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "OpenAL cannot open the default output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = "OpenAL cannot make a context on the output device (ALC error " +
                std::to_string(alcGetError(device)) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> out(new OpenAlDevice());
    out->device_ = device;
    out->context_ = context;
    if (alIsExtensionPresent("AL_SOFT_source_latency"))
        out->getSourcedv_ = reinterpret_cast<GetSourcedv>(alGetProcAddress("alGetSourcedvSOFT"));
    out->names_.reserve(16);
    return out;
}

OpenAlDevice::~OpenAlDevice() {
    for (unsigned s : sources_)
        if (s) alDeleteSources(1, &s);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

int OpenAlDevice::CreateBuffer(const AudioData& data, const std::string& name, std::string& error) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        error = "OpenAL has no buffer left for the clip " + name;
        return kNone;
    }
    const ALenum format = data.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, data.samples.data(), static_cast<ALsizei>(data.samples.size() * sizeof(int16_t)),
                 data.sampleRate);
    if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        error = "OpenAL refused the sound of the clip " + name + " (AL error " + std::to_string(e) + ")";
        return kNone;
    }
    buffers_.push_back(buffer);
    return static_cast<int>(buffers_.size()) - 1;
}

int OpenAlDevice::CreateVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return kNone;
    auto free = std::find(sources_.begin(), sources_.end(), 0u);
    if (free != sources_.end()) {
        *free = source;
        return static_cast<int>(free - sources_.begin());
    }
    sources_.push_back(source);
    return static_cast<int>(sources_.size()) - 1;
}

void OpenAlDevice::DeleteVoice(int voice) {
    const ALuint s = Source(voice);
    if (!s) return;
    alSourceStop(s);
    alDeleteSources(1, &s);
    sources_[voice] = 0;
}

void OpenAlDevice::SetBuffer(int voice, int buffer) {
    const ALuint s = Source(voice);
    if (!s) return;
    alSourceStop(s);
    alSourceRewind(s);
    const bool known = buffer >= 0 && buffer < static_cast<int>(buffers_.size());
    alSourcei(s, AL_BUFFER, known ? static_cast<ALint>(buffers_[buffer]) : 0);
}

void OpenAlDevice::SetGain(int voice, float gain) {
    if (const ALuint s = Source(voice)) alSourcef(s, AL_GAIN, gain);
}

void OpenAlDevice::SetLooping(int voice, bool looping) {
    if (const ALuint s = Source(voice)) alSourcei(s, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::SetStartOffset(int voice, double seconds) {
    // On a stopped or initial source the offset is where the next play begins.
    if (const ALuint s = Source(voice)) alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(seconds > 0 ? seconds : 0));
}

void OpenAlDevice::Play(std::span<const int> voices) {
    const auto& names = Names(voices);
    if (!names.empty()) alSourcePlayv(static_cast<ALsizei>(names.size()), names.data());
}

void OpenAlDevice::Pause(std::span<const int> voices) {
    const auto& names = Names(voices);
    if (!names.empty()) alSourcePausev(static_cast<ALsizei>(names.size()), names.data());
}

void OpenAlDevice::Stop(std::span<const int> voices) {
    const auto& names = Names(voices);
    if (!names.empty()) alSourceStopv(static_cast<ALsizei>(names.size()), names.data());
}

VoiceState OpenAlDevice::State(int voice) const {
    const ALuint s = Source(voice);
    if (!s) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    switch (state) {
        case AL_INITIAL: return VoiceState::Initial;
        case AL_PLAYING: return VoiceState::Playing;
        case AL_PAUSED: return VoiceState::Paused;
        default: return VoiceState::Stopped;
    }
}

double OpenAlDevice::Position(int voice) const {
    const ALuint s = Source(voice);
    if (!s) return 0.0;
    if (getSourcedv_) {
        // The offset the mixer has reached and how long until what it mixed is heard; a paused
        // voice is heard up to its offset once what was mixed has played out.
        double values[2] = {0, 0};
        getSourcedv_(s, AL_SEC_OFFSET_LATENCY_SOFT, values);
        return State(voice) == VoiceState::Playing ? std::max(0.0, values[0] - values[1]) : values[0];
    }
    ALfloat offset = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &offset);
    return offset;
}

unsigned OpenAlDevice::Source(int voice) const {
    return voice >= 0 && voice < static_cast<int>(sources_.size()) ? sources_[voice] : 0u;
}

const std::vector<unsigned>& OpenAlDevice::Names(std::span<const int> voices) {
    names_.clear();
    for (int v : voices)
        if (const ALuint s = Source(v)) names_.push_back(s);
    return names_;
}

}  // namespace lf
