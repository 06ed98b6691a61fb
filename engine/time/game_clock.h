// The game clock: scaled game time, real time, play time, the time scale, the frame count and
// the target frame rate. Time is counted in whole ticks of 1/60000 s, so that the headless
// game's fixed 1/60 s frames add up exactly (30 frames are 0.5 s, not 0.49999).
// Play time is game time that stands still while play is paused (the pause menu): what waits on
// it (the win after a song, a continue's second, the tracks' start) holds with the pause.
#pragma once
#include <cstdint>

namespace lf {

// The time lines that tasks, delayed calls and tweens can wait on.
enum class TimeLine : uint8_t {
    Game,  // scaled game time
    Real,  // real time, whatever the time scale
    Play,  // game time that stops while play is paused
};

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
    double PlayTimeD() const { return static_cast<double>(playTicks_) / kTicksPerSecond; }
    float PlayDeltaTime() const { return static_cast<float>(PlayDeltaTimeD()); }
    double PlayDeltaTimeD() const { return static_cast<double>(playDeltaTicks_) / kTicksPerSecond; }
    int64_t PlayTimeTicks() const { return playTicks_; }
    // The ticks of a time line, and its advance in this frame.
    int64_t Ticks(TimeLine line) const;
    int64_t DeltaTicks(TimeLine line) const;

    // Whether play time stands still. Set through the play clock (the one place where play is
    // paused and resumed); it takes effect from the next frame's advance.
    bool PlayPaused() const { return playPaused_; }
    void SetPlayPaused(bool paused) { playPaused_ = paused; }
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
    int64_t playTicks_ = 0;
    int64_t playDeltaTicks_ = 0;
    bool playPaused_ = false;
    double scaledRemainder_ = 0;  // fractions of a tick carried between frames
    double realRemainder_ = 0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    float maxDelta_ = 0.25f;
};

}  // namespace lf
