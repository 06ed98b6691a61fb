#include "engine/ui/button.h"

#include "engine/app/engine.h"
#include "engine/ui/canvas_group.h"

namespace lf {

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(Object()); }

bool Button::IsPressed() const {
    Engine* engine = GetWorld().GetEngine();
    return engine && engine->UI().PressedButton() == this && engine->UI().PressedInside();
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    if (IsPressed()) return pressedColor;
    return normalColor;
}

Graphic* Button::TargetGraphic() {
    if (!targetGraphic) {
        if (Graphic* own = Object().GetComponent<Graphic>()) targetGraphic = own;
    }
    return targetGraphic.Get();
}

void Button::OnEnable() {
    if (Engine* engine = GetWorld().GetEngine()) engine->UI().AddButton(*this);
}

void Button::OnDisable() {
    if (Engine* engine = GetWorld().GetEngine()) engine->UI().RemoveButton(*this);
    // A button that is off leaves its graphic as it is, untinted.
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
}

}  // namespace lf
