/*
 * Fills one row from either a catalogue song (Init) or a song of the player's own (InitUserSong).
 * Both set the row's identity first, since the score lookup and the difficulty steps depend on
 * isUserSong_, userFolder_ and offered_. An arrow tap then goes through StepDiff, which changes
 * diff and redraws the difficulty and its score. The row can be filled again at any time, so each
 * fill resets what an earlier one may have left.
 */
#include "game/screens/free_play_item.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_assistant.h"
#include "game/core/game_manager.h"
#include "game/core/user_song_scores.h"
#include "game/ui/ui_panel.h"

namespace {

// Points into the game manager, so it is null when there is none and callers check it.
const GameData* Record() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->Data : nullptr;
}

// Shows `text` in the label's rectangle (wrapped when the label wraps), cut at a character with
// "…" when it does not fit (measured in its font; whole when there is no font to measure it in).
void ShowFitting(lf::TextGraphic& label, const std::string& text) {
    label.SetText(text);
    const auto* rect = label.Object().GetComponent<lf::RectTransform>();
    const lf::Vec2 room = rect ? rect->Size() : lf::Vec2{0, 0};
    auto fits = [&] {
        const lf::Vec2 size = label.PreferredSize();
        // Half a unit of slack keeps rounding in the measurement from cutting a text that just
        // fits.
        return size.x <= room.x + 0.5f && size.y <= room.y + 0.5f;
    };
    // A label without a measurable rectangle keeps the whole text.
    if (room.x <= 0 || room.y <= 0 || fits()) return;
    std::vector<size_t> cuts;  // where each character after the first begins
    // A UTF-8 continuation byte has 10 as its top bits and is skipped, so a cut cannot split a
    // character: "né!" takes four bytes and gives cuts 1 and 3.
    for (size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    const std::string ellipsis = "\u2026";
    size_t kept = 0;  // characters kept, found by halving
    // Halving relies on a longer prefix being no easier to fit. With five cuts where three
    // characters fit, mid goes 3 (fits), then 4 (does not), and kept stays 3. Starting lo at 1
    // keeps mid - 1 a valid index and hi from going below 0.
    for (size_t lo = 1, hi = cuts.size(); lo <= hi;) {
        const size_t mid = (lo + hi) / 2;
        label.SetText(text.substr(0, cuts[mid - 1]) + ellipsis);
        if (fits()) {
            kept = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Set again because the last length tried may be one that did not fit.
    label.SetText(kept > 0 ? text.substr(0, cuts[kept - 1]) + ellipsis : ellipsis);
}

}  // namespace

void FreePlayItem::Init(int32_t order, int32_t enemy, const std::string& name, bool isUnlock, int32_t cost) {
    orderNum = order;
    isUserSong_ = false;
    userFolder_.clear();
    offered_.clear();
    ShowPortrait(enemy);
    ShowOwnLines("", "");
    if (txtName) txtName->SetText(name);
    if (groupLock) groupLock->SetActive(!isUnlock);
    if (groupUnlock) groupUnlock->SetActive(isUnlock);
    WireDiffArrows(isUnlock);
    if (isUnlock) {
        DisplayScore();
        ShowDiff();
        return;
    }
    const GameData* data = Record();
    // Gold equal to the cost is enough; with no record the song counts as not covered.
    const bool covered = data && data->Gold >= cost;
    if (txtBuyState) txtBuyState->SetText(covered ? kUnlock : kOutOfCoin);
    if (btnBuy) btnBuy->SetInteractable(covered);
    if (txtBuyCost) {
        txtBuyCost->SetText(std::to_string(cost));
        txtBuyCost->SetColor(covered ? affordColor : shortColor);
    }
}

void FreePlayItem::InitUserSong(int32_t order, const UserSong& song) {
    orderNum = order;
    isUserSong_ = true;
    userFolder_ = song.folder;
    offered_ = song.offered;
    ShowPortrait(song.songs.songAudio.empty() ? 0 : song.songs.songAudio[0].avatar);
    ShowOwnLines(song.artist, song.problem);
    if (txtName) txtName->SetText(song.name);
    const bool playable = song.Playable() && !offered_.empty();
    if (groupLock) groupLock->SetActive(false);
    // With groupLock off as well, a song that cannot be played shows neither set of controls.
    if (groupUnlock) groupUnlock->SetActive(playable);
    WireDiffArrows(playable);
    if (!playable) return;
    // Settled before the score is shown, because the score is looked up by diff.
    if (!song.Offers(diff)) diff = offered_.front();
    DisplayScore();
    ShowDiff();
}

void FreePlayItem::ShowPortrait(int32_t enemy) {
    if (!imgEnemy) return;
    GameManager* gm = GameManager::Instance();
    const lf::Sprite* portrait = nullptr;
    // An index outside the list, or no game manager, leaves the portrait null.
    if (gm && enemy >= 0 && static_cast<size_t>(enemy) < gm->characterImg.size()) portrait = gm->characterImg[static_cast<size_t>(enemy)];
    // Without a portrait the image would draw a plain block: it is hidden instead.
    imgEnemy->sprite = portrait;
    imgEnemy->Object().SetActive(portrait != nullptr);
    if (portrait) imgEnemy->SetNativeSize();
}

void FreePlayItem::ShowOwnLines(const std::string& artist, const std::string& problem) {
    if (txtInfo) {
        ShowFitting(*txtInfo, artist);
        txtInfo->Object().SetActive(!artist.empty());
    }
    if (txtProblem) {
        ShowFitting(*txtProblem, problem);
        txtProblem->Object().SetActive(!problem.empty());
    }
    // Set both ways, so a row greyed earlier returns to full strength when its song has no
    // problem.
    if (lf::CanvasGroup* group = Object().GetComponent<lf::CanvasGroup>()) group->alpha = problem.empty() ? 1.0f : greyedAlpha;
}

void FreePlayItem::WireDiffArrows(bool wired) {
    // Cleared first because rows are filled repeatedly: a listener left from the last fill would
    // make one tap step twice.
    if (btnDiffLeft) btnDiffLeft->onClick.RemoveAllListeners();
    if (btnDiffRight) btnDiffRight->onClick.RemoveAllListeners();
    if (!wired) return;
    if (btnDiffLeft) btnDiffLeft->onClick.AddListener(*this, [this] { OnClickLeft(); });
    if (btnDiffRight) btnDiffRight->onClick.AddListener(*this, [this] { OnClickRight(); });
}

void FreePlayItem::DisplayScore() {
    if (!txtScore) return;
    if (isUserSong_) {
        // The player's songs are scored by folder, so the score does not depend on the row's place
        // in the list; catalogue songs use orderNum.
        txtScore->SetText(std::to_string(UserSongScores::Best(userFolder_, diff)));
        return;
    }
    const GameData* data = Record();
    txtScore->SetText(std::to_string(data ? GameData::ScoreAt(data->FreeScores(diff), orderNum) : 0));
}

void FreePlayItem::OnClickLeft() {
    // Checked before the sound, so a refused tap is silent.
    if (!PanelAcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    StepDiff(-1);
}

void FreePlayItem::OnClickRight() {
    if (!PanelAcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    StepDiff(1);
}

void FreePlayItem::StepDiff(int step) {
    // One step is taken in any case; the loop below adds up to three more, a limit that ends it
    // even if no offered difficulty is met.
    diff = StepDifficult(diff, step);
    // A song of the player's own steps over the difficulties it has no chart for.
    for (int i = 0; isUserSong_ && !offered_.empty() && i < 3; ++i) {
        if (std::find(offered_.begin(), offered_.end(), diff) != offered_.end()) break;
        diff = StepDifficult(diff, step);
    }
    ShowDiff();
    DisplayScore();
}

void FreePlayItem::ShowDiff() {
    if (!txtDiff) return;
    txtDiff->SetText(lf::EnumName(diff));
    txtDiff->SetColor(DifficultColor(diff));
}

bool FreePlayItem::PanelAcceptsInput() const {
    // Starts at the row's own object and climbs; the nearest panel decides, whatever lies above
    // it.
    for (const lf::Transform* t = &Object().GetTransform(); t; t = t->Parent()) {
        if (const UIPanel* panel = t->Object().GetComponent<UIPanel>()) return panel->AcceptsInput();
    }
    return true;
}
