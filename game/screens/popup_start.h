// One picture of the start count-down (three, two, one, go), shown for half a second.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/ui/ui_panel.h"

class PopupStart : public UIPanel {
public:
    lf::Ref<lf::Image> img;
    std::vector<const lf::Sprite*> lsSprite;  // 0 three, 1 two, 2 one, 3 go

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("img", &PopupStart::img);
        s("lsSprite", &PopupStart::lsSprite);
    }

    UI_PANEL GetID() const override { return UI_PANEL::PopupStart; }
    static void Show(int32_t type);
    using UIPanel::OnAppear;
    void OnAppear(int32_t type);
};
