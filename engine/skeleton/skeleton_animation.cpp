/*
 * Turns the pose computed by an AnimationState into child objects with sprite renderers.
 * SetSkeletonData hands the data to the state, rebuilds the objects and poses them; after that
 * Update advances the state and ApplyPose copies the result onto the objects. parts_, renderers_
 * and poses_ run parallel to the data's parts, so one index means the same part in all of them.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/game_clock.h"

namespace lf {

void SkeletonAnimation::Awake() {
    SetSkeletonData(skeletonData);
    if (skeletonData && !animationName.empty()) SetAnimation(animationName, loop);
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loopIt) {
    if (!state_.PlayOnTrack0(Object().Name(), name, loopIt, false)) return false;
    // Posing at once shows the new animation's first pose without waiting for the next Update.
    ApplyPose();
    return true;
}

bool SkeletonAnimation::AddAnimation(std::string_view name, bool loopIt) {
    if (!state_.PlayOnTrack0(Object().Name(), name, loopIt, true)) return false;
    ApplyPose();
    return true;
}

void SkeletonAnimation::ClearTrack() {
    state_.Clear();
    ApplyPose();
}

void SkeletonAnimation::SetSkeletonData(const SkeletonData* data) {
    skeletonData = data;
    state_.SetData(data);
    Rebuild();
    ApplyPose();
}

void SkeletonAnimation::Rebuild() {
    World& world = GetWorld();
    // The root parts take the others with them.
    for (const Ref<GameObject>& part : parts_)
        if (part && part->GetTransform().Parent() == &GetTransform()) world.Destroy(part.Get());
    parts_.clear();
    renderers_.clear();
    if (!skeletonData) return;
    parts_.reserve(skeletonData->parts.size());
    for (const SkeletonPart& part : skeletonData->parts) {
        // Relies on parents coming before their children in the list, so that the parent's object
        // is already in parts_. A parent index of -1 hangs the part on this object.
        GameObject* above = part.parent < 0 ? nullptr : parts_[static_cast<size_t>(part.parent)].Get();
        Transform* parent = above ? &above->GetTransform() : &GetTransform();
        GameObject* o = world.CreateObject(part.name, parent);
        o->SetLayer(Object().Layer());
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = part.sprite;
        r->size = part.size;
        r->drawMode = part.sprite ? SpriteRenderer::DrawMode::Stretched : SpriteRenderer::DrawMode::Simple;
        // Size, sprite and sorting order are set only during a rebuild; ApplyPose refreshes just
        // the transform, colour and visibility.
        r->sortingOrder = sortingOrder;
        parts_.push_back(o);
        renderers_.push_back(r);
    }
}

void SkeletonAnimation::Update() {
    if (!skeletonData) return;
    // The state ignores a step that is not above zero, so a timeScale of 0 freezes the figure and
    // a negative one does not play it backwards.
    state_.Update(Clock().DeltaTime() * timeScale);
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    if (!skeletonData) return;
    state_.Pose(poses_);
    for (size_t i = 0; i < parts_.size() && i < poses_.size(); ++i) {
        const PartPose& p = poses_[i];
        GameObject* part = parts_[i].Get();
        SpriteRenderer* r = renderers_[i].Get();
        if (!part || !r) continue;
        Transform& t = part->GetTransform();
        t.SetLocalPosition({p.position.x, p.position.y, 0});
        t.SetLocalRotation(Quat::FromZ(p.rotation));
        t.SetLocalScale({p.scale.x, p.scale.y, 1});
        r->color = {p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a};
        // Switches off only this part's renderer. The object stays active, so parts beneath it
        // still follow it and keep their own visibility.
        r->SetEnabled(p.visible);
    }
}

}  // namespace lf
