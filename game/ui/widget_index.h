// The texts and buttons of the shown panels by their keys (see WidgetKeys), for the driver's
// until step, which reads a few of them every frame: a panel's keys are worked out again only
// when its objects change, so a steady frame finds a widget without making a string.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/ui_panel.h"

class GUIManager;

class WidgetIndex {
public:
    // The active text at `key` ("Panel/name") of a shown panel, or null.
    lf::TextGraphic* Text(GUIManager& gui, std::string_view key);
    // The active button at `key` of a shown panel, or null.
    lf::Button* Button(GUIManager& gui, std::string_view key);

private:
    struct PanelKeys {
        lf::Ref<UIPanel> panel;
        uint64_t stamp = 0;
        std::vector<std::pair<std::string, lf::Ref<lf::TextGraphic>>> texts;
        std::vector<std::pair<std::string, lf::Ref<lf::Button>>> buttons;
    };
    // The keys of the shown panel that `key` names, up to date; null when it is not shown.
    PanelKeys* KeysFor(GUIManager& gui, std::string_view key);

    std::vector<PanelKeys> panels_;
};
