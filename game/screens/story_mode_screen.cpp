/*
 * Lets the player page through chapters and difficulties and start the chosen one. The shared
 * state is the pair selectedSong and selectedDiff: Init resets it on each appearance, the arrow
 * handlers move it, and LoadData redraws the labels, buttons and picture from it. A change to
 * either value therefore has to be followed by LoadData, or the screen shows one chapter and
 * starts another. Each button handler does nothing while the panel does not accept input.
 */
#include "game/screens/story_mode_screen.h"

#include <string>

#include "game/audio/audio_assistant.h"
#include "game/core/game_manager.h"
#include "game/gameplay/play_starter.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"

namespace {

// "Buy A, B and C in Free play", naming the songs of the chapter that the catalogue has and
// the player has not bought yet.
std::string LockHint(const SongsManager* songs, const GameData* data, int32_t chapter) {
    std::vector<std::string> names;
    // Chapter 2 asks for songs 4, 5 and 6. Chapter 0 or a missing catalogue skips the loop and
    // leaves the list empty.
    for (int32_t song = 3 * chapter - 2; songs && chapter > 0 && song <= 3 * chapter; ++song) {
        // Without a record nothing counts as bought, so every song found in the catalogue is
        // named.
        if (static_cast<size_t>(song) >= songs->songAudio.size() || (data && data->IsUnlocked(song))) continue;
        names.push_back(songs->songAudio[static_cast<size_t>(song)].song);
    }
    // Also reached when the songs the chapter needs are not in the catalogue, where there is
    // nothing to tell the player to buy.
    if (names.empty()) return "This chapter cannot be opened yet";
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with "and", the earlier ones with commas: "A", "A and B", "A, B
        // and C".
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    return "Buy " + list + " in Free play";
}

}  // namespace

void StoryModeScreen::Show() {
    if (StoryModeScreen* panel = UIPanel::NewPanelAs<StoryModeScreen>(UI_PANEL::StoryModeScreen)) panel->OnAppear(0.0f);
}

void StoryModeScreen::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    Init();
}

void StoryModeScreen::Init() {
    selectedSong = 0;
    selectedDiff = Difficult::EASY;
    LoadData();
}

int32_t StoryModeScreen::ChapterCount() const {
    const SongsManager* songs = GameManager::Catalogue();
    return songs ? static_cast<int32_t>(songs->storyData.size()) : 0;
}

bool StoryModeScreen::IsChapterOpen(const SongsManager& songs, const GameData& data, int32_t chapter) {
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (chapter < 0 || static_cast<size_t>(chapter) >= songs.storyData.size()) return false;
    if (chapter == 0) return true;
    // Chapter 1 needs songs 1 to 3 and chapter 2 songs 4 to 6, so song 0 opens no chapter.
    for (int32_t song = 3 * chapter - 2; song <= 3 * chapter; ++song) {
        // A missing song closes the chapter here, while LockHint merely passes over it.
        if (static_cast<size_t>(song) >= songs.songAudio.size()) return false;
        if (!data.IsUnlocked(song)) return false;
    }
    return true;
}

void StoryModeScreen::LoadData() {
    const SongsManager* songs = GameManager::Catalogue();
    GameManager* gm = GameManager::Instance();
    const int32_t s = selectedSong;
    // Null when there is no catalogue or the selection lies outside it; the name, song list and
    // picture below then come out blank instead of keeping the previous chapter's.
    const StoryData* chapter =
        songs && s >= 0 && static_cast<size_t>(s) < songs->storyData.size() ? &songs->storyData[static_cast<size_t>(s)] : nullptr;

    if (txtStoryName) txtStoryName->SetText(chapter ? chapter->name : std::string());
    // Best scores are kept in one list per difficulty, indexed by chapter, so changing the
    // difficulty changes this number too.
    const int32_t best = gm ? GameData::ScoreAt(gm->Data.StoryScores(selectedDiff), s) : 0;
    if (txtScore) txtScore->SetText(std::to_string(best));
    if (txtSong) {
        std::string lines;
        if (chapter) {
            for (size_t i = 0; i < chapter->lsSong.size(); ++i) {
                if (i > 0) lines += '\n';
                lines += chapter->lsSong[i];
            }
        }
        txtSong->SetText(lines);
    }
    if (txtDiff) {
        txtDiff->SetText(lf::EnumName(selectedDiff));
        txtDiff->SetColor(DifficultColor(selectedDiff));
    }

    // A missing catalogue or game manager counts as locked, so exactly one of the start button and
    // the lock is switched on.
    const bool open = songs && gm && IsChapterOpen(*songs, gm->Data, s);
    if (btnStart) btnStart->SetActive(open);
    if (btnLock) btnLock->SetActive(!open);
    if (txtLockHint && !open) txtLockHint->SetText(LockHint(songs, gm ? &gm->Data : nullptr, s));

    if (imgStory) {
        const lf::Sprite* picture = nullptr;
        if (chapter && !chapter->avatar.empty()) {
            // Only the first avatar entry is drawn. It is an index into artStory, and one outside
            // that list hides the image.
            const int32_t who = chapter->avatar[0];
            if (who >= 0 && static_cast<size_t>(who) < artStory.size()) picture = artStory[static_cast<size_t>(who)];
        }
        imgStory->sprite = picture;
        imgStory->color = open ? lf::Color::White() : lf::Color{0.45f, 0.42f, 0.5f, 1};  // dimmed while locked
        imgStory->Object().SetActive(picture != nullptr);
    }
}

void StoryModeScreen::ButtonLeftSong() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    const int32_t count = ChapterCount();
    // Wraps round: with 5 chapters, left from 0 goes to 4. An empty catalogue keeps the selection
    // at 0.
    selectedSong = count == 0 ? 0 : selectedSong - 1 < 0 ? count - 1 : selectedSong - 1;
    LoadData();
}

void StoryModeScreen::ButtonRightSong() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    const int32_t count = ChapterCount();
    // The opposite wrap: with 5 chapters, right from 4 goes to 0.
    selectedSong = count == 0 || selectedSong + 1 >= count ? 0 : selectedSong + 1;
    LoadData();
}

void StoryModeScreen::ButtonLeftDiff() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    selectedDiff = StepDifficult(selectedDiff, -1);
    LoadData();
}

void StoryModeScreen::ButtonRightDiff() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    selectedDiff = StepDifficult(selectedDiff, 1);
    LoadData();
}

void StoryModeScreen::ButtonStart() {
    if (!AcceptsInput()) return;
    const SongsManager* songs = GameManager::Catalogue();
    GameManager* gm = GameManager::Instance();
    // Checked again: the record may have changed since the screen was filled.
    if (!songs || !gm || !IsChapterOpen(*songs, gm->Data, selectedSong)) return;
    PlayStarter::StartStory(selectedSong, selectedDiff);  // plays the confirm sound first
}

void StoryModeScreen::ButtonBack() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    MainScreen::Show();
}
