/*
 * Clamps a group's opacity and decides, by climbing the transform parents, whether buttons may
 * react.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

namespace lf {

// The public field can be assigned directly, past SetAlpha, so it is clamped again here.
float CanvasGroup::EffectiveAlpha() const {
    if (!(alpha > 0)) return 0;  // NaN too
    return alpha < 1 ? alpha : 1;
}

void CanvasGroup::SetAlpha(float value) {
    if (std::isnan(value)) value = 0;
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    // Climbing stops after the first object with a blocking group.
    for (const Transform* t = &object.GetTransform(); t && allowed; t = t->Parent()) {
        t->Object().ForEachComponent<CanvasGroup>([&allowed](const CanvasGroup& group) {
            if (group.Enabled() && !group.interactable) allowed = false;
        });
    }
    return allowed;
}

}  // namespace lf
