#include "engine/skeleton/animation_state.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"

namespace lf {

void AnimationState::SetData(const SkeletonData* data) {
    data_ = data;
    Clear();
    queue_.reserve(4);  // room for the usual "play this, then idle" before play asks for it
}

bool AnimationState::Find(int track, std::string_view name, const SkeletonAnimationData*& out,
                          std::string& error) const {
    // The figure's name is put together only for a message: playing a known name builds no string.
    auto figure = [this] { return data_ ? "figure '" + data_->name + "'" : std::string("a figure without data"); };
    if (track != 0) {
        error = figure() + ": only track 0 plays, not track " + std::to_string(track);
        return false;
    }
    out = data_ ? data_->FindAnimation(name) : nullptr;
    if (!out) {
        error = figure() + ": no animation '" + std::string(name) + "' (it has " +
                (data_ ? data_->AnimationNames() : std::string("none")) + ")";
        return false;
    }
    return true;
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop, std::string& error) {
    const SkeletonAnimationData* anim = nullptr;
    if (!Find(track, name, anim, error)) return false;
    queue_.clear();
    current_ = {anim, loop, 0};
    return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, std::string& error) {
    const SkeletonAnimationData* anim = nullptr;
    if (!Find(track, name, anim, error)) return false;
    if (!current_.anim) {
        current_ = {anim, loop, 0};
    } else {
        queue_.push_back({anim, loop, 0});
    }
    return true;
}

void AnimationState::Clear() {
    current_ = {};
    queue_.clear();
}

bool AnimationState::CurrentEnded() const {
    return current_.anim && !current_.loop && queue_.empty() && current_.time >= current_.anim->duration;
}

void AnimationState::Update(float deltaSeconds) {
    if (!current_.anim || !(deltaSeconds > 0)) return;
    current_.time += deltaSeconds;
    // Hand the time past the end on to what follows, so a chain keeps its beat.
    while (current_.anim && current_.time >= current_.anim->duration) {
        const float duration = current_.anim->duration;
        // A looping animation with something queued behind it ends at the end of this round.
        if (current_.loop && queue_.empty()) {
            current_.time = duration > 0 ? std::fmod(current_.time, duration) : 0;
            break;
        }
        if (queue_.empty()) {
            current_.time = duration;
            break;
        }
        const float over = current_.time - duration;
        current_ = queue_.front();
        queue_.erase(queue_.begin());
        current_.time = over;
    }
}

void AnimationState::Pose(std::vector<PartPose>& poses) const {
    if (!data_) {
        poses.clear();
        return;
    }
    data_->SetupPose(poses);
    if (current_.anim) current_.anim->Sample(current_.time, poses);
}

bool AnimationState::PlayOnTrack0(std::string_view who, std::string_view name, bool loop, bool queue) {
    std::string error;
    if (queue ? AddAnimation(0, name, loop, error) : SetAnimation(0, name, loop, error)) return true;
    Log::Error(std::string(who) + ": " + error);
    return false;
}

}  // namespace lf
