// When the next frame may start, and when a frame's picture reaches the screen. With vsync on a
// display that keeps to the target rate, presenting has already waited for the display and the
// pacer returns at once; a frame plainly too early (a driver that claims vsync and does not wait,
// a faster display) and every frame without vsync are held to a steady beat of the target rate
// by one sleep to an absolute deadline on the monotonic clock, never by spinning on the clock.
#pragma once
#include <array>
#include <cstdint>

namespace lf {

class FramePacer {
public:
    // A steady clock in nanoseconds, and a sleep until a time on it (the real one, or a fake in
    // tests).
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual int64_t Now() = 0;
        virtual void SleepUntil(int64_t deadline) = 0;
    };

    // The most a sleep is started early to make up for how late sleeps wake.
    static constexpr int64_t kMaxEarlyNs = 1'000'000;

    explicit FramePacer(Clock& clock);

    // Whether presenting waits for the display, and the display's refresh rate (0: unknown, then
    // the display's beat is learnt from the presents).
    void SetDisplay(bool vsync, int refreshRate);

    // The frame starts (its clock advances): nanoseconds since the start of the one before (the
    // first: since the pacer was made).
    int64_t FrameStarted();
    // Either side of presenting the frame's picture.
    void PresentBegins();
    void PresentReturned();
    // Returns when the next frame is due (at once for a target rate of 0 or less).
    void Wait(int targetFrameRate);

    // Nanoseconds from the current frame's start until its picture is expected on the screen:
    // when the display paces the frames, the first vblank of the learnt beat after the frame's
    // usual work; otherwise the usual time from a frame's start to the return of its present
    // (the medians of recent frames).
    int64_t PresentDelayNs() const;
    // When the last present returned (0: none yet).
    int64_t LastPresentNs() const { return lastPresent_; }

    // Of the last Wait: nanoseconds slept, and whether the display had already paced the frame.
    int64_t LastSleptNs() const { return lastSlept_; }
    bool DisplayPacedLastFrame() const { return displayPaced_; }
    // The display's period as learnt (or as its refresh rate gives it); 0 before any is known.
    int64_t DisplayPeriodNs() const;

private:
    // The median of the last samples of a measure, without allocating.
    class RecentMedian {
    public:
        void Add(int64_t value);
        int64_t Median() const;  // 0 with no sample
        bool Empty() const { return count_ == 0; }

    private:
        static constexpr int kSize = 15;
        std::array<int64_t, kSize> values_{};
        int count_ = 0;
        int next_ = 0;
    };

    bool DisplayMayPace(int targetFrameRate) const;
    // Frames the display is seen to pace before it is checked against the rate.
    static constexpr int kTrustCheckFrames = 20;
    // Sleeps from `now` until about `due`; returns when it woke.
    int64_t SleepUntil(int64_t due, int64_t now);

    Clock& clock_;
    bool vsync_ = false;
    int refreshRate_ = 0;
    int64_t last_ = 0;         // when the last Wait returned
    int64_t due_ = 0;          // when the next frame is due on the beat; 0: no beat running
    int64_t early_ = 0;        // how much before a deadline sleeps start, learnt from their waking
    int64_t lastSlept_ = 0;
    bool displayPaced_ = false;
    // Presents that return at the rate only because the frames take that long (a driver that
    // claims vsync and does not wait, a faster display of a rate not known) show as frames
    // coming faster than the rate while the display is trusted: then it is trusted no more.
    bool displayTooFast_ = false;
    int trustedFrames_ = 0;
    int64_t trustedSince_ = 0;

    int64_t frameStart_ = 0;
    int64_t lastPresent_ = 0;
    bool presentedThisFrame_ = false;
    RecentMedian work_;           // from a frame's start to its present
    RecentMedian toPresented_;    // from a frame's start to the return of its present
    RecentMedian displayPeriod_;  // between presents that the display paced, one vblank apart
};

// The system's steady clock (CLOCK_MONOTONIC) and an absolute sleep on it.
class SteadyPacerClock : public FramePacer::Clock {
public:
    int64_t Now() override;
    void SleepUntil(int64_t deadline) override;
};

}  // namespace lf
