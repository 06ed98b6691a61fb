#include "engine/ui/canvas_group.h"

#include <cmath>

namespace lf {

float CanvasGroup::EffectiveAlpha() const {
    if (!(alpha > 0)) return 0;  // NaN too
    return alpha < 1 ? alpha : 1;
}

void CanvasGroup::SetAlpha(float value) {
    if (std::isnan(value)) value = 0;
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->Object().Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group && group->Enabled() && !group->interactable) return false;
        }
    }
    return true;
}

}  // namespace lf
