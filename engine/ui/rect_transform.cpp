/*
 * Works out a UI element's rectangles on demand and keeps them until its transform's placement
 * version differs from the one they were made at. CatchUp is the one place that writes them: it
 * brings a parent element up to date first, lays this element out in that parent's local space,
 * then carries the pivot and scales through to the canvas. Rectangle getters and point conversions
 * call it before reading, while the setters change sizeDelta or the transform's position and leave
 * the layout to the next read.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace lf {
namespace {

constexpr float kViewW = UISystem::kReferenceWidth;
constexpr float kViewH = UISystem::kReferenceHeight;
constexpr UIRect kView{0, 0, kViewW, kViewH};

using Placement = RectTransform::Placement;

bool IsRootCanvas(const GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->IsRoot();
}

// The top of a UI tree: the whole reference view, its local space centred on the pivot.
Placement TopPlacement(Vec2 pivot) {
    Placement p;
    // With a pivot of (0.5, 0.5) on a 1080x1920 view the origin is (540, 960) and the own
    // rectangle starts at (-540, -960), so the two add up to the view's corner at (0, 0).
    p.origin = {pivot.x * kViewW, pivot.y * kViewH};
    p.own = {-pivot.x * kViewW, -pivot.y * kViewH, kViewW, kViewH};
    return p;
}

// Works in the parent's unscaled local space. In a parent starting at x -540 with width 1080, both
// anchors at 0.5 give minX = maxX = 0; a sizeDelta of 100, pivot 0.5 and no offset then give x =
// -50, w = 100.
UIRect LayoutIn(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec3 local, const UIRect& parent) {
    const float minX = parent.x + anchorMin.x * parent.w, maxX = parent.x + anchorMax.x * parent.w;
    const float minY = parent.y + anchorMin.y * parent.h, maxY = parent.y + anchorMax.y * parent.h;
    const float w = (maxX - minX) + sizeDelta.x;
    const float h = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchored position from the anchor box's pivot point.
    const float pivotX = minX + (maxX - minX) * pivot.x + local.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + local.y;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

UIRect ToCanvas(const Placement& p) {
    // Edges are measured from the pivot: origin 540, own.x -50, width 100 and scale -2 give 640
    // and 440, which the swap below turns into x 440, width 200.
    float x0 = p.origin.x + p.own.x * p.scale.x, x1 = p.origin.x + (p.own.x + p.own.w) * p.scale.x;
    float y0 = p.origin.y + p.own.y * p.scale.y, y1 = p.origin.y + (p.own.y + p.own.h) * p.scale.y;
    if (x1 < x0) std::swap(x0, x1);  // a negative scale mirrors
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void RectTransform::CatchUp() const {
    Transform& t = GetTransform();
    if (version_ == t.PlacementVersion()) return;
    ++layoutCount_;
    if (IsRootCanvas(Object())) {
        placement_ = TopPlacement(pivot_);
        local_ = parent_ = world_ = kView;
    } else {
        // The parent element, or the top of the tree when the parent is not a UI element.
        Placement above = TopPlacement({0.5f, 0.5f});
        if (Transform* p = t.Parent()) {
            if (const RectTransform* pr = p->Object().GetComponent<RectTransform>()) {
                // The parent's placement_ is read directly on the next line, so it must be current
                // first. The recursion ends at an element already up to date, a root canvas or a
                // parent that is no UI element.
                pr->CatchUp();
                above = pr->placement_;
            } else {
                // This depends on the parent being no UI element: a change to that marks it
                // (and so this) again.
                p->ClearPlacementChanged();
            }
        }
        parent_ = above.own;
        local_ = LayoutIn(anchorMin_, anchorMax_, pivot_, sizeDelta_, t.LocalPosition(), above.own);
        const Vec3 s = t.LocalScale();
        const Vec2 pivotAt{local_.x + pivot_.x * local_.w, local_.y + pivot_.y * local_.h};
        // The pivot is a point in the parent's space, so the parent's scale applies to it and this
        // element's own does not: parent origin 540, scale 2 and pivotAt.x 30 give 600.
        placement_.origin = {above.origin.x + pivotAt.x * above.scale.x, above.origin.y + pivotAt.y * above.scale.y};
        placement_.scale = {above.scale.x * s.x, above.scale.y * s.y};
        placement_.own = {-pivot_.x * local_.w, -pivot_.y * local_.h, local_.w, local_.h};
        world_ = ToCanvas(placement_);
    }
    version_ = t.PlacementVersion();
    t.ClearPlacementChanged();
}

UIRect RectTransform::LocalRect() const {
    CatchUp();
    return local_;
}

UIRect RectTransform::WorldRect() const {
    CatchUp();
    return world_;
}

Vec2 RectTransform::Size() const {
    CatchUp();
    return {local_.w, local_.h};
}

void RectTransform::SetSize(Vec2 size) {
    if (IsRootCanvas(Object())) return;  // always the whole view
    const UIRect parent = ParentRect();
    // Undoes the sums in LayoutIn: with anchors 0 and 1 in a parent 1080 wide, asking for 1000
    // stores -80.
    SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * parent.w, size.y - (anchorMax_.y - anchorMin_.y) * parent.h});
}

void RectTransform::SetWidth(float width) { SetSize({width, Size().y}); }
void RectTransform::SetHeight(float height) { SetSize({Size().x, height}); }

Vec2 RectTransform::AnchoredPosition() const {
    Vec3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, local.z});
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
    CatchUp();
    const Placement& p = placement_;
    return {p.origin.x + local.x * p.scale.x, p.origin.y + local.y * p.scale.y};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    CatchUp();
    const Placement& p = placement_;
    return {p.scale.x != 0 ? (canvas.x - p.origin.x) / p.scale.x : 0,
            p.scale.y != 0 ? (canvas.y - p.origin.y) / p.scale.y : 0};
}

UIRect RectTransform::ParentRect() const {
    CatchUp();
    return parent_;
}

}  // namespace lf
