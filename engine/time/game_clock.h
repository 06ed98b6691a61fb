// The game clock: scaled game time, real time, the time scale, the frame count and the
// target frame rate. Time is counted in whole ticks of 1/60000 s, so that the headless
// game's fixed 1/60 s frames add up exactly (30 frames are 0.5 s, not 0.49999).
#pragma once
#include <cstdint>

namespace lf {

class GameClock {
public:
    static constexpr int64_t kTicksPerSecond = 60000;
    static constexpr double kHeadlessStep = 1.0 / 60.0;

    // Starts the next frame: `realSeconds` have passed since the previous one.
    void Advance(double realSeconds);

    float Time() const { return static_cast<float>(TimeD()); }
    double TimeD() const { return static_cast<double>(scaledTicks_) / kTicksPerSecond; }
    float DeltaTime() const { return static_cast<float>(static_cast<double>(deltaTicks_) / kTicksPerSecond); }
    float RealTime() const { return static_cast<float>(RealTimeD()); }
    double RealTimeD() const { return static_cast<double>(realTicks_) / kTicksPerSecond; }
    float RealDeltaTime() const { return static_cast<float>(RealDeltaTimeD()); }
    double RealDeltaTimeD() const { return static_cast<double>(realDeltaTicks_) / kTicksPerSecond; }
    int64_t TimeTicks() const { return scaledTicks_; }
    int64_t RealTimeTicks() const { return realTicks_; }
    uint64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Frames per second the loop aims for; -1 means as fast as the platform presents.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The longest frame the game clock accepts; a longer hitch is cut to this.
    float MaxDeltaTime() const { return maxDelta_; }
    void SetMaxDeltaTime(float seconds) { maxDelta_ = seconds; }

    // The fixed step of work that counts steps rather than measured time.
    float FixedDeltaTime() const { return 0.02f; }

    static int64_t ToTicks(double seconds);

private:
    int64_t scaledTicks_ = 0;
    int64_t realTicks_ = 0;
    int64_t deltaTicks_ = 0;
    int64_t realDeltaTicks_ = 0;
    double scaledRemainder_ = 0;  // fractions of a tick carried between frames
    double realRemainder_ = 0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    float maxDelta_ = 0.25f;
};

}  // namespace lf
