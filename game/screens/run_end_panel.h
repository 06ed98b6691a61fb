// What the two screens that end a run share: the close button that only reacts a few seconds
// after the screen appears, the pause popup closed under them (the end can come due while it
// is open), and the run's "<verb> Free <song> difficult <D>" / "<verb> Story <chapter> ..."
// analytics event.
#pragma once
#include "engine/object/ref.h"
#include "engine/task/task.h"
#include "engine/ui/button.h"
#include "game/ui/ui_panel.h"

class RunEndPanel : public UIPanel {
public:
    static constexpr float kCloseDelay = 3.0f;

    lf::Ref<lf::Button> btnClose;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("btnClose", &RunEndPanel::btnClose);
    }

protected:
    // Waits kCloseDelay seconds of game time, then makes btnClose usable if the screen is
    // still shown.
    lf::Task EnableButtonClose();
    // Makes btnClose unusable and starts EnableButtonClose.
    lf::TaskHandle HoldClose();
    static void ClosePausePopup();
};
