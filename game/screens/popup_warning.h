// A short message over the current screen that closes itself after its duration (0: stays).
#pragma once
#include <string>

#include "engine/object/ref.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/ui_panel.h"

class PopupWarning : public UIPanel {
public:
    lf::Ref<lf::TextGraphic> MessageText;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("MessageText", &PopupWarning::MessageText);
    }

    UI_PANEL GetID() const override { return UI_PANEL::PopupWarning; }
    static void Show(const std::string& message, float duration);
    using UIPanel::OnAppear;
    void OnAppear(const std::string& message, float duration);
};
