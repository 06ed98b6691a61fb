/*
 * Keeps the state of a run and turns note outcomes into score, hearts, progress and singing. Show
 * registers the panel in its world and then Init prepares it, after which notes reach it through
 * Instance. A catch arrives as OnAddMove followed by OnAddScore, while OnMiss does both jobs
 * itself and also takes a heart. The last heart sets isLose, which lets the loss be announced once
 * and keeps OnWin from reporting a win.
 */
#include "game/gameplay/play_screen.h"

#include <algorithm>

#include "engine/audio/play_clock.h"
#include "engine/backend/backend.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/play_flow.h"
#include "game/ui/gui_manager.h"
#include "game/ui/utils.h"
#include "game/util/qf_vibrate.h"
#include "game/util/simple_pool.h"
#include "game/util/yielders.h"

namespace {

// The play screen of the run (run state of its world).
struct PlayScreenSlot {
    lf::Ref<PlayScreen> instance;
};

EventGlobalManager* Events() { return EventGlobalManager::Instance(); }

}  // namespace

PlayScreen* PlayScreen::Instance() {
    lf::World* world = lf::World::Current();
    if (!world) return nullptr;
    return world->State<PlayScreenSlot>().instance.Get();
}

void PlayScreen::Show(bool isReload) {
    PlayScreen* panel = UIPanel::NewPanelAs<PlayScreen>(UI_PANEL::PlayScreen);
    if (!panel) return;
    // Registered before OnAppear, so that Instance already finds this panel while Init runs.
    panel->GetWorld().State<PlayScreenSlot>().instance = panel;
    panel->OnAppear(isReload);
}

void PlayScreen::OnAppear(bool isReload) {
    UIPanel::OnAppear(0.0f);
    Init(isReload);
}

// Lane 0 and any number outside 1 to 3 fall to the default, so a figure has a vowel for whatever
// lane it is given.
std::string_view PlayScreen::VowelOf(int32_t lane) {
    switch (lane) {
        case 1: return "ooo";
        case 2: return "aaa";
        case 3: return "eee";
        default: return "iii";
    }
}

void PlayScreen::PlayOnce(lf::SkeletonGraphic* figure, std::string_view name) {
    if (!figure || !figure->State().Data()) return;  // a figure without a character sings nothing
    figure->SetAnimation(name, false);
    figure->AddAnimation("idle", true);
}

void PlayScreen::SetFigure(lf::SkeletonGraphic* figure, int32_t character) {
    if (!figure) return;
    figure->ClearTrack();
    GameManager* gm = GameManager::Instance();
    const lf::SkeletonData* data = nullptr;
    if (gm && character >= 0 && static_cast<size_t>(character) < gm->character.size())
        data = gm->character[static_cast<size_t>(character)];
    // An unknown character is logged and leaves the figure without skeleton data, the state in
    // which PlayOnce does nothing.
    if (!data) lf::Log::Error(figure->Object().Name() + ": there is no character " + std::to_string(character) + " to show");
    figure->SetSkeletonData(data);
    if (data) figure->SetAnimation("idle", true);
}

void PlayScreen::ShowFigure(lf::SkeletonGraphic* figure, bool shown) {
    if (figure) figure->Object().SetActive(shown);
}

