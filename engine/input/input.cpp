#include "engine/input/input.h"

namespace lf {

void Input::BeginFrame(const std::vector<PlatformEvent>& events) {
    down_ = false;
    up_ = false;
    back_ = false;
    for (const auto& e : events) {
        switch (e.kind) {
            case PlatformEvent::Kind::PointerDown:
                position_ = e.position;
                if (!held_) down_ = true;
                held_ = true;
                break;
            case PlatformEvent::Kind::PointerMove:
                position_ = e.position;
                break;
            case PlatformEvent::Kind::PointerUp:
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
