// What the two screens that end a run share: the close button that only reacts a few seconds
// after the screen appears, the pause popup closed under them (the end can come due while it
// is open), and the run's "<verb> Free <song> difficult <D>" / "<verb> Story <chapter> ..."
// analytics event.
#pragma once
#include <string>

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

    // The name of the run's event for `verb` ("Win", "Lose") from the play context; empty when
    // the context names no song or chapter of the catalogue.
    static std::string RunEventName(const std::string& verb);

protected:
    // Waits kCloseDelay seconds of game time, then makes btnClose usable if the screen is
    // still shown.
    lf::Task EnableButtonClose();
    // Makes btnClose unusable and starts EnableButtonClose.
    lf::TaskHandle HoldClose();
    static void ClosePausePopup();
    static void LogRunEvent(const std::string& verb);
};
