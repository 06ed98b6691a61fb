#include "game/screens/free_play_screen.h"

#include <string>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/audio/audio_assistant.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"
#include "game/core/run_songs.h"
#include "game/core/user_song_library.h"
#include "game/gameplay/play_starter.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"

void FreePlayScreen::Show() {
    if (FreePlayScreen* panel = UIPanel::NewPanelAs<FreePlayScreen>(UI_PANEL::FreePlayScreen)) panel->OnAppear(0.0f);
}

void FreePlayScreen::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    Init(true);
}

void FreePlayScreen::Init(bool isReload) {
    GameManager* gm = GameManager::Instance();
    const SongsManager* songs = GameManager::Catalogue();
    if (!gm || !songs) return;
    const GameData& data = gm->Data;
    if (txtGold) txtGold->SetText(std::to_string(data.Gold));
    // The player's own songs, looked at again on every visit: one added since shows at once.
    UserSongLibrary* library = UserSongLibrary::Current();
    if (isReload && library) library->Refresh();
    const size_t count = static_cast<size_t>(RunSongs::FreePlayCount());
    MakeRows(count);
    for (size_t i = 0; i < lsFreeItem.size(); ++i) {
        FreePlayItem* row = lsFreeItem[i].Get();
        if (!row) continue;
        row->Object().SetActive(i < count);  // a song of the player's gone since the last visit
        if (i >= count) continue;
        const int32_t lvl = static_cast<int32_t>(i);
        // The catalogue's rows are row0, row1, ...; the player's songs own0, own1, ... whatever
        // the catalogue's size, so that the names of their rows stay theirs.
        const int32_t own = lvl - static_cast<int32_t>(songs->songAudio.size());
        row->Object().SetName(own < 0 ? "row" + std::to_string(lvl) : "own" + std::to_string(own));
        if (isReload) row->diff = Difficult::EASY;
        if (const UserSong* own = RunSongs::UserSongAt(lvl)) {
            row->InitUserSong(lvl, *own);
        } else {
            const SongClip& song = songs->songAudio[i];
            row->Init(lvl, song.avatar, song.song, data.IsUnlocked(lvl), song.cost);
        }
        if (row->btnAds) {
            row->btnAds->onClick.RemoveAllListeners();
            row->btnAds->onClick.AddListener(*this, [this, lvl] { OnClickAds(lvl); });
        }
        if (row->btnBuy) {
            row->btnBuy->onClick.RemoveAllListeners();
            row->btnBuy->onClick.AddListener(*this, [this, lvl] { OnClickBuy(lvl); });
        }
        if (row->btnPlay) {
            row->btnPlay->onClick.RemoveAllListeners();
            row->btnPlay->onClick.AddListener(*this, [this, lvl] { OnClickPlay(lvl); });
        }
    }
}

void FreePlayScreen::MakeRows(size_t count) {
    // The list is as tall as its rows, for a scroll view to move it.
    if (content) content->SetHeight(rowSpacing * static_cast<float>(count));
    if (lsFreeItem.size() >= count) return;
    if (!rowTemplate) {
        lf::Log::Error("The Free play screen has no row template: its songs cannot be listed");
        return;
    }
    lf::Transform* parent = content ? &content->Object().GetTransform() : rowTemplate->Object().GetTransform().Parent();
    rowTemplate->Object().SetActive(false);
    while (lsFreeItem.size() < count) {
        const size_t i = lsFreeItem.size();
        lf::GameObject* copy = GetWorld().Instantiate(rowTemplate->Object(), parent);
        copy->SetName("row" + std::to_string(i));
        if (auto* rect = copy->GetComponent<lf::RectTransform>()) {
            const lf::Vec2 at = rowTemplate->Object().GetComponent<lf::RectTransform>()->AnchoredPosition();
            rect->SetAnchoredPosition({at.x, at.y - rowSpacing * static_cast<float>(i)});
        }
        copy->SetActive(true);
        lsFreeItem.emplace_back(copy->GetComponent<FreePlayItem>());
    }
}

FreePlayItem* FreePlayScreen::RowOf(int32_t lvl) const {
    if (lvl < 0 || lvl >= RunSongs::FreePlayCount() || static_cast<size_t>(lvl) >= lsFreeItem.size()) return nullptr;
    return lsFreeItem[static_cast<size_t>(lvl)].Get();
}

void FreePlayScreen::ButtonBack() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    MainScreen::Show();
}

void FreePlayScreen::OnClickPlay(int32_t lvl) {
    if (!AcceptsInput()) return;
    FreePlayItem* row = RowOf(lvl);
    GameManager* gm = GameManager::Instance();
    // Only an unlocked song is played (the player's own always are, when they can be played); a
    // tap that comes after the row changed does nothing.
    if (!row || !gm) return;
    if (const UserSong* own = RunSongs::UserSongAt(lvl); own ? !own->Playable() || !own->Offers(row->diff) : !gm->Data.IsUnlocked(lvl))
        return;
    PlayStarter::StartFreePlay(lvl, row->diff);
}

void FreePlayScreen::OnClickBuy(int32_t lvl) {
    if (!AcceptsInput()) return;
    GameManager* gm = GameManager::Instance();
    const SongsManager* songs = GameManager::Catalogue();
    if (!RowOf(lvl) || !gm || !songs || RunSongs::UserSongAt(lvl)) return;  // the player's own are free
    const int32_t cost = songs->songAudio[static_cast<size_t>(lvl)].cost;
    // Bought once: a second tap finds the song unlocked. Never on credit.
    if (gm->Data.IsUnlocked(lvl) || gm->Data.Gold < cost) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    gm->Data.AddGold(-static_cast<int64_t>(cost));
    gm->Data.SetUnlocked(lvl, true);
    Database::SaveData();
    Init(false);
}

void FreePlayScreen::OnClickAds(int32_t lvl) {
    if (!AcceptsInput()) return;
    GameManager* gm = GameManager::Instance();
    // The try is for a locked song; once bought, the row plays it instead.
    if (!RowOf(lvl) || !gm || RunSongs::UserSongAt(lvl) || gm->Data.IsUnlocked(lvl)) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    level = lvl;
    OnCompleteAds(0);
}

void FreePlayScreen::OnCompleteAds(int32_t /*result*/) {
    FreePlayItem* row = RowOf(level);
    if (!row) return;
    PlayStarter::StartFreePlay(level, row->diff);
}
