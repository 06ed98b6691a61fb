#include "engine/input/input.h"

namespace lf {

void Input::BeginFrame(const std::vector<PlatformEvent>& events) {
    down_ = false;
    up_ = false;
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
            default:
                break;
        }
    }
}

}  // namespace lf
