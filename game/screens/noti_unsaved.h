// A small notice at the top of the screen while the player's progress is not on disk,
// "Progress not saved: disk full", over every screen and popup; it takes no touches. The save
// watch (UnsavedWatch) shows it when a save fails and hides it when one succeeds.
#pragma once
#include <string>
#include <string_view>

#include "engine/object/ref.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/ui_panel.h"

class NotiUnsaved : public UIPanel {
public:
    lf::Ref<lf::TextGraphic> MessageText;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("MessageText", &NotiUnsaved::MessageText);
    }

    UI_PANEL GetID() const override { return UI_PANEL::NotiUnsaved; }
    // The notice with `reason` (a few words: "disk full"); null when it cannot be made.
    static NotiUnsaved* ShowNotice(std::string_view reason);
    // Fades the notice out, when it is shown.
    static void HideNotice();
    // The text for `reason`, on the notice as it stands.
    void SetReason(std::string_view reason);
    static std::string Message(std::string_view reason);
};
