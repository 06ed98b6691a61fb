// A scroll view: a viewport rectangle and a content rectangle under it that the player drags up
// and down. Nothing under the scroll view's object is drawn or takes touches outside the
// viewport. The UI pointer step drives the drag: a press inside the viewport that moves more
// than kDragThreshold canvas pixels becomes a drag, which lets go of the button it began on;
// from then on the content follows the pointer, held so that it never scrolls past its ends.
#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/rect_transform.h"

namespace lf {

class ScrollRect : public Component {
public:
    using IndexedKind = ScrollRect;
    KindMask Kinds() const override { return Component::Kinds() | KindBit<ScrollRect>(); }

    // How far (canvas pixels) a press moves before it is a drag.
    static constexpr float kDragThreshold = 20;

    Ref<RectTransform> content;   // what moves
    bool vertical = true;         // false: it does not scroll
    Ref<RectTransform> viewport;  // the visible window; unset: the scroll view's own rectangle

    template <class S>
    static void Settings(S& s) {
        s("content", &ScrollRect::content);
        s("vertical", &ScrollRect::vertical);
        s("viewport", &ScrollRect::viewport);
    }

    // The viewport on the canvas (an empty rectangle when there is none).
    UIRect ViewportRect() const;
    // Whether a drag moves anything: vertical, with a content.
    bool CanScroll() const { return vertical && content.Get() != nullptr; }
    // How far the content may move from where it is, in canvas pixels: down (0 or less) and up
    // (0 or more). A content shorter than the viewport stays against its top.
    void Range(float& down, float& up) const;
    // Moves the content up by `dy` canvas pixels (down when negative), held inside its range;
    // the distance it moved.
    float ScrollBy(float dy);
    // The move (canvas pixels, for ScrollBy) that brings a canvas rectangle to the middle of the
    // viewport, or as near as the content's ends allow.
    float OffsetToShow(const UIRect& target) const;

    // A drag, from the pointer step: the pointer has moved `dy` canvas pixels up since the
    // press; the content follows it from where it was when the drag began.
    void BeginDrag() { dragMoved_ = 0; }
    void DragTo(float dy) { dragMoved_ += ScrollBy(dy - dragMoved_); }

private:
    float dragMoved_ = 0;
};

}  // namespace lf
