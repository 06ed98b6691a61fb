#include "game/screens/free_play_item.h"

#include <string_view>

#include "engine/object/game_object.h"
#include "game/audio/audio_assistant.h"
#include "game/core/game_manager.h"
#include "game/ui/ui_panel.h"

namespace {

const GameData* Record() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->Data : nullptr;
}

}  // namespace

void FreePlayItem::Init(int32_t order, int32_t enemy, const std::string& name, bool isUnlock, int32_t cost) {
    orderNum = order;
    if (imgEnemy) {
        GameManager* gm = GameManager::Instance();
        const lf::Sprite* portrait = nullptr;
        if (gm && enemy >= 0 && static_cast<size_t>(enemy) < gm->characterImg.size()) portrait = gm->characterImg[static_cast<size_t>(enemy)];
        // Without a portrait the image would draw a plain block: it is hidden instead.
        imgEnemy->sprite = portrait;
        imgEnemy->Object().SetActive(portrait != nullptr);
        if (portrait) imgEnemy->SetNativeSize();
    }
    if (txtName) txtName->SetText(name);
    if (groupLock) groupLock->SetActive(!isUnlock);
    if (groupUnlock) groupUnlock->SetActive(isUnlock);
    if (btnDiffLeft) btnDiffLeft->onClick.RemoveAllListeners();
    if (btnDiffRight) btnDiffRight->onClick.RemoveAllListeners();
    if (isUnlock) {
        DisplayScore();
        ShowDiff();
        if (btnDiffLeft) btnDiffLeft->onClick.AddListener(*this, [this] { OnClickLeft(); });
        if (btnDiffRight) btnDiffRight->onClick.AddListener(*this, [this] { OnClickRight(); });
        return;
    }
    const GameData* data = Record();
    const bool covered = data && data->Gold >= cost;
    if (txtBuyState) txtBuyState->SetText(covered ? kUnlock : kOutOfCoin);
    if (btnBuy) btnBuy->SetInteractable(covered);
    if (txtBuyCost) {
        txtBuyCost->SetText(std::to_string(cost));
        txtBuyCost->SetColor(covered ? affordColor : shortColor);
    }
}

void FreePlayItem::DisplayScore() {
    if (!txtScore) return;
    const GameData* data = Record();
    txtScore->SetText(std::to_string(data ? GameData::ScoreAt(data->FreeScores(diff), orderNum) : 0));
}

void FreePlayItem::OnClickLeft() {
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
    diff = StepDifficult(diff, step);
    ShowDiff();
    DisplayScore();
}

void FreePlayItem::ShowDiff() {
    if (!txtDiff) return;
    txtDiff->SetText(lf::EnumName(diff));
    txtDiff->SetColor(DifficultColor(diff));
}

bool FreePlayItem::PanelAcceptsInput() const {
    for (const lf::Transform* t = &Object().GetTransform(); t; t = t->Parent()) {
        if (const UIPanel* panel = t->Object().GetComponent<UIPanel>()) return panel->AcceptsInput();
    }
    return true;
}
