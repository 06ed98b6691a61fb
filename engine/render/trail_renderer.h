// A fading streak behind a moving object: the positions it passed through in the last `time`
// seconds, drawn as a chain of stretched sprites that thin and fade with age. The segments are
// objects of their own in the world (so that they stay where the object was), made once when
// the trail wakes and hidden with it. Clear forgets the path, so that a reused object does not
// draw a streak from where it was before.
#pragma once
#include <array>

#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace lf {

class TrailRenderer : public Component {
public:
    static constexpr int kSegments = 12;

    float time = 0.25f;               // seconds a point of the path lives
    float width = 0.2f;               // world units at the head
    float minVertexDistance = 0.04f;  // a new point once the object moved this far
    Color color = Color::White();
    const Sprite* sprite = nullptr;   // drawn stretched along each segment; none: plain colour
    int sortingOrder = 0;

    template <class S>
    static void Settings(S& s) {
        s("time", &TrailRenderer::time);
        s("width", &TrailRenderer::width);
        s("minVertexDistance", &TrailRenderer::minVertexDistance);
        s("color", &TrailRenderer::color);
        s("sprite", &TrailRenderer::sprite);
        s("sortingOrder", &TrailRenderer::sortingOrder);
    }

    void Clear();
    // Points on the path now (the head included).
    int PointCount() const { return count_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec3 position;
        double born = 0;
    };
    void Place();
    void Hide();

    std::array<Point, kSegments + 1> points_{};  // newest first
    int count_ = 0;
    std::array<Ref<GameObject>, kSegments> segments_;
    std::array<Ref<SpriteRenderer>, kSegments> renderers_;
};

}  // namespace lf
