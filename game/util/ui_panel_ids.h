// Identifiers of the game's panels and the layers they live on. A panel's layer comes from
// its identifier's name: "Screen" → SCREEN, "Popup" → POPUP, "Noti" → NOTIFICATION.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"

// Gives each panel and each layer a fixed number and pairs it with its name in an EnumTraits
// table. The tables are written by hand, so a new member needs a row of its own. Panel numbers
// skip 9, so a value is no position in the table: PopupWarning is 10 but sits at index 9.
enum class UI_PANEL : int32_t {
    NONE = 0,
    MainScreen = 1,
    StoryModeScreen = 2,
    FreePlayScreen = 3,
    PlayScreen = 4,
    LoseScreen = 5,
    WinScreen = 6,
    PopupPause = 7,
    PopupStart = 8,
    PopupWarning = 10,
    PopupNoInternet = 11,
    PopupSettings = 12,
};

template <>
struct lf::EnumTraits<UI_PANEL> {
    // StringExtensions::ToEnum looks up the name "NONE" as its fallback, so this row must stay for
    // unknown text to give UI_PANEL::NONE.
    static constexpr EnumEntry<UI_PANEL> entries[] = {
        {"NONE", UI_PANEL::NONE},
        {"MainScreen", UI_PANEL::MainScreen},
        {"StoryModeScreen", UI_PANEL::StoryModeScreen},
        {"FreePlayScreen", UI_PANEL::FreePlayScreen},
        {"PlayScreen", UI_PANEL::PlayScreen},
        {"LoseScreen", UI_PANEL::LoseScreen},
        {"WinScreen", UI_PANEL::WinScreen},
        {"PopupPause", UI_PANEL::PopupPause},
        {"PopupStart", UI_PANEL::PopupStart},
        {"PopupWarning", UI_PANEL::PopupWarning},
        {"PopupNoInternet", UI_PANEL::PopupNoInternet},
        {"PopupSettings", UI_PANEL::PopupSettings},
    };
};

// NONE is 0, so a value-initialised PANEL_TYPE is NONE.
enum class PANEL_TYPE : int32_t { NONE = 0, UI = 1, SCREEN = 2, POPUP = 3, NOTIFICATION = 4, LOADING = 5 };

template <>
struct lf::EnumTraits<PANEL_TYPE> {
    static constexpr EnumEntry<PANEL_TYPE> entries[] = {
        {"NONE", PANEL_TYPE::NONE},     {"UI", PANEL_TYPE::UI},
        {"SCREEN", PANEL_TYPE::SCREEN}, {"POPUP", PANEL_TYPE::POPUP},
        {"NOTIFICATION", PANEL_TYPE::NOTIFICATION}, {"LOADING", PANEL_TYPE::LOADING},
    };
};
