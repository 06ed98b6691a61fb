/*
 * Times when the player's falling notes cross the line and compares that with when their moment in
 * the song was heard. BeforeFrame must run just before the game's frame and AfterFrame just after
 * it, because a release is recognised by the difference between the two states. AfterFrame moves
 * the followed notes on, looks for a release and samples the heard position. LargestGap and
 * Arrivals read the collected data afterwards.
 */
#include "bench/note_arrivals.h"

#include <cmath>

#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/object_move.h"

namespace bench {

NoteArrivals::NoteArrivals(size_t frames) {
    before_.reserve(256);
    follows_.reserve(2048);
    heard_.reserve(frames);
}

// Keeps the controller's cursor and the height and visibility of its notes, which the frame is
// about to change.
void NoteArrivals::BeforeFrame(const GameplayController& controller) {
    index_ = controller.index;
    index2_ = controller.index2;
    enable_ = controller.enable;
    before_.clear();
    for (const lf::Ref<ObjectMove>& ref : controller.lsObjectMove) {
        const ObjectMove* note = ref.Get();
        if (note) before_.push_back({note, note->GetTransform().Position().y, note->Object().ActiveSelf()});
    }
}

void NoteArrivals::Release(const GameplayController& controller, double t, double shown) {
    // The frame released the note the controller stood at (an empty section is passed over
    // without one).
    if (!enable_ || index_ < 0 || static_cast<size_t>(index_) >= controller.song.notes.size()) return;
    const Notes& section = controller.song.notes[static_cast<size_t>(index_)];
    if (static_cast<size_t>(index2_) >= section.sectionData.size()) return;
    // An unmoved cursor means that nothing was released.
    if (controller.index == index_ && controller.index2 == index2_) return;
    ++released_;
    // The released object: one shown now that was not, or one taken again in this frame (it
    // went back up). Only the player's notes are followed.
    const ObjectMove* fresh = nullptr;
    // Notes fall, so one that rose by more than 0.001 within the frame has been reused. If several
    // qualify, the highest is taken, as the one just put at the top.
    for (const lf::Ref<ObjectMove>& ref : controller.lsObjectMove) {
        const ObjectMove* note = ref.Get();
        if (!note || !note->Object().ActiveSelf()) continue;
        const float y = note->GetTransform().Position().y;
        bool isNew = true;
        for (const Seen& s : before_) {
            if (s.note == note) isNew = !s.shown || y > s.y + 1e-3f;
        }
        if (isNew && (!fresh || y > fresh->GetTransform().Position().y)) fresh = note;
    }
    if (!fresh || !section.mustHitSection) return;
    Follow f;
    f.note = fresh;
    // Uses the cursor from before the frame, since the controller's own has already moved past
    // this note.
    f.timeStart = section.sectionData[static_cast<size_t>(index2_)].timeStart;
    f.lastT = t;
    f.lastShown = shown;
    f.lastY = fresh->GetTransform().Position().y;
    follows_.push_back(f);
}

void NoteArrivals::AfterFrame(const GameplayController& controller, double t, double heard, double shown) {
    // A negative time means that none was given, so the frame's own time stands in.
    if (shown < 0) shown = t;
    // Follows first: a note released this frame starts being followed from where it is now.
    for (Follow& f : follows_) {
        if (f.done) continue;
        const lf::GameObject& object = f.note->Object();
        const float y = f.note->GetTransform().Position().y;
        if (!object.ActiveSelf() || y > f.lastY + 1e-3f) {  // gone back to the pool, or taken again
            f.done = true;
            continue;
        }
        if (f.lastY >= kLineY && y < kLineY) {
            // Takes the fall as even within the frame: 0.3 above the line before and 0.1 below it
            // now gives 0.75, so a frame from 10.000 to 10.016 s puts the arrival at 10.012 s.
            const double share = static_cast<double>((f.lastY - kLineY) / (f.lastY - y));
            f.arrivedAt = f.lastT + (t - f.lastT) * share;
            f.arrivedShownAt = f.lastShown + (shown - f.lastShown) * share;
            f.done = true;
            continue;
        }
        f.lastT = t;
        f.lastShown = shown;
        f.lastY = y;
    }
    Release(controller, t, shown);
    // Stops at the reserved room, so that sampling allocates nothing during play; a negative
    // position is not sampled.
    if (heard >= 0 && heard_.size() < heard_.capacity()) heard_.push_back({t, heard});
}

double NoteArrivals::HeardAt(double position) const {
    // Finds the first pair of samples around the position. The half-open test passes over pairs
    // with equal positions, which also keeps the divisor above zero. With 1.99 heard at 5.000 s
    // and 2.01 at 5.016 s, position 2.00 gives 5.008 s.
    for (size_t i = 1; i < heard_.size(); ++i) {
        const Sample& a = heard_[i - 1];
        const Sample& b = heard_[i];
        if (a.heard <= position && position < b.heard)
            return a.t + (b.t - a.t) * (position - a.heard) / (b.heard - a.heard);
    }
    return -1;
}

NoteArrivals::Gap NoteArrivals::LargestGap(double from) const {
    Gap gap;
    for (const Follow& f : follows_) {
        if (f.arrivedAt >= 0 && f.arrivedAt < from) continue;
        const double heardAt = HeardAt(f.timeStart);
        if (f.arrivedAt < 0 || heardAt < 0) {
            // A note still falling when the run ended is left out rather than counted as
            // unmeasured.
            if (f.done) ++gap.unmeasured;
            continue;
        }
        const double d = f.arrivedAt - heardAt;
        ++gap.notes;
        // Compares sizes but keeps the sign: -0.020 (crossed before it was heard) outranks 0.012.
        if (std::fabs(d) > std::fabs(gap.largest)) gap.largest = d;
    }
    return gap;
}

std::vector<NoteArrivals::Arrival> NoteArrivals::Arrivals() const {
    std::vector<Arrival> out;
    for (const Follow& f : follows_)
        if (f.arrivedAt >= 0) out.push_back({f.timeStart, f.arrivedAt, f.arrivedShownAt});
    return out;
}

}  // namespace bench
