// The loading overlay shown while a scene loads: an animated "Loading" word whose dots cycle
// every 0.5 s and a bar that fills over 2 s, both started afresh at every activation. The
// panel manager shows it when a load starts; the scene loader hides it once the load is done.
#pragma once
#include "engine/data/handlers.h"
#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "game/ui/ui_label.h"

class UILoading : public lf::Component {
public:
    lf::Ref<UILabel> txt;    // the animated word
    lf::Ref<lf::Image> img;  // the bar, by its fill amount
    int x = 0;               // the step of the word: 0, 1, 2, 0, ...

    template <class S>
    static void Settings(S& s) {
        s("txt", &UILoading::txt);
        s("img", &UILoading::img);
    }
    static void Handlers(lf::HandlersOf<UILoading>& h) { h("ChangeText", &UILoading::ChangeText); }

    // Shows the word of step x and moves x on.
    void ChangeText();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
