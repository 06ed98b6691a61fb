// When the next frame may start, so that frames keep to the target rate while the thread sleeps
// through the wait. With vsync on a display at the target rate, presenting has already waited
// for the display; otherwise frames are due on a steady beat and the pacer sleeps until a little
// before each, then spins the rest: never more than kMaxSpinNs, learnt from how late sleeps wake.
#pragma once
#include <cstdint>

namespace lf {

class FramePacer {
public:
    // A steady clock in nanoseconds, and a sleep on it (the real one, or a fake in tests).
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual int64_t Now() = 0;
        virtual void SleepFor(int64_t nanoseconds) = 0;
    };

    static constexpr int64_t kMaxSpinNs = 500'000;
    // What is spun beyond the usual lateness of a sleep.
    static constexpr int64_t kCushionNs = 25'000;

    explicit FramePacer(Clock& clock);

    // Whether presenting waits for the display, and the display's refresh rate (0: unknown).
    void SetDisplay(bool vsync, int refreshRate);
    // Returns when the next frame is due (at once for a target rate of 0 or less).
    void Wait(int targetFrameRate);

    // Of the last Wait: nanoseconds slept and spun.
    int64_t LastSleptNs() const { return lastSlept_; }
    int64_t LastSpunNs() const { return lastSpun_; }
    // How long before a frame is due the pacer wakes to spin.
    int64_t SpinMarginNs() const { return margin_; }

private:
    bool DisplayPaces(int targetFrameRate) const;
    void WaitUntil(int64_t due);

    Clock& clock_;
    bool vsync_ = false;
    int refreshRate_ = 0;
    int64_t last_ = 0;     // when the last Wait returned
    int64_t due_ = 0;      // when the next frame is due on the beat; 0: no beat yet
    int64_t margin_ = 200'000;
    int64_t lastSlept_ = 0;
    int64_t lastSpun_ = 0;
};

// The system's steady clock and sleep.
class SteadyPacerClock : public FramePacer::Clock {
public:
    int64_t Now() override;
    void SleepFor(int64_t nanoseconds) override;
};

}  // namespace lf
