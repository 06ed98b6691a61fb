// Where the song's steps fall in time: a bar is 16 steps (sixteenth notes) of four beats, and a
// swung style plays its off-beat eighths (or sixteenths) a little late. Every part, the sung
// notes and the charts take their times from here, so that they stay together.
#pragma once

namespace songgen {

class TimeGrid {
public:
    static constexpr int kStepsPerBar = 16;
    static constexpr int kStepsPerBeat = 4;

    // `swing8`, `swing16`: how late, in steps, the off-beat eighth and the odd sixteenths are.
    TimeGrid(double bpm, double swing8 = 0, double swing16 = 0);

    double Bpm() const { return bpm_; }
    double StepSeconds() const { return step_; }
    double BeatSeconds() const { return step_ * kStepsPerBeat; }
    double BarSeconds() const { return step_ * kStepsPerBar; }
    // The time in seconds of step `step`, counted from the start of the song.
    double At(int step) const;
    // The time of a bar's first step.
    double Bar(int bar) const { return At(bar * kStepsPerBar); }

private:
    double bpm_;
    double step_;
    double swing8_;
    double swing16_;
};

}  // namespace songgen
