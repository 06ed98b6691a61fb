// A figure file (figures/NAME.json), read as the figure components read it, then every one of
// its animations played and posed (looping and not) over its length and past it.
#include "engine/data/assets.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(figure) {
    lf::fuzz::QuietLog();
    lf::Assets assets(lf::fuzz::AssetRoot(), lf::fuzz::GeneratedArt());
    const std::string path = lf::fuzz::PutAsset("fuzz/figure.json", lf::fuzz::Text(data, size));
    std::string error;
    const lf::SkeletonData* figure = assets.Load<lf::SkeletonData>(path, error);
    if (figure == nullptr) return 0;
    lf::AnimationState state;
    state.SetData(figure);
    std::vector<lf::PartPose> poses;
    std::vector<lf::PlacedPart> placed;
    for (const lf::SkeletonAnimationData& animation : figure->animations) {
        for (bool loop : {false, true}) {
            lf::fuzz::Expect(state.SetAnimation(0, animation.name, loop, error), "a figure's own animation is unknown: " + error);
            for (int step = 0; step < 8; ++step) {
                state.Update(0.37f);
                state.Pose(poses);
                figure->Place(poses, placed);
            }
        }
    }
    state.Clear();
    state.Pose(poses);
    lf::fuzz::Expect(poses.size() == figure->parts.size(), "a pose has another number of parts than the figure");
    return 0;
}
