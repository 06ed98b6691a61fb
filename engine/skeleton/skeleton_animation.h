// A figure in the world: one child object per part (parented as the parts are), each drawn by a
// sprite renderer, posed every Update from what its track plays on the game clock. Replacing the
// data set destroys those objects and builds the new figure's.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"

namespace lf {

class SpriteRenderer;

class SkeletonAnimation : public Component {
public:
    const SkeletonData* skeletonData = nullptr;
    std::string animationName;  // played from the start, when given
    bool loop = true;
    float timeScale = 1;
    Color color = Color::White();  // multiplied into every part's colour
    int sortingOrder = 0;

    template <class S>
    static void Settings(S& s) {
        s("skeletonData", &SkeletonAnimation::skeletonData);
        s("animationName", &SkeletonAnimation::animationName);
        s("loop", &SkeletonAnimation::loop);
        s("timeScale", &SkeletonAnimation::timeScale);
        s("color", &SkeletonAnimation::color);
        s("sortingOrder", &SkeletonAnimation::sortingOrder);
    }

    // Track 0 operations; an unknown name logs an error naming the figure and changes nothing.
    bool SetAnimation(std::string_view name, bool loop);
    bool AddAnimation(std::string_view name, bool loop);
    void ClearTrack();
    // Replaces the data set and builds its parts (null: no figure).
    void SetSkeletonData(const SkeletonData* data);

    const AnimationState& State() const { return state_; }
    // The object of part `index` of the figure built last (null when there is none).
    GameObject* PartObject(size_t index) const { return index < parts_.size() ? parts_[index].Get() : nullptr; }
    size_t PartCount() const { return parts_.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Rebuild();
    void ApplyPose();

    AnimationState state_;
    // Weak: a part destroyed by someone else reads as absent and is skipped.
    std::vector<Ref<GameObject>> parts_;
    std::vector<Ref<SpriteRenderer>> renderers_;
    std::vector<PartPose> poses_;
};

}  // namespace lf
