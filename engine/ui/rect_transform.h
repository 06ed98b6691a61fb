// The rectangle of a UI element, laid out in its parent's rectangle: anchors (a box in the
// parent, 0 to 1), a pivot (0 to 1 in its own rectangle), and a size added to the anchor box.
// The object's transform carries the rest: its local position is the pivot's offset from the
// anchors' reference point, its local scale and rotation apply about the pivot (rotation is
// not used for layout or touches). Scales multiply down the tree.
// Canvas space: pixels of the 1080x1920 reference view, origin bottom-left, y up.
#pragma once
#include "engine/math/vec.h"
#include "engine/object/component.h"

namespace lf {

struct UIRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, canvas pixels
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The part shared with `o` (of size 0 when they do not meet).
    UIRect Intersection(const UIRect& o) const {
        const float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        const float x1 = x + w < o.x + o.w ? x + w : o.x + o.w, y1 = y + h < o.y + o.h ? y + h : o.y + o.h;
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    bool operator==(const UIRect&) const = default;
};

class RectTransform : public Component {
public:
    using IndexedKind = RectTransform;
    KindMask Kinds() const override { return Component::Kinds() | KindBit<RectTransform>(); }

    template <class S>
    static void Settings(S& s) {
        s("anchorMin", &RectTransform::anchorMin_);
        s("anchorMax", &RectTransform::anchorMax_);
        s("pivot", &RectTransform::pivot_);
        s("sizeDelta", &RectTransform::sizeDelta_);
    }

    // The layout settings. Each change lays out this element and everything under it again
    // when next asked; nothing else.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { Change(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Change(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vec2 v) { Change(pivot_, v); }
    void SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }

    // The rectangle in the parent's local space, before this element's own scale.
    UIRect LocalRect() const;
    // The rectangle on the canvas, with every scale above and including this element's.
    UIRect WorldRect() const;
    // Width and height of the local rectangle.
    Vec2 Size() const;
    // Sets the size of the local rectangle, whatever the anchors (changes sizeDelta).
    void SetSize(Vec2 size);
    void SetWidth(float width);    // keeps the height
    void SetHeight(float height);  // keeps the width
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Maps a point of this element's local space (pivot at 0,0) to canvas space.
    Vec2 LocalToCanvas(Vec2 local) const;
    // The inverse (0 on an axis scaled to nothing).
    Vec2 CanvasToLocal(Vec2 canvas) const;
    // The parent's rectangle in its own local space (pivot at 0,0): at the top of a UI tree
    // (a root canvas, or a parent that is not a UI element) the whole 1080x1920 view,
    // centred. A root canvas's own rectangle is always the whole view (0, 0, 1080, 1920),
    // whatever its anchors, size, position and scale.
    UIRect ParentRect() const;

    // How many times this element's rectangles have been worked out: they are kept until its
    // settings, position, scale or parent, or any of those above it, change.
    uint64_t LayoutCount() const { return layoutCount_; }

    // Where an element sits on the canvas: its pivot (`origin`), its scale (every scale above
    // it and its own, multiplied), and its own rectangle about the pivot, before scaling.
    struct Placement {
        Vec2 origin;
        Vec2 scale{1, 1};
        UIRect own;
    };

private:
    void Change(Vec2& field, Vec2 value) {
        if (field == value) return;
        field = value;
        GetTransform().MarkPlacementChanged();
    }
    // Works the rectangles out again if anything they depend on changed.
    void CatchUp() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};

    // Worked out at the transform's placement version `version_`.
    mutable uint32_t version_ = 0;
    mutable uint64_t layoutCount_ = 0;
    mutable Placement placement_;
    mutable UIRect local_;
    mutable UIRect parent_;
    mutable UIRect world_;
};

}  // namespace lf
