/*
 * Each update advances the animation state by scaled game time; each draw takes the state's
 * current pose, composes it down the part hierarchy and emits one quad per part that can be seen.
 * Poses, placed parts and the data's part list share one index, so the data and the state have to
 * change together, through SetSkeletonData.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include <cmath>

#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/time/game_clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace lf {

void SkeletonGraphic::Awake() {
    // The field may have been filled through Settings, which bypasses the state, so the state gets
    // the data here before a name is played on it.
    SetSkeletonData(skeletonData);
    if (skeletonData && !animationName.empty()) SetAnimation(animationName, loop);
}

bool SkeletonGraphic::SetAnimation(std::string_view name, bool loopIt) {
    return state_.PlayOnTrack0(Object().Name(), name, loopIt, false);
}

bool SkeletonGraphic::AddAnimation(std::string_view name, bool loopIt) {
    return state_.PlayOnTrack0(Object().Name(), name, loopIt, true);
}

void SkeletonGraphic::ClearTrack() { state_.Clear(); }

void SkeletonGraphic::SetSkeletonData(const SkeletonData* data) {
    skeletonData = data;
    state_.SetData(data);
}

// A timeScale of 0 makes the step 0 and holds the pose.
void SkeletonGraphic::Update() { state_.Update(Clock().DeltaTime() * timeScale); }

void SkeletonGraphic::DrawUI(UIDrawContext& ctx, float alpha) {
    RectTransform* rt = Rect();
    if (!rt || !skeletonData) return;
    const UIRect area = rt->WorldRect();
    const Vec2 centre = area.Center();
    state_.Pose(poses_);
    skeletonData->Place(poses_, placed_);
    Renderer* renderer = GetWorld().Get<Renderer>();
    for (size_t i = 0; i < placed_.size(); ++i) {
        const PartPose& pose = poses_[i];
        if (!pose.visible) continue;
        const SkeletonPart& part = skeletonData->parts[i];
        // Tints multiply: graphic, part and canvas alphas of 0.5 each give 0.125.
        const Color c{color.r * pose.color.r, color.g * pose.color.g, color.b * pose.color.b,
                      color.a * pose.color.a * alpha};
        if (c.a <= 0) continue;
        const PlacedPart& p = placed_[i];
        // Magnitudes keep a negatively scaled part from failing the test below: size 2, scale -0.5
        // and unitSize 100 give 100 pixels.
        const float w = std::abs(part.size.x * p.scale.x) * unitSize, h = std::abs(part.size.y * p.scale.y) * unitSize;
        if (w <= 0 || h <= 0) continue;
        const Vec2 at{centre.x + p.position.x * unitSize, centre.y + p.position.y * unitSize};
        // These zeros stand when the part has no sprite or the world no renderer.
        TextureId texture = 0;
        float sx = 0, sy = 0, sw = 0, sh = 0;
        if (part.sprite && renderer) {
            texture = renderer->TextureFor(*part.sprite);
            if (part.sprite->rect.size() == 4) {
                sx = part.sprite->rect[0];
                sy = part.sprite->rect[1];
                sw = part.sprite->rect[2];
                sh = part.sprite->rect[3];
            }
        }
        // Canvas y grows upwards and screen y downwards: a counter-clockwise turn is a negative angle.
        ctx.DrawRect(UIRect{at.x - w / 2, at.y - h / 2, w, h}, texture, sx, sy, sw, sh, c, -p.rotation);
    }
}

}  // namespace lf
