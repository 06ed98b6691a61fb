// One song's row of the Free play list. A locked song shows its price, whether the gold covers
// it ("UNLOCK", or "OUT OF COIN" with the buy button dimmed) and the try; an unlocked one shows
// the difficulty chosen on this row, its best score there and the play button. A song of the
// player's own is unlocked and free, shows its artist and steps only through the difficulties
// it offers; one that cannot be played is greyed, with its reason on one line and no buttons.
// The screen wires the buy, try and play buttons; the row wires its own difficulty arrows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/handlers.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"
#include "game/core/difficult.h"
#include "game/core/user_song.h"

class FreePlayItem : public lf::Component {
public:
    lf::Ref<lf::Image> imgEnemy;
    lf::Ref<lf::TextGraphic> txtName;
    lf::Ref<lf::GameObject> groupLock;
    lf::Ref<lf::Button> btnBuy;
    lf::Ref<lf::TextGraphic> txtBuyState;
    lf::Ref<lf::TextGraphic> txtBuyCost;
    lf::Ref<lf::Button> btnAds;
    lf::Ref<lf::GameObject> groupUnlock;
    lf::Ref<lf::TextGraphic> txtScore;
    lf::Ref<lf::Button> btnPlay;
    lf::Ref<lf::TextGraphic> txtDiff;
    lf::Ref<lf::Button> btnDiffLeft;
    lf::Ref<lf::Button> btnDiffRight;
    lf::Ref<lf::TextGraphic> txtInfo;     // a song of the player's own: its artist
    lf::Ref<lf::TextGraphic> txtProblem;  // ... or why it cannot be played
    Difficult diff = Difficult::EASY;
    int32_t orderNum = 0;

    // The price's colour when the gold covers it and when it does not.
    lf::Color affordColor{1, 0.88f, 0.45f, 1};
    lf::Color shortColor{1, 0.45f, 0.45f, 1};
    // How faint the row of a song that cannot be played is drawn (its canvas group's alpha).
    float greyedAlpha = 0.55f;

    template <class S>
    static void Settings(S& s) {
        s("imgEnemy", &FreePlayItem::imgEnemy);
        s("txtName", &FreePlayItem::txtName);
        s("groupLock", &FreePlayItem::groupLock);
        s("btnBuy", &FreePlayItem::btnBuy);
        s("txtBuyState", &FreePlayItem::txtBuyState);
        s("txtBuyCost", &FreePlayItem::txtBuyCost);
        s("btnAds", &FreePlayItem::btnAds);
        s("groupUnlock", &FreePlayItem::groupUnlock);
        s("txtScore", &FreePlayItem::txtScore);
        s("btnPlay", &FreePlayItem::btnPlay);
        s("txtDiff", &FreePlayItem::txtDiff);
        s("btnDiffLeft", &FreePlayItem::btnDiffLeft);
        s("btnDiffRight", &FreePlayItem::btnDiffRight);
        s("txtInfo", &FreePlayItem::txtInfo);
        s("txtProblem", &FreePlayItem::txtProblem);
        s("greyedAlpha", &FreePlayItem::greyedAlpha);
        s("affordColor", &FreePlayItem::affordColor);
        s("shortColor", &FreePlayItem::shortColor);
    }

    static constexpr const char* kUnlock = "UNLOCK";
    static constexpr const char* kOutOfCoin = "OUT OF COIN";

    // Shows song `order`: the portrait of character `enemy`, its name, and the controls of a
    // locked or an unlocked song (the difficulty kept as it is).
    void Init(int32_t order, int32_t enemy, const std::string& name, bool isUnlock, int32_t cost);
    // Shows the player's song `song` as Free play song `order`; a difficulty it does not offer
    // gives way to the first it does.
    void InitUserSong(int32_t order, const UserSong& song);
    bool IsUserSong() const { return isUserSong_; }
    // The best Free play score of this row's song at its difficulty.
    void DisplayScore();
    // The previous and the next difficulty, wrapping round; the score follows at once.
    void OnClickLeft();
    void OnClickRight();

private:
    void ShowPortrait(int32_t enemy);
    // The artist and problem lines, and the row's faintness, of a catalogue song (all blank) or a
    // song of the player's own.
    void ShowOwnLines(const std::string& artist, const std::string& problem);
    void WireDiffArrows(bool wired);
    void ShowDiff();
    void StepDiff(int step);
    // Whether the panel the row is on takes input now (true on no panel).
    bool PanelAcceptsInput() const;

    bool isUserSong_ = false;
    std::string userFolder_;          // the player's song's folder: its key for its best scores
    std::vector<Difficult> offered_;  // the difficulties the player's song offers
};