void PlayScreen::Init(bool isReload) {
    // The popup is spawned once and kept for later runs. It stays hidden until a judgement calls
    // its Setup, which takes it back from the pool and shows it.
    if (!objStateClone && objStateTemplate) {
        objStateClone = SimplePool::Spawn(objStateTemplate.Get(), {0, 3, 0}, lf::Quat::Identity(), false);
    }
    if (objStateClone) objStateClone->Object().SetActive(false);

    const Context& context = Context::Current();
    const SongsManager* songs = GameManager::Catalogue();
    // Song 0 has its own opponent figure. Any other number indexes songAudio in free play and
    // storyData in story mode, so the same number means different entries in the two modes.
    if (context.selectedSong != 0) {
        ShowFigure(skeEnemyTut.Get(), false);
        ShowFigure(skeEnemy.Get(), true);
        const size_t index = static_cast<size_t>(context.selectedSong);
        if (context.isFreePlay) {
            if (songs && index < songs->songAudio.size()) SetFigure(skeEnemy.Get(), songs->songAudio[index].avatar);
            ShowFigure(skeEnemy2.Get(), false);
        } else if (songs && index < songs->storyData.size()) {
            const std::vector<int32_t>& avatar = songs->storyData[index].avatar;
            if (!avatar.empty()) SetFigure(skeEnemy.Get(), avatar[0]);
            // On an empty list the lambda is never called, so avatar[0] is not read. For {1, 1, 2}
            // the second figure gets entry 2; for {1, 2} the index is capped at 1.
            const bool changes = std::any_of(avatar.begin(), avatar.end(), [&](int32_t a) { return a != avatar[0]; });
            if (changes) {
                // The figure of the chapter's third singer. A chapter whose change comes at its
                // second song (and has no third) shows the last singer instead of reading past
                // the end.
                ShowFigure(skeEnemy2.Get(), true);
                SetFigure(skeEnemy2.Get(), avatar[std::min<size_t>(2, avatar.size() - 1)]);
            } else {
                ShowFigure(skeEnemy2.Get(), false);
            }
        }
    } else {
        isUseEnemy2 = false;
        ShowFigure(skeEnemyTut.Get(), true);
        if (skeEnemyTut) skeEnemyTut->SetAnimation("idle", true);
        ShowFigure(skeEnemy.Get(), false);
        ShowFigure(skeEnemy2.Get(), false);
    }

    // A continue skips this block and so keeps the score, progress and judgement counts. The
    // hearts and isLose further down are restored either way.
    if (isReload) {
        if (imgProgess) imgProgess->SetFillAmount(0);
        score = 0;
        move = 0;
        perfect = good = miss = 0;
        if (txtScore) {
            // Ends a count still running on the text, which could otherwise write over the zero.
            lf::KillTweensOf(txtScore.Get());
            txtScore->SetText("0");
        }
        isUseEnemy2 = false;
    }
    // What the first catch would otherwise make in the middle of play: the wait of the haptic
    // pulse and the haptics record.
    Yielders::Get(0.1f);
    QfVibrate::LastHaptic();
    heart = 5;
    for (const lf::Ref<lf::GameObject>& h : lsHeart)
        if (h) h->SetActive(true);
    isLose = false;
}

// The amount also serves as the judgement: 500 is perfect, 250 good and -3000 a miss. Other
// amounts, such as the 30 of a hold, change the score without a count or popup. A caller passing
// one of the three values for another reason would be counted as a judgement.
void PlayScreen::OnAddScore(int32_t sc) {
    PlayOnce(skeEffectScore.Get(), "action");
    if (EventGlobalManager* events = Events()) events->OnActiveEffectScore.Dispatch();
    if (sc == 500) ++perfect;
    else if (sc == 250) ++good;
    else if (sc == -3000) ++miss;
    if (ObjectPerfect* popup = objStateClone.Get()) {
        if (sc == 500) popup->Setup(2);
        else if (sc == 250) popup->Setup(1);
        else if (sc == -3000) popup->Setup(0);
    }
    const HapticTypes kind = sc == 500 || sc == 250 || sc == -3000 ? HapticTypes::MediumImpact : HapticTypes::Failure;
    // The kind is captured by value, because the task runs after this call has returned.
    StartTask(Context::IECallback(0.1f, [kind] { QfVibrate::Haptic(kind); }));
    // Song 0 never loses points: a miss there is still counted and shown, but the score stays as
    // it was.
    if (sc < 0 && Context::Current().selectedSong == 0) return;
    scoreOld = score;
    // The score stops at zero, so a miss at 1200 gives 0 and not -1800. It takes its final value
    // at once; only the text counts up or down from scoreOld.
    score = std::max(0, score + sc);
    if (txtScore) Utils::ChangeText(txtScore.Get(), static_cast<float>(scoreOld), static_cast<float>(score), 0.5f, 0);
}

