// A figure in the UI: a graphic that draws each visible part as a quad in its canvas, placed
// about the centre of its element's rectangle, `unitSize` canvas pixels to a figure unit. Its
// track advances on the game clock in Update.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/graphic.h"

namespace lf {

class SkeletonGraphic : public Graphic {
public:
    // A figure is looked at, not pressed: it lets touches through unless its data says otherwise.
    SkeletonGraphic() { raycastTarget = false; }

    const SkeletonData* skeletonData = nullptr;
    std::string animationName;  // played from the start, when given
    bool loop = true;
    float timeScale = 1;
    float unitSize = 100;

    template <class S>
    static void Settings(S& s) {
        s("skeletonData", &SkeletonGraphic::skeletonData);
        s("animationName", &SkeletonGraphic::animationName);
        s("loop", &SkeletonGraphic::loop);
        s("timeScale", &SkeletonGraphic::timeScale);
        s("unitSize", &SkeletonGraphic::unitSize);
        s("color", &SkeletonGraphic::color);
        s("raycastTarget", &SkeletonGraphic::raycastTarget);
    }

    // Track 0 operations; an unknown name logs an error naming the figure and changes nothing.
    bool SetAnimation(std::string_view name, bool loop);
    bool AddAnimation(std::string_view name, bool loop);
    void ClearTrack();
    // Replaces the data set; the parts drawn are the new figure's from the next draw on.
    void SetSkeletonData(const SkeletonData* data);

    const AnimationState& State() const { return state_; }

    void DrawUI(UIDrawContext& ctx, float alpha) override;

protected:
    void Awake() override;
    void Update() override;

private:
    AnimationState state_;
    std::vector<PartPose> poses_;
    std::vector<PlacedPart> placed_;
};

}  // namespace lf
