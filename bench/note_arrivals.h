// When each player note of a run reaches the target line, against when the instrumental is
// heard at that note's time: both moments interpolated between frames on one time line. The
// notes are followed as the controller releases them (one a frame, in chart order), so each
// falling object is paired with its chart note. Storage is made before the run.
#pragma once
#include <cstddef>
#include <vector>

class GameplayController;
class ObjectMove;

namespace bench {

class NoteArrivals {
public:
    static constexpr float kLineY = -3.5f;

    explicit NoteArrivals(size_t frames);

    // Before a frame: where the controller stands in its chart, and its notes' heights.
    void BeforeFrame(const GameplayController& controller);
    // After it, at time `t`: the release of the frame (if any), each followed note's height,
    // and the instrumental's heard position (`heard` < 0: not playing). `shown`: when the frame
    // was shown, on the same time line (< 0: at `t`).
    void AfterFrame(const GameplayController& controller, double t, double heard, double shown = -1);

    struct Gap {
        double largest = 0;  // seconds, by size (the sign says which came first: + the note late)
        int notes = 0;       // notes measured
        int unmeasured = 0;  // notes gone before the line, or never heard
    };
    // Over the player notes that reach the line after `from`.
    Gap LargestGap(double from) const;
    int Released() const { return released_; }

    // Every player note that reached the line: its chart time, and when it crossed, by the
    // frames' times and by the times they were shown.
    struct Arrival {
        float timeStart;
        double at;
        double shownAt;
    };
    std::vector<Arrival> Arrivals() const;

private:
    struct Seen {
        const ObjectMove* note;
        float y;
        bool shown;
    };
    struct Follow {
        const ObjectMove* note = nullptr;
        float timeStart = 0;
        double lastT = 0;
        double lastShown = 0;
        float lastY = 0;
        double arrivedAt = -1;  // < 0: not (yet) at the line
        double arrivedShownAt = -1;
        bool done = false;
    };
    struct Sample {
        double t;
        double heard;
    };
    // When the heard position passed `position`, interpolated; < 0 when it did not.
    double HeardAt(double position) const;
    void Release(const GameplayController& controller, double t, double shown);

    std::vector<Seen> before_;
    std::vector<Follow> follows_;
    std::vector<Sample> heard_;
    int index_ = 0, index2_ = 0;
    bool enable_ = false;
    int released_ = 0;
};

}  // namespace bench
