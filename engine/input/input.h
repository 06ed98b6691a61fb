// The primary touch of this frame: went down, held, went up, and where it is (screen
// pixels, origin top-left). Mouse and finger events feed it alike. And whether the back key
// was pressed this frame.
#pragma once
#include <vector>

#include "engine/backend/backend.h"
#include "engine/math/vec.h"

namespace lf {

class Input {
public:
    // Frame step 1: this frame's events become the touch state.
    void BeginFrame(const std::vector<PlatformEvent>& events);

    bool TouchDown() const { return down_; }
    bool TouchHeld() const { return held_; }
    bool TouchUp() const { return up_; }
    Vec2 TouchPosition() const { return position_; }
    // The back key (Escape on the desktop, the system's back on a phone) went down this frame.
    bool BackPressed() const { return back_; }

private:
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    bool back_ = false;
    Vec2 position_;
};

}  // namespace lf
