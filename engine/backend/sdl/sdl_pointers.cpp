/*
 * Turns SDL events, one per call, into at most one pointer event each, remembering between calls
 * whether the left button is down and which fingers are held. Held fingers fill the first count_
 * slots of fingers_ without gaps: a down takes the next slot and a new id, motion and up look the
 * slot up, and an up releases it. A move or up with no accepted down before it yields nothing, so
 * each pointer's events start with a down.
 */
#include "engine/backend/sdl/sdl_pointers.h"

#include <SDL.h>

namespace lf {

size_t SdlPointers::Find(int64_t touch, int64_t finger) const {
    for (size_t i = 0; i < count_; ++i) {
        if (fingers_[i].touch == touch && fingers_[i].finger == finger) return i;
    }
    return count_;
}

void SdlPointers::Translate(const SDL_Event& event, Vec2 view, std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    // A finger at x = 0.5 over a view 800 wide lands at 400.
    auto fingerPosition = [view](const SDL_TouchFingerEvent& f) { return Vec2{f.x * view.x, f.y * view.y}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            out.push_back({Kind::PointerDown, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                           PlatformEvent::kMouse});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            out.push_back({Kind::PointerUp, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                           PlatformEvent::kMouse});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back({Kind::PointerMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                           PlatformEvent::kMouse});
            break;
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // A repeated down of a held finger is not a new finger.
            if (f.touchId == SDL_MOUSE_TOUCHID || Find(f.touchId, f.fingerId) != count_ || count_ == kMaxFingers) break;
            // nextPointer_ only counts up, so a slot may be reused but its pointer id is not; the
            // first finger gets kMouse + 1.
            fingers_[count_++] = {f.touchId, f.fingerId, nextPointer_++};
            out.push_back({Kind::PointerDown, fingerPosition(f), fingers_[count_ - 1].pointer});
            break;
        }
        case SDL_FINGERMOTION: {
            const size_t i = Find(event.tfinger.touchId, event.tfinger.fingerId);
            // A finger that came down while the table was full has no slot, so its motion and its
            // up are dropped as well.
            if (i != count_) out.push_back({Kind::PointerMove, fingerPosition(event.tfinger), fingers_[i].pointer});
            break;
        }
        case SDL_FINGERUP: {
            const size_t i = Find(event.tfinger.touchId, event.tfinger.fingerId);
            if (i == count_) break;
            out.push_back({Kind::PointerUp, fingerPosition(event.tfinger), fingers_[i].pointer});
            // The last held finger fills the gap: with three held, lifting index 0 moves index 2
            // there and count_ becomes 2. The event has to be pushed first, because this
            // overwrites the lifted finger's pointer id.
            fingers_[i] = fingers_[--count_];
            break;
        }
        default: break;
    }
}

}  // namespace lf
