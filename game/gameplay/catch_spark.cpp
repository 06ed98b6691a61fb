/*
 * Restarts the flash each time the object is enabled, setting scale, streak position and alpha
 * back before their tweens begin, so a reused spark does not go on from where it ended.
 */
#include "game/gameplay/catch_spark.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

void CatchSpark::OnEnable() {
    GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    lf::Tween(*this).Scale(Object(), {1.5f, 1.5f, 1}, duration);
    if (lf::GameObject* s = streak.Get()) {
        s->GetTransform().SetLocalPosition({0, 0, 0});
        lf::Tween(*this).LocalMoveY(*s, rise, duration).SetEase(lf::Ease::OutQuad);
    }
    if (lf::SpriteRenderer* r = Object().GetComponent<lf::SpriteRenderer>()) {
        // The last fade ended at 0, so without this a reused spark would stay invisible.
        r->color.a = 1;
        lf::Tween(*this).Alpha(r, [r] { return r->color; }, 0.0f, duration, [r](lf::Color c) { r->color = c; });
    }
}
