#include "game/gameplay/object_perfect.h"

#include "engine/tween/tweens.h"
#include "game/util/simple_pool.h"

void ObjectPerfect::Setup(int state) {
    lf::SpriteRenderer* img = image.Get();
    if (img && state >= 0 && static_cast<size_t>(state) < lsSprite.size()) img->sprite = lsSprite[static_cast<size_t>(state)];
    // A popup put away by its last showing is taken back out of its pool's queue, so that the
    // next fade-out queues it once, not twice.
    SimplePool::Reclaim(&Object());
    Object().SetActive(true);
    // The earlier showing's fades end here, without their callbacks: one of them would put the
    // popup away in the middle of this showing.
    lf::KillTweensOf(&Object());
    if (img) lf::KillTweensOf(img);
    GetTransform().SetLocalScale({0.75f, 0.75f, 0.75f});
    lf::Tween(*this).Scale(Object(), 1.0f, 0.2f).SetEase(lf::Ease::Flash);
    if (!img) return;
    img->color = lf::Color{1, 1, 1, 0};
    auto get = [img] { return img->color; };
    auto set = [img](lf::Color c) { img->color = c; };
    lf::Tween(*this).Alpha(img, get, 1.0f, 0.2f, set);
    lf::Tween(*this).Alpha(img, get, 0.0f, 0.7f, set).SetDelay(0.7f).OnComplete([this] { SimplePool::Despawn(&Object()); });
}
