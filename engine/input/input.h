// The primary touch of this frame: went down, held, went up, and where it is (screen
// pixels, origin top-left). The primary touch is the first pointer down while none is held
// (the mouse, or the first finger); it alone is followed until it goes up, so a second finger
// neither moves it nor ends it (that finger is the UI's, see UISystem). And whether the back key,
// the fullscreen key or any other key was pressed this frame, and when.
#pragma once
#include <cstdint>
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
    // The pointer of the primary touch (the last one, once it is up).
    int64_t TouchPointer() const { return pointer_; }
    // The back key (Escape on the desktop, the system's back on a phone) went down this frame.
    bool BackPressed() const { return back_; }
    // The fullscreen key (F11) went down this frame.
    bool FullscreenPressed() const { return fullscreen_; }
    // Another key went down this frame.
    bool KeyPressed() const { return key_; }
    // When the primary touch went down and when the first other key of the frame went down,
    // in nanoseconds of the steady clock; 0 when the platform did not say (or it did not).
    int64_t TouchDownNs() const { return downNs_; }
    int64_t KeyPressNs() const { return keyNs_; }

private:
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    bool back_ = false;
    bool fullscreen_ = false;
    bool key_ = false;
    int64_t downNs_ = 0;
    int64_t keyNs_ = 0;
    Vec2 position_;
    int64_t pointer_ = PlatformEvent::kMouse;
};

}  // namespace lf
