// The Story chapter picker: a chapter's name, picture, songs and best score at the chosen
// difficulty, and its start button, or a lock while the Free play songs that open it are not
// all bought (chapter s needs songs 3s-2 to 3s; chapter 0 is always open).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"
#include "game/core/difficult.h"
#include "game/ui/ui_panel.h"

class GameData;
class SongsManager;

class StoryModeScreen : public UIPanel {
public:
    lf::Ref<lf::TextGraphic> txtStoryName;
    lf::Ref<lf::TextGraphic> txtScore;
    lf::Ref<lf::TextGraphic> txtSong;
    lf::Ref<lf::TextGraphic> txtDiff;
    lf::Ref<lf::GameObject> btnStart;
    lf::Ref<lf::GameObject> btnLock;
    // On the lock: which songs open the chapter.
    lf::Ref<lf::TextGraphic> txtLockHint;
    std::vector<const lf::Sprite*> artStory;  // by character number
    lf::Ref<lf::Image> imgStory;
    int32_t selectedSong = 0;
    Difficult selectedDiff = Difficult::EASY;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("txtStoryName", &StoryModeScreen::txtStoryName);
        s("txtScore", &StoryModeScreen::txtScore);
        s("txtSong", &StoryModeScreen::txtSong);
        s("txtDiff", &StoryModeScreen::txtDiff);
        s("btnStart", &StoryModeScreen::btnStart);
        s("btnLock", &StoryModeScreen::btnLock);
        s("txtLockHint", &StoryModeScreen::txtLockHint);
        s("artStory", &StoryModeScreen::artStory);
        s("imgStory", &StoryModeScreen::imgStory);
    }
    static void Handlers(lf::HandlersOf<StoryModeScreen>& h) {
        PanelHandlers(h);
        h("ButtonLeftSong", &StoryModeScreen::ButtonLeftSong);
        h("ButtonRightSong", &StoryModeScreen::ButtonRightSong);
        h("ButtonLeftDiff", &StoryModeScreen::ButtonLeftDiff);
        h("ButtonRightDiff", &StoryModeScreen::ButtonRightDiff);
        h("ButtonStart", &StoryModeScreen::ButtonStart);
        h("ButtonBack", &StoryModeScreen::ButtonBack);
    }

    UI_PANEL GetID() const override { return UI_PANEL::StoryModeScreen; }
    static void Show();
    void OnAppear(float dismissTimer) override;
    void Init();
    void LoadData();

    void ButtonLeftSong();
    void ButtonRightSong();
    void ButtonLeftDiff();
    void ButtonRightDiff();
    void ButtonStart();
    void ButtonBack();

    // Whether chapter `chapter` is open for this record: chapter 0 always; chapter s when the
    // catalogue has songs 3s-2 to 3s and all three are unlocked. A chapter the catalogue does
    // not have, or whose songs it does not have, is closed.
    static bool IsChapterOpen(const SongsManager& songs, const GameData& data, int32_t chapter);

private:
    int32_t ChapterCount() const;
};
