#include "engine/input/input.h"

namespace lf {

void Input::BeginFrame(const std::vector<PlatformEvent>& events) {
    down_ = false;
    up_ = false;
    back_ = false;
    for (const auto& e : events) {
        // Only the primary touch's pointer is followed; another one becomes it by going down
        // while none is held.
        const bool other = e.pointer != pointer_ && (held_ || e.kind != PlatformEvent::Kind::PointerDown);
        switch (e.kind) {
            case PlatformEvent::Kind::PointerDown:
                if (other) break;
                position_ = e.position;
                if (!held_) down_ = true;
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
            default:
                break;
        }
    }
}

}  // namespace lf
