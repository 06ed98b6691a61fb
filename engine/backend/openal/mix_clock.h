// When the sound device's mixes happen on the host's clock. OpenAL Soft reports a source's
// offset together with the device clock it held at (both move once a mix, some 21 ms apart), so
// the heard position between mixes has to be carried on by the host's clock. A poll sees the
// device clock some time after the mix that set it; the smallest such lag over the last seconds
// belongs to the most punctual mix, the one closest to when the sound card needed it (a mixing
// thread wakes late by varying amounts; the card plays on its own steady clock). The window
// slides, so that it follows a sound card whose clock drifts against the host's.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace lf {

class MixClock {
public:
    static constexpr int64_t kWindowNs = 2'000'000'000;  // how long an observation counts
    static constexpr size_t kSlots = 32;                 // the window in slots of kWindowNs / kSlots

    // The device clock read `deviceNs` when polled at host time `hostNs`.
    void Observe(int64_t deviceNs, int64_t hostNs);
    // Whether anything has been observed yet.
    bool Known() const { return known_; }
    // The host time of the mix that left the device clock at `deviceNs`.
    int64_t HostOf(int64_t deviceNs) const { return deviceNs + lag_; }
    // Host time less device time at the most punctual mixes.
    int64_t Lag() const { return lag_; }

private:
    struct Slot {
        int64_t start = 0;  // host time the slot began
        int64_t minLag = 0;
        bool used = false;
    };

    std::array<Slot, kSlots> slots_{};
    size_t current_ = 0;
    int64_t lag_ = 0;
    bool known_ = false;
};

}  // namespace lf
