// An alpha group: its opacity multiplies the colour alpha of everything drawn under it, and it
// can switch off touches and button presses for its whole subtree. Groups above one another
// multiply. A disabled group has no effect.
#pragma once
#include "engine/object/component.h"

namespace lf {

class CanvasGroup : public Component {
public:
    using IndexedKind = CanvasGroup;
    KindMask Kinds() const override { return Component::Kinds() | KindBit<CanvasGroup>(); }

    float alpha = 1;  // 0 to 1; at 0 (or below) the subtree takes no touches either
    bool interactable = true;    // false: buttons under it do not react
    bool blocksRaycasts = true;  // false: nothing under it takes touches

    template <class S>
    static void Settings(S& s) {
        s("alpha", &CanvasGroup::alpha);
        s("interactable", &CanvasGroup::interactable);
        s("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // alpha clamped to 0..1 (a value that is not a number counts as 0).
    float EffectiveAlpha() const;
    void SetAlpha(float value);

    // Whether the enabled groups on `object` and above it let buttons react.
    static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace lf
