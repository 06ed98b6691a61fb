// The back key (Escape on the desktop, the phone's back button), routed as the screen in front
// would take it, always through the button's own handler so that its sound plays: on the play
// screen it pauses, on the pause popup it resumes, on the settings popup it closes it, on Story
// and Free play it goes back, on the main menu it quits; on the win screen it collects and on the lose screen it goes to the main
// menu, each once that button is usable. Elsewhere it does nothing.
#pragma once
#include <string_view>

#include "engine/object/component.h"

class UIPanel;

class BackKey : public lf::Component {
public:
    // What the back key does with the panels shown now: the panel and its handler's name, or
    // null (quit, when `quits` is set; nothing otherwise).
    struct Route {
        UIPanel* panel = nullptr;
        std::string_view handler;
        bool quits = false;
    };
    static Route RouteNow();
    // Runs the route (as a press of its button would).
    static void Press(lf::World& world);

protected:
    void Update() override;
};
