/*
 * Keeps the owner's recent positions in points_, newest first, and stretches one pooled sprite
 * between each pair of neighbours. LateUpdate ages points out from the tail, adds or moves the
 * head point, then has Place lay out the segments. count_ says how many points are valid; whatever
 * lies past it in points_ is stale.
 */
#include "engine/render/trail_renderer.h"

#include <cmath>
#include <string>

#include "engine/object/world.h"
#include "engine/time/game_clock.h"

namespace lf {

void TrailRenderer::Awake() {
    World& world = GetWorld();
    for (int i = 0; i < kSegments; ++i) {
        GameObject* o = world.CreateObject(Object().Name() + " (trail " + std::to_string(i) + ")", nullptr, Object().SceneHandle());
        o->SetActive(false);
        SpriteRenderer* r = o->AddComponent<SpriteRenderer>();
        r->drawMode = SpriteRenderer::DrawMode::Stretched;
        segments_[static_cast<size_t>(i)] = o;
        renderers_[static_cast<size_t>(i)] = r;
    }
}

void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::OnDisable() { Hide(); }

void TrailRenderer::OnDestroy() {
    for (Ref<GameObject>& s : segments_)
        if (GameObject* o = s.Get()) GetWorld().Destroy(o);
}

void TrailRenderer::Clear() {
    count_ = 0;
    Hide();
}

void TrailRenderer::Hide() {
    for (Ref<GameObject>& s : segments_)
        if (GameObject* o = s.Get(); o && o->ActiveSelf()) o->SetActive(false);
}

void TrailRenderer::LateUpdate() {
    const double now = Clock().TimeD();
    const Vec3 head = GetTransform().Position();
    // Drop what has lived its time.
    while (count_ > 0 && now - points_[static_cast<size_t>(count_ - 1)].born > time) --count_;
    const Vec3 step = head - points_[0].position;
    const bool moved = count_ == 0 || std::sqrt(step.x * step.x + step.y * step.y) >= minVertexDistance;
    if (moved) {
        // Copies from the old end down so no point is overwritten before it has moved on. With 3
        // points, 2 goes to 3, 1 to 2 and 0 to 1; with all 13 slots full the oldest drops out.
        for (int i = count_ < kSegments + 1 ? count_ : kSegments; i > 0; --i)
            points_[static_cast<size_t>(i)] = points_[static_cast<size_t>(i - 1)];
        if (count_ < kSegments + 1) ++count_;
    }
    points_[0] = {head, moved ? now : points_[0].born};
    Place();
}

void TrailRenderer::Place() {
    for (int i = 0; i < kSegments; ++i) {
        GameObject* o = segments_[static_cast<size_t>(i)].Get();
        SpriteRenderer* r = renderers_[static_cast<size_t>(i)].Get();
        if (!o || !r) continue;
        // Segment i needs points i and i + 1. A lone point never gets past this test, which keeps
        // the division by count_ - 1 below off zero.
        if (i + 1 >= count_) {
            if (o->ActiveSelf()) o->SetActive(false);
            continue;
        }
        const Vec3 a = points_[static_cast<size_t>(i)].position;
        const Vec3 b = points_[static_cast<size_t>(i + 1)].position;
        const Vec3 d = a - b;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Fades by place in the chain, not by seconds: 5 points give four segments at 1, 0.75, 0.5
        // and 0.25.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count_ - 1);
        o->GetTransform().SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z});
        // The sprite's length runs along its y axis, so a segment pointing straight up (90
        // degrees) needs no turn.
        o->GetTransform().SetRotation(Quat::FromZ(std::atan2(d.y, d.x) * 57.29578f - 90.0f));
        r->sprite = sprite;
        r->sortingOrder = sortingOrder;
        r->size = {width * fade, length};
        r->color = {color.r, color.g, color.b, color.a * fade};
        if (!o->ActiveSelf()) o->SetActive(true);
    }
}

}  // namespace lf
