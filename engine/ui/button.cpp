/*
 * Registers the button with the UI system while it is enabled, and works out its state and tint
 * afresh on each call, so no stored look can go stale.
 */
#include "engine/ui/button.h"

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/canvas_group.h"

namespace lf {

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(Object()); }

bool Button::IsPressed() const {
    const UISystem* ui = GetWorld().Get<UISystem>();
    return ui && ui->PressedButton() == this && ui->PressedInside();
}

// Disabled wins over pressed: a button held down while a group above it turns non-interactable
// shows disabledColor.
Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    if (IsPressed()) return pressedColor;
    return normalColor;
}

// The graphic found is written back into targetGraphic, so later calls search again only when that
// reference is empty.
Graphic* Button::TargetGraphic() {
    if (!targetGraphic) {
        if (Graphic* own = Object().GetComponent<Graphic>()) targetGraphic = own;
    }
    return targetGraphic.Get();
}

void Button::OnEnable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->AddButton(*this);
}

void Button::OnDisable() {
    if (UISystem* ui = GetWorld().Get<UISystem>()) ui->RemoveButton(*this);
    // A button that is off leaves its graphic as it is, untinted.
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
}

}  // namespace lf
