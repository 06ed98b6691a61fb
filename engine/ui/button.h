// A button: a touch that goes down and comes up over it runs its onClick, while it and the
// alpha groups above it are interactable. Its look is a colour tint multiplied into its target
// graphic while drawn: normal, pressed (held down with the pointer over it) or disabled.
// Handlers run in the UI pointer step, right after input at the start of the frame.
#pragma once
#include "engine/data/callback_list.h"
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/graphic.h"

namespace lf {

// The handlers of a click: calls configured in the layout, then listeners added by code
// (AddListener, RemoveAllListeners, Invoke, ListenerCount).
using ButtonEvent = CallbackList;

class Button : public Component {
public:
    using IndexedKind = Button;
    KindMask Kinds() const override { return Component::Kinds() | KindBit<Button>(); }

    bool interactable = true;
    // The graphic that shows the tint; unset: the graphic on the button's own object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    ButtonEvent onClick;

    template <class S>
    static void Settings(S& s) {
        s("interactable", &Button::interactable);
        s("targetGraphic", &Button::targetGraphic);
        s("normalColor", &Button::normalColor);
        s("pressedColor", &Button::pressedColor);
        s("disabledColor", &Button::disabledColor);
        s("onClick", &Button::onClick);
    }

    void SetInteractable(bool value) { interactable = value; }
    // `interactable`, and no enabled alpha group on this object or above it says otherwise.
    bool IsInteractable() const;
    // Held down by the pointer, with the pointer still over it.
    bool IsPressed() const;
    // The tint its look shows now: disabled, pressed or normal.
    Color CurrentTint() const;
    // targetGraphic, or the graphic on this object when that is unset.
    Graphic* TargetGraphic();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
