/*
 * Maps small integer handles, which are indices into sources_ and buffers_, onto OpenAL names.
 * Open readies the device and context, fetches the optional extension functions and, when the
 * device clock can be read, starts a thread that relates that clock to the host's. Position then
 * picks one of three ways to work out what is heard, by which functions were found. The thread
 * hands its result over through atomics and has to end before the device is closed.
 */
#include "engine/backend/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace lf {

namespace {

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// The poller and the position code must read this same clock, because their times are subtracted
// from each other.
int64_t HostNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// ALSA's error handler, with nothing to say.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void OpenAlDevice::QuietLibraries() {
    if (EnvSet("LANEFALL_AUDIO_DEBUG")) return;
    // OpenAL Soft reads its log level when first used.
    if (!EnvSet("ALSOFT_LOGLEVEL")) setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft opens ALSA itself; the handler set here is the one that library uses. The
    // library stays loaded for the life of the program, as it would be by OpenAL.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
    }
}

std::unique_ptr<AudioDevice> OpenAlDevice::Open(std::string& error) {
    QuietLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "OpenAL cannot open the default output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The error has to be read before the device is closed below; the context may be null
        // here, as either call can have failed.
        error = "OpenAL cannot make a context on the output device (ALC error " +
                std::to_string(alcGetError(device)) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> out(new OpenAlDevice());
    out->device_ = device;
    out->context_ = context;
    // Asked only now because alIsExtensionPresent needs a current context. A function that is not
    // found stays null, and Position chooses its way by these pointers.
    if (alIsExtensionPresent("AL_SOFT_source_latency"))
        out->getSourcedv_ = reinterpret_cast<GetSourcedv>(alGetProcAddress("alGetSourcedvSOFT"));
    if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
        out->getInteger64v_ = reinterpret_cast<GetInteger64v>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    out->refresh_ = refresh;
    out->names_.reserve(16);
    out->changes_.reserve(16);
    // The thread starts last, once device_ and the function pointer it reads are set. Its plain
    // pointer stays good when the unique_ptr is moved, since the object itself stays put.
    if (out->getInteger64v_) {
        OpenAlDevice* self = out.get();
        out->poller_ = std::thread([self] { self->PollDeviceClock(); });
    }
    return out;
}