void PlayScreen::OnAddMove(int32_t anim) {
    move += 1;
    if (imgProgess) {
        // Both numbers are cast before dividing, since whole-number division would give 0 until
        // the last note. With maxMove at 120, the 30th note fills 0.25.
        Utils::ChangeImageFill(imgProgess.Get(), imgProgess->FillAmount(),
                               static_cast<float>(move) / static_cast<float>(maxMove), 0.5f, 0);
    }
    PlayOnce(skePlayer.Get(), VowelOf(anim));
}

// A miss advances progress just as a catch does, so the bar follows notes settled and not notes
// caught.
void PlayScreen::OnMiss() {
    move += 1;
    if (imgProgess) {
        // A fill still running from an earlier catch is ended first, or it could pull the bar back
        // from the value set here.
        lf::KillTweensOf(imgProgess.Get());
        imgProgess->SetFillAmount(static_cast<float>(move) / static_cast<float>(maxMove));
    }
    OnAddScore(-3000);
    PlayOnce(skePlayer.Get(), "sad");
    // Lowered before it is used as an index: the first miss takes 5 to 4 and hides lsHeart[4].
    // Misses after the loss take it below zero, which the range test catches.
    heart -= 1;
    if (heart >= 0 && static_cast<size_t>(heart) < lsHeart.size()) {
        if (lf::GameObject* icon = lsHeart[static_cast<size_t>(heart)].Get()) icon->SetActive(false);
    }
    if (heart > 0) return;
    // Notes still falling can miss after the loss, so the flag keeps the end of play from being
    // sent twice.
    if (!isLose) {
        isLose = true;
        if (EventGlobalManager* events = Events()) events->OnEndPlay.Dispatch(true);
        PlayFlow::Lose();
    }
}

void PlayScreen::OnEnemyHit(int32_t anim) {
    // The song 0 figure takes precedence over isUseEnemy2, which ChangeEnemy sets when the second
    // opponent takes over.
    lf::SkeletonGraphic* figure = Context::Current().selectedSong == 0 ? skeEnemyTut.Get()
                                  : isUseEnemy2                        ? skeEnemy2.Get()
                                                                       : skeEnemy.Get();
    PlayOnce(figure, VowelOf(anim));
}

void PlayScreen::ButtonPause() {
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // Play holds: the stage, the tracks and whatever waits on play time (Context.isPlaying
    // reads false), until the popup's resume.
    if (lf::PlayClock* play = GetWorld().Get<lf::PlayClock>()) play->Pause();
    PlayFlow::Pause();
    if (EventGlobalManager* events = Events()) events->OnActiveTarget.Dispatch(false);
}

void PlayScreen::LateUpdate() {
    GUIManager* gui = GUIManager::Instance();
    const bool popupOver = gui && gui->GetTopPopup();
    ShowPointer(!Context::Current().isPlaying || popupOver);
}

void PlayScreen::OnDisable() {
    // LateUpdate no longer runs on a disabled screen, so the pointer is brought back here or it
    // could stay hidden.
    ShowPointer(true);
    UIPanel::OnDisable();
}

void PlayScreen::ShowPointer(bool visible) {
    // The back-end is asked only on a change, though LateUpdate calls this every frame. The
    // initial -1 matches neither state, so the first request goes through.
    if (pointerShown_ == (visible ? 1 : 0)) return;
    pointerShown_ = visible ? 1 : 0;
    if (lf::Backend* backend = GetWorld().Get<lf::Backend>()) backend->SetCursorVisible(visible);
}

void PlayScreen::OnWin() {
    if (!isLose) PlayFlow::Win(score);
}
