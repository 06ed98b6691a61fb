// When the sound device's mixes happen on the host's clock. OpenAL Soft reports a source's
// offset together with the device clock it held at (both move once a mix, some 21 ms apart), so
// the heard position between mixes has to be carried on by the host's clock. A poll that finds
// a new value of the device clock brackets the mix that set it: after the poll before, by which
// the clock had not moved, and before this one. Over the last seconds the tightest brackets
// place the mixes on the host's clock to a fraction of a millisecond; the window slides, so that
// it follows a sound card whose clock drifts against the host's.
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
    // Host time less device time at the mixes, as best known.
    int64_t Lag() const { return lag_; }

private:
    struct Slot {
        int64_t start = 0;        // host time the slot began
        int64_t latestBefore = 0;  // the largest lower bound of the lag seen in it
        int64_t earliestSeen = 0;  // the smallest upper bound
        bool hasBefore = false;
        bool used = false;
    };
    void Recompute(int64_t hostNs);

    std::array<Slot, kSlots> slots_{};
    size_t current_ = 0;
    int64_t lag_ = 0;
    int64_t lastDevice_ = 0;
    int64_t lastHost_ = 0;
    bool known_ = false;
};

}  // namespace lf
