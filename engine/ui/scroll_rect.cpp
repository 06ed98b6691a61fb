/*
 * Scrolls by measuring content and viewport on the canvas and shifting the content's anchored
 * position. Range gives the limits and ScrollBy and OffsetToShow clamp to them; a move is applied
 * in the parent's units but returned in canvas pixels.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace lf {

UIRect ScrollRect::ViewportRect() const {
    if (const RectTransform* v = viewport.Get()) return v->WorldRect();
    if (const RectTransform* own = Object().GetComponent<RectTransform>()) return own->WorldRect();
    return {};
}

void ScrollRect::Range(float& down, float& up) const {
    down = up = 0;
    const RectTransform* c = content.Get();
    if (!c) return;
    const UIRect box = c->WorldRect();
    const UIRect view = ViewportRect();
    down = (view.y + view.h) - (box.y + box.h);  // the content's top down to the viewport's top
    // A viewport from 0 to 1000 with content from -500 to 1000 gives down 0 and up 500. For
    // shorter content the max keeps up from falling below down, which std::clamp requires.
    up = std::max(down, view.y - box.y);         // its bottom up to the viewport's bottom
}

float ScrollRect::ScrollBy(float dy) {
    RectTransform* c = content.Get();
    if (!CanScroll() || !c) return 0;
    float down = 0, up = 0;
    Range(down, up);
    const float move = std::clamp(dy, down, up);
    if (move == 0) return 0;
    // Canvas pixels to the parent's local units, which the content's position is in.
    float scale = 1;
    if (const Transform* parent = c->GetTransform().Parent()) {
        if (const RectTransform* pr = parent->Object().GetComponent<RectTransform>())
            scale = pr->LocalToCanvas({0, 1}).y - pr->LocalToCanvas({0, 0}).y;
    }
    if (scale == 0) return 0;
    const Vec2 at = c->AnchoredPosition();
    // Under a parent scaled by 2, a move of 100 canvas pixels is 50 local units.
    c->SetAnchoredPosition({at.x, at.y + move / scale});
    return move;
}

float ScrollRect::OffsetToShow(const UIRect& target) const {
    if (!CanScroll()) return 0;
    float down = 0, up = 0;
    Range(down, up);
    const UIRect view = ViewportRect();
    return std::clamp(view.Center().y - target.Center().y, down, up);
}

}  // namespace lf
