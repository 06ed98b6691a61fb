// What a figure is playing: one track with its current animation and the ones queued after it.
// Playing replaces the current animation and drops the queue; a queued animation starts when
// the one before it ends (a looping one ends at the end of the round in which something was
// queued); an animation that ends with nothing queued holds its last pose. Time is handed in by the owner.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace lf {

class AnimationState {
public:
    void SetData(const SkeletonData* data);
    const SkeletonData* Data() const { return data_; }

    // Replaces what track 0 plays; false with a message naming the figure and the animation
    // when the figure has no such animation (nothing changes then).
    bool SetAnimation(int track, std::string_view name, bool loop, std::string& error);
    // Queues an animation after the current one (or the last queued); plays at once when the
    // track is empty. False with a message for an unknown name.
    bool AddAnimation(int track, std::string_view name, bool loop, std::string& error);
    // What the figure components do: play (or, with `queue`, queue) `name` on track 0; an
    // unknown name is logged as an error naming `who` and changes nothing.
    bool PlayOnTrack0(std::string_view who, std::string_view name, bool loop, bool queue);
    // Stops the track and drops the queue; the figure returns to its setup pose.
    void Clear();

    void Update(float deltaSeconds);
    // The pose of every part now: the setup pose with the current animation over it.
    void Pose(std::vector<PartPose>& poses) const;

    // The playing animation (null when the track is empty), its time and whether it loops.
    const SkeletonAnimationData* Current() const { return current_.anim; }
    float CurrentTime() const { return current_.time; }
    bool CurrentLoops() const { return current_.loop; }
    // True once a non-looping animation reached its end with nothing queued.
    bool CurrentEnded() const;
    size_t QueuedCount() const { return queue_.size(); }

private:
    struct Entry {
        const SkeletonAnimationData* anim = nullptr;
        bool loop = false;
        float time = 0;
    };
    bool Find(int track, std::string_view name, const SkeletonAnimationData*& out, std::string& error) const;

    const SkeletonData* data_ = nullptr;
    Entry current_;
    // A few entries at most; a vector keeps its room, where a deque would make and free blocks
    // as entries pass through it.
    std::vector<Entry> queue_;
};

}  // namespace lf
