/*
 * Reduces a frame's platform events to flags that last one frame, while the held state, position
 * and followed pointer carry over to the next.
 */
#include "engine/input/input.h"

namespace lf {

void Input::BeginFrame(const std::vector<PlatformEvent>& events) {
    down_ = false;
    up_ = false;
    back_ = false;
    fullscreen_ = false;
    key_ = false;
    downNs_ = 0;
    keyNs_ = 0;
    // A press and release in one frame set both down_ and up_ and leave held_ false.
    for (const auto& e : events) {
        // Only the primary touch's pointer is followed; another one becomes it by going down
        // while none is held.
        const bool other = e.pointer != pointer_ && (held_ || e.kind != PlatformEvent::Kind::PointerDown);
        switch (e.kind) {
            // While pointer 1 is held, pointer 2 is ignored; after 1 lifts, 2 must go down again
            // to be followed.
            case PlatformEvent::Kind::PointerDown:
                if (other) break;
                position_ = e.position;
                // A repeated down of the held pointer moves it without reporting a new press.
                if (!held_) {
                    down_ = true;
                    downNs_ = e.timeNs;
                }
                held_ = true;
                pointer_ = e.pointer;
                break;
            case PlatformEvent::Kind::PointerMove:
                if (!other) position_ = e.position;
                break;
            case PlatformEvent::Kind::PointerUp:
                if (other) break;
                position_ = e.position;
                if (held_) up_ = true;
                held_ = false;
                break;
            case PlatformEvent::Kind::Back:
                back_ = true;
                break;
            case PlatformEvent::Kind::Fullscreen:
                fullscreen_ = true;
                break;
            case PlatformEvent::Kind::Key:
                // Keeps the time of the frame's first key.
                if (!key_) keyNs_ = e.timeNs;
                key_ = true;
                break;
            default:
                break;
        }
    }
}

}  // namespace lf
