/*
 * Writes a run as the text of a driver script: a JSON array that starts with a seed step and goes
 * on with frames, events and other steps. Begin comes first, then the Add methods in the order
 * things happened, and Finish closes the array. Equal frames are only counted at first, and
 * FlushRun writes them before anything else may follow. Each Add takes a Mark and lets Fits undo
 * its work when the text would outgrow its limit, so a refused addition leaves the recording as it
 * was.
 */
#include "engine/app/recording_text.h"

#include <charconv>

namespace lf {
namespace {

// What a run of frames not yet written and the closing of the text may take.
constexpr size_t kSlack = 256;

// Null means the event has no place in a script; AddEvents passes over it.
const char* EventName(PlatformEvent::Kind kind) {
    using Kind = PlatformEvent::Kind;
    switch (kind) {
        case Kind::PointerDown: return "down";
        case Kind::PointerMove: return "move";
        case Kind::PointerUp: return "up";
        case Kind::Back: return "back";
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Quit: return nullptr;
    }
    return nullptr;
}

}  // namespace

// Reserving the whole limit up front keeps appends within it from reallocating in the middle of a
// frame.
RecordingText::RecordingText(size_t limit, size_t tailRoom) : limit_(limit), tailRoom_(tailRoom) {
    text_.reserve(limit_);
}

void RecordingText::Begin(uint64_t seed) {
    text_.clear();
    listOpen_ = false;
    runCount_ = 0;
    frames_ = 0;
    Append("[{\"seed\": ");
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, seed);
    text_.append(digits, end);
    Append("}");
}

// With a limit of 1000, a tail room of 200 and 400 bytes of text, 856 are spoken for and 144 are
// left. The comparison comes first because the unsigned subtraction would wrap.
size_t RecordingText::Room() const {
    const size_t used = text_.size() + kSlack + tailRoom_;
    return used >= limit_ ? 0 : limit_ - used;
}

RecordingText::Mark RecordingText::Here() const { return {text_.size(), listOpen_, runCount_, runSeconds_, runAdvance_}; }

// Text only grows between Here and this call, so cutting it back to the mark's size restores it
// exactly, even a list's closing bracket written since. The run's fields go back with it, or its
// frames would be lost or written twice.
bool RecordingText::Fits(const Mark& mark) {
    if (text_.size() + kSlack + tailRoom_ <= limit_) return true;
    text_.resize(mark.size);
    listOpen_ = mark.listOpen;
    runCount_ = mark.runCount;
    runSeconds_ = mark.runSeconds;
    runAdvance_ = mark.runAdvance;
    return false;
}

// Starts with a comma, so it relies on Begin having written the seed step before it.
void RecordingText::NewStep() {
    if (listOpen_) Append("]}");
    listOpen_ = false;
    Append(",\n");
}

// Neighbouring short runs share one open list. A frame of 0.016 and then one of 0.02 with a song
// advance of 0.5 give {"frames": [0.016, [0.02, 0.5], left open for more.
void RecordingText::ListEntry(double seconds, const double* songAdvance) {
    if (listOpen_) {
        Append(", ");
    } else {
        NewStep();
        Append("{\"frames\": [");
        listOpen_ = true;
    }
    if (!songAdvance) {
        Number(seconds);
        return;
    }
    Append("[");
    Number(seconds);
    Append(", ");
    Number(*songAdvance);
    Append("]");
}

// A run of at least kRunSteps frames becomes one step with a count; a shorter one goes into the
// list frame by frame. With no run held it writes nothing.
void RecordingText::FlushRun() {
    const double* advance = runAdvance_ ? &*runAdvance_ : nullptr;
    if (runCount_ >= kRunSteps) {
        NewStep();
        Append("{\"frames\": ");
        Number(static_cast<int64_t>(runCount_));
        Append(", \"dt\": ");
        Number(runSeconds_);
        if (advance) {
            Append(", \"song\": ");
            Number(*advance);
        }
        Append("}");
    } else {
        for (int i = 0; i < runCount_; ++i) ListEntry(runSeconds_, advance);
    }
    runCount_ = 0;
}

bool RecordingText::AddFrame(double seconds, std::optional<double> songAdvance) {
    const Mark mark = Here();
    // Compared exactly, since a replay must give back the same lengths. A missing song advance
    // differs from any number, even one equal to the frame's play time.
    if (runCount_ > 0 && seconds == runSeconds_ && songAdvance == runAdvance_) {
        ++runCount_;
    } else {
        FlushRun();
        runCount_ = 1;
        runSeconds_ = seconds;
        runAdvance_ = songAdvance;
    }
    if (!Fits(mark)) return false;
    ++frames_;
    return true;
}

bool RecordingText::AddEvents(std::span<const PlatformEvent> events) {
    const Mark mark = Here();
    bool any = false;
    for (const PlatformEvent& e : events) {
        const char* name = EventName(e.kind);
        if (!name) continue;
        if (!any) {
            // The held frames came before these events, so they are written first. This waits for
            // the first event that has a name: a frame with only a Quit leaves the run unbroken.
            FlushRun();
            NewStep();
            Append("{\"events\": [");
        } else {
            Append(", ");
        }
        any = true;
        Append("[\"");
        Append(name);
        Append("\"");
        if (e.kind == PlatformEvent::Kind::PointerDown || e.kind == PlatformEvent::Kind::PointerMove ||
            e.kind == PlatformEvent::Kind::PointerUp) {
            Append(", ");
            Number(e.pointer);
            Append(", ");
            Number(e.position.x);
            Append(", ");
            Number(e.position.y);
        }
        Append("]");
    }
    if (!any) return true;
    Append("]}");
    return Fits(mark);
}

bool RecordingText::AddStep(const Json& step) {
    const Mark mark = Here();
    FlushRun();
    NewStep();
    Append(JsonDump(step));
    return Fits(mark);
}

bool RecordingText::Finish(const Json* last) {
    FlushRun();
    if (listOpen_) Append("]}");
    listOpen_ = false;
    bool fitted = true;
    if (last) {
        // The tail's room is for this step; past the limit, it is left out.
        const std::string step = JsonDump(*last);
        // The 4 is for the ",\n" before the step and the "]\n" after it. With a limit of 100 and
        // 80 bytes of text, a step of 16 still fits and one of 17 does not. The array is closed
        // either way.
        fitted = text_.size() + step.size() + 4 <= limit_;
        if (fitted) {
            Append(",\n");
            Append(step);
        }
    }
    Append("]\n");
    return fitted;
}

// to_chars gives the shortest digits that read back as the same double, whatever the locale.
void RecordingText::Number(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, end);
}

void RecordingText::Number(float value) {
    // The shortest text that reads back as the same float, through the double it is read as;
    // else the double's own.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double back = 0;
    std::from_chars(buffer, end, back);
    // Rounding the decimal to a double and then to a float can miss the float it came from. The
    // double's own digits avoid that, since every float is exactly a double.
    if (static_cast<float>(back) != value) end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
    text_.append(buffer, end);
}

void RecordingText::Number(int64_t value) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, end);
}

}  // namespace lf
