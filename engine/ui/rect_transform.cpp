#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace lf {
namespace {

constexpr float kViewW = UISystem::kReferenceWidth;
constexpr float kViewH = UISystem::kReferenceHeight;

bool IsRootCanvas(const GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRoot;
}

// Where an element sits on the canvas: its pivot (`origin`), its scale (every scale above it
// and its own, multiplied), and its own rectangle about the pivot, before scaling.
struct Placement {
    Vec2 origin;
    Vec2 scale{1, 1};
    UIRect own;
};

// The top of a UI tree: the whole reference view, its local space centred on the pivot.
Placement TopPlacement(Vec2 pivot) {
    Placement p;
    p.origin = {pivot.x * kViewW, pivot.y * kViewH};
    p.own = {-pivot.x * kViewW, -pivot.y * kViewH, kViewW, kViewH};
    return p;
}

UIRect LayoutIn(const RectTransform& r, const UIRect& parent) {
    const Vec3 local = r.GetTransform().LocalPosition();
    const float minX = parent.x + r.anchorMin.x * parent.w, maxX = parent.x + r.anchorMax.x * parent.w;
    const float minY = parent.y + r.anchorMin.y * parent.h, maxY = parent.y + r.anchorMax.y * parent.h;
    const float w = (maxX - minX) + r.sizeDelta.x;
    const float h = (maxY - minY) + r.sizeDelta.y;
    // The pivot sits at the anchored position from the anchor box's pivot point.
    const float pivotX = minX + (maxX - minX) * r.pivot.x + local.x;
    const float pivotY = minY + (maxY - minY) * r.pivot.y + local.y;
    return {pivotX - r.pivot.x * w, pivotY - r.pivot.y * h, w, h};
}

Placement ParentPlacement(const RectTransform& r);

Placement Place(const RectTransform& r) {
    if (IsRootCanvas(r.Object())) return TopPlacement(r.pivot);
    const Placement parent = ParentPlacement(r);
    const UIRect local = LayoutIn(r, parent.own);
    const Vec3 s = r.GetTransform().LocalScale();
    const Vec2 pivotAt{local.x + r.pivot.x * local.w, local.y + r.pivot.y * local.h};
    Placement p;
    p.origin = {parent.origin.x + pivotAt.x * parent.scale.x, parent.origin.y + pivotAt.y * parent.scale.y};
    p.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    p.own = {-r.pivot.x * local.w, -r.pivot.y * local.h, local.w, local.h};
    return p;
}

// The parent element, or the top of the tree when the parent is a root canvas without a
// rectangle of its own, or is not a UI element at all.
Placement ParentPlacement(const RectTransform& r) {
    const Transform* parent = r.GetTransform().Parent();
    if (parent) {
        if (const RectTransform* pr = parent->Object().GetComponent<RectTransform>()) return Place(*pr);
    }
    return TopPlacement({0.5f, 0.5f});
}

UIRect ToCanvas(const Placement& p) {
    float x0 = p.origin.x + p.own.x * p.scale.x, x1 = p.origin.x + (p.own.x + p.own.w) * p.scale.x;
    float y0 = p.origin.y + p.own.y * p.scale.y, y1 = p.origin.y + (p.own.y + p.own.h) * p.scale.y;
    if (x1 < x0) std::swap(x0, x1);  // a negative scale mirrors
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

UIRect RectTransform::LocalRect() const {
    if (IsRootCanvas(Object())) return {0, 0, kViewW, kViewH};
    return LayoutIn(*this, ParentPlacement(*this).own);
}

UIRect RectTransform::WorldRect() const { return ToCanvas(Place(*this)); }

Vec2 RectTransform::Size() const {
    UIRect r = LocalRect();
    return {r.w, r.h};
}

void RectTransform::SetSize(Vec2 size) {
    if (IsRootCanvas(Object())) return;  // always the whole view
    const UIRect parent = ParentRect();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.w, size.y - (anchorMax.y - anchorMin.y) * parent.h};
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
    const Placement p = Place(*this);
    return {p.origin.x + local.x * p.scale.x, p.origin.y + local.y * p.scale.y};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    const Placement p = Place(*this);
    return {p.scale.x != 0 ? (canvas.x - p.origin.x) / p.scale.x : 0,
            p.scale.y != 0 ? (canvas.y - p.origin.y) / p.scale.y : 0};
}

UIRect RectTransform::ParentRect() const {
    if (IsRootCanvas(Object())) return {0, 0, kViewW, kViewH};
    return ParentPlacement(*this).own;
}

}  // namespace lf