// The order matters: the poller reads the device clock, so it is joined before anything is torn
// down; sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
// source; and the context stops being current before it is destroyed.
OpenAlDevice::~OpenAlDevice() {
    stopPoller_ = true;
    if (poller_.joinable()) poller_.join();
    for (unsigned s : sources_)
        if (s) alDeleteSources(1, &s);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

int OpenAlDevice::CreateBuffer(const AudioData& data, const std::string& name, std::string& error) {
    // Clears an error left by an earlier call, so that the checks below speak only of this clip.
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
    // A deleted voice leaves 0 in its place, which is reused first: with sources 5, 0, 7 the new
    // one becomes voice 1 and the others keep their handles. Otherwise changes_ grows along with
    // sources_, as the same handle indexes both.
    auto free = std::find(sources_.begin(), sources_.end(), 0u);
    if (free != sources_.end()) {
        *free = source;
        return static_cast<int>(free - sources_.begin());
    }
    sources_.push_back(source);
    changes_.resize(sources_.size());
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
    // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first; the
    // rewind then leaves it in the initial state. An unknown buffer index detaches the clip.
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

// Runs on poller_ until the destructor sets stopPoller_. The MixClock belongs to this thread
// alone, so it needs no lock.
void OpenAlDevice::PollDeviceClock() {
    // Every millisecond or so: a poll soon after each mix, so that the most punctual ones are
    // seen within a fraction of a millisecond.
    MixClock clock;
    while (!stopPoller_.load(std::memory_order_relaxed)) {
        int64_t deviceNs = 0;
        getInteger64v_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &deviceNs);
        clock.Observe(deviceNs, HostNowNs());
        mixLag_.store(clock.Lag(), std::memory_order_relaxed);
        // Stored after the lag with release order, so that a reader who sees true with acquire
        // also sees a measured lag.
        mixLagKnown_.store(true, std::memory_order_release);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Two mix periods: at 50 mixes a second, 0.04 s.
double OpenAlDevice::MaxCarrySeconds() const { return refresh_ > 0 ? 2.0 / refresh_ : 0.05; }

// For example, an offset of 1.000 s at device clock 5.000 s, with a lag of 100 s, puts the mix at
// host time 105.000 s; asked at 105.010 s with 0.030 s of latency, the answer is 1.000 + 0.010 -
// 0.030 = 0.980 s.
double OpenAlDevice::HeardWithClock(unsigned source) const {
    // The offset and the device clock of the same mix; the latency: how long until what that
    // mix made is heard.
    double at[2] = {0, 0};
    getSourcedv_(source, AL_SEC_OFFSET_CLOCK_SOFT, at);
    int64_t clockLatency[2] = {0, 0};
    getInteger64v_(device_, ALC_DEVICE_CLOCK_LATENCY_SOFT, 2, clockLatency);
    const int64_t now = HostNowNs();
    const int64_t mixClock = static_cast<int64_t>(at[1] * 1e9 + 0.5);
    double carried = 0;
    if (mixLagKnown_.load(std::memory_order_acquire)) {
        const int64_t mixHost = mixClock + mixLag_.load(std::memory_order_relaxed);
        carried = std::clamp(static_cast<double>(now - mixHost) * 1e-9, 0.0, MaxCarrySeconds());
    }
    // Just after a start the latency can exceed what has been mixed; the position then holds at 0
    // rather than going negative.
    return std::max(0.0, at[0] + carried - static_cast<double>(clockLatency[1]) * 1e-9);
}

double OpenAlDevice::HeardByChanges(int voice, unsigned source) const {
    double values[2] = {0, 0};
    getSourcedv_(source, AL_SEC_OFFSET_LATENCY_SOFT, values);
    const int64_t now = HostNowNs();
    Change& c = changes_[static_cast<size_t>(voice)];
    // A Change starts with offset -1, which no real offset equals, so the first look stamps the
    // present time and carries nothing. Testing for inequality also catches a jump back, as when a
    // loop wraps round.
    if (values[0] != c.offset) c = Change{values[0], now};
    const double carried = std::clamp(static_cast<double>(now - c.hostNs) * 1e-9, 0.0, MaxCarrySeconds());
    return std::max(0.0, values[0] + carried - values[1]);
}

double OpenAlDevice::Position(int voice) const {
    const ALuint s = Source(voice);
    if (!s) return 0.0;
    if (getSourcedv_) {
        // A paused voice is heard up to its offset once what was mixed has played out.
        if (State(voice) != VoiceState::Playing) {
            double values[2] = {0, 0};
            getSourcedv_(s, AL_SEC_OFFSET_LATENCY_SOFT, values);
            // Forgets the stamp: on resuming at the same offset, the time spent paused would
            // otherwise be carried on, up to the limit.
            changes_[static_cast<size_t>(voice)] = Change{};
            return values[0];
        }
        return getInteger64v_ ? HeardWithClock(s) : HeardByChanges(voice, s);
    }
    // Without the extension this is the plain offset, neither carried on between mixes nor reduced
    // by the latency.
    ALfloat offset = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &offset);
    return offset;
}

unsigned OpenAlDevice::Source(int voice) const {
    return voice >= 0 && voice < static_cast<int>(sources_.size()) ? sources_[voice] : 0u;
}

// The list lives in names_ and is overwritten by the next call, so it must be used at once.
// Deleted and unknown voices are skipped, so it may come back shorter or empty.
const std::vector<unsigned>& OpenAlDevice::Names(std::span<const int> voices) {
    names_.clear();
    for (int v : voices)
        if (const ALuint s = Source(v)) names_.push_back(s);
    return names_;
}

}  // namespace lf
