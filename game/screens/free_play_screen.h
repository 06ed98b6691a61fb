// The Free play screen: the song shop and picker. One row per catalogue song, made from the
// layout's row template (row0, row1, ...): a locked song is bought with gold or tried once, an
// unlocked one is played at the difficulty chosen on its row. The player's own songs follow the
// catalogue's, looked for again on every appearance, unlocked and free (greyed, with the reason,
// when one cannot be played). The player's gold shows at the top. Every appearance starts each
// row at EASY (a song of the player's at the first difficulty it offers); the refresh after a
// purchase keeps them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/data/handlers.h"
#include "engine/object/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "game/screens/free_play_item.h"
#include "game/ui/ui_panel.h"

class FreePlayScreen : public UIPanel {
public:
    std::vector<lf::Ref<FreePlayItem>> lsFreeItem;  // row i shows Free play song i (see RunSongs)
    lf::Ref<lf::TextGraphic> txtGold;
    int32_t level = 0;  // the song of the last try
    // The row copied for each song (kept inactive), the list the copies go into, and the
    // distance from one row's top to the next.
    lf::Ref<FreePlayItem> rowTemplate;
    lf::Ref<lf::RectTransform> content;
    float rowSpacing = 360;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("txtGold", &FreePlayScreen::txtGold);
        s("rowTemplate", &FreePlayScreen::rowTemplate);
        s("content", &FreePlayScreen::content);
        s("rowSpacing", &FreePlayScreen::rowSpacing);
    }
    static void Handlers(lf::HandlersOf<FreePlayScreen>& h) {
        PanelHandlers(h);
        h("ButtonBack", &FreePlayScreen::ButtonBack);
    }

    UI_PANEL GetID() const override { return UI_PANEL::FreePlayScreen; }
    static void Show();
    void OnAppear(float dismissTimer) override;
    // The gold and every row from the record; isReload puts every row back to EASY.
    void Init(bool isReload);

    void ButtonBack();
    void OnClickPlay(int32_t lvl);
    void OnClickBuy(int32_t lvl);
    // The try: the song is played once, at its row's difficulty, without being bought.
    void OnClickAds(int32_t lvl);
    void OnCompleteAds(int32_t result);

private:
    // Rows made from the template until there is one per song (surplus rows are hidden by Init).
    void MakeRows(size_t count);
    // The row of song `lvl`, when the catalogue and the list have it.
    FreePlayItem* RowOf(int32_t lvl) const;
};
