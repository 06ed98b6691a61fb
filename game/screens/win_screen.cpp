/*
 * Takes a won run from its final score to the credited reward. OnAppear fills the labels, has
 * RecordRun store the score and results, works out the gold and starts the wait on the close
 * button. The two buttons then lead to TakeReward, one with the gold as it stands and one through
 * OnCompleteAds, which multiplies it first. The field gold carries the amount between these steps,
 * and rewardTaken_ makes sure that one appearance pays once. Nothing is credited until a button is
 * pressed, though the score is already saved by then.
 */
#include "game/screens/win_screen.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/tween/tweens.h"
#include "game/audio/audio_assistant.h"
#include "game/services/analytic_manager.h"
#include "game/core/context.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"
#include "game/core/run_grade.h"
#include "game/core/run_results.h"
#include "game/core/run_songs.h"
#include "game/core/stored_section.h"
#include "game/core/user_song_scores.h"
#include "game/gameplay/play_screen.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"
#include "game/ui/utils.h"

namespace {

// The reward's gold is shown as a gain, "+58", while it waits and while it counts down.
constexpr const char* kRewardPrefix = "+";

// A label counting from `from` to `to` after `prefix` (the reward's "+", kept all through the
// count), ending on the exact number (the count runs in floats, which cannot hold every large
// amount).
void CountTo(lf::TextGraphic* label, int64_t from, int64_t to, float duration, std::string_view prefix = {}) {
    if (!label) return;
    label->SetText(std::string(prefix) + std::to_string(from));
    // Floats hold whole numbers exactly only up to 16,777,216; one more would already show as the
    // number below it.
    lf::TweenHandle tween =
        Utils::ChangeText(label, static_cast<float>(from), static_cast<float>(to), duration, 0, prefix);
    const std::string last = std::string(prefix) + std::to_string(to);
    // A tween that is not running may never report completion, so the final text is then set at
    // once.
    if (tween.IsActive()) tween.OnComplete([label, last] { label->SetText(last); });
    else label->SetText(last);
}

}  // namespace

void WinScreen::Show(int32_t score) {
    if (WinScreen* panel = UIPanel::NewPanelAs<WinScreen>(UI_PANEL::WinScreen)) panel->OnAppear(score);
}

int32_t WinScreen::CalculateGoldLevel() {
    const Context& context = Context::Current();
    // Index 2 gives 500, which becomes 250 at EASY and 750 at HARD. A negative index is paid like
    // index 0.
    const int32_t base = std::max(context.selectedSong, 0) * 200 + 100;
    switch (context.selectedDiff) {
        case Difficult::EASY: return static_cast<int32_t>(static_cast<float>(base) * 0.5f);
        case Difficult::HARD: return static_cast<int32_t>(static_cast<float>(base) * 1.5f);
        default: return base;
    }
}

void WinScreen::OnAppear(int32_t score) {
    UIPanel::OnAppear(0.0f);
    ClosePausePopup();
    AudioAssistant::Shot(TYPE_SOUND::WIN);
    // Cleared on each appearance, since a flag left from an earlier win would make both buttons
    // refuse.
    rewardTaken_ = false;
    // Raised to zero before the score is shown, compared with the best or turned into gold.
    score = std::max(score, 0);
    if (txtScore) txtScore->SetText(std::to_string(score));

    const Context& context = Context::Current();
    GameManager* gm = GameManager::Instance();
    const RunCounts run = CountsOfRun();
    ShowResults(run);
    const bool newBest = RecordRun(score, run);
    if (objNewBest) objNewBest->SetActive(newBest);
    if (txtGoldTotal) {
        // A count still running on this label would overwrite the text set next.
        lf::KillTweensOf(txtGoldTotal.Get());
        txtGoldTotal->SetText(std::to_string(gm ? gm->Data.Gold : 0));
    }
    // Only the catalogue's songs pay: a chart of the player's own could be made to pay anything.
    gold = context.isTry || RunSongs::SelectedUserSong() ? 0 : static_cast<int64_t>(CalculateGoldLevel()) + score / 600;
    // The score adds one gold per full 600 points: index 0 at EASY with a score of 4800 pays 50 +
    // 8, shown as "+58".
    if (txtGold) {
        lf::KillTweensOf(txtGold.Get());
        txtGold->SetText(kRewardPrefix + std::to_string(gold));
    }
    if (btnAds) btnAds->SetInteractable(true);
    // An earlier wait left running would enable the close button before the new delay is over.
    if (cor) StopTask(cor);
    cor = HoldClose();
    AnalyticManager::LogRunEvent("Win");
}

// With 100 notes, 60 perfect and 25 good, 15 are missed.
int32_t WinScreen::RunCounts::Missed() const { return std::max(0, notes - perfect - good); }

WinScreen::RunCounts WinScreen::CountsOfRun() {
    const PlayScreen* play = PlayScreen::Instance();
    if (!play) return {};
    // Filled in the order of the fields of RunCounts, so maxMove becomes notes; reordering the
    // struct would mix up the counts without a compile error.
    return {play->perfect, play->good, play->maxMove, play->longestStreak};
}

void WinScreen::ShowResults(const RunCounts& run) {
    auto show = [](const lf::Ref<lf::TextGraphic>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    show(txtPerfect, std::to_string(run.perfect));
    show(txtGood, std::to_string(run.good));
    show(txtMissed, std::to_string(run.Missed()));
    show(txtStreak, std::to_string(run.longestStreak));
    show(txtAccuracy, RunGrade::Percent(run.perfect, run.good, run.notes));
    const Grade grade = RunGrade::Of(run.perfect, run.good, run.notes);
    show(txtGrade, std::string(lf::EnumName(grade)));
    if (txtGrade) txtGrade->SetColor(RunGrade::ColorOf(grade));
}

bool WinScreen::RecordRun(int32_t score, const RunCounts& run) {
    const Context& context = Context::Current();
    GameManager* gm = GameManager::Instance();
    // False here also keeps the new-best sign hidden for a try.
    if (!gm || context.isTry) return false;
    const Difficult diff = context.selectedDiff;
    const double accuracy = RunGrade::Accuracy(run.perfect, run.good, run.notes);
    const Grade grade = RunGrade::Of(run.perfect, run.good, run.notes);
    // The player's own songs are keyed by folder and leave early, so the index-based lists below
    // stay untouched.
    if (const UserSong* own = RunSongs::SelectedUserSong()) {
        const bool newBest = UserSongScores::Record(own->folder, diff, score);
        RunResults::Record(RunResults::Kind::User, own->folder, diff, accuracy, grade);
        StoredSection::SaveStore("The best score and results of your song \"" + own->folder + "\"");
        return newBest;
    }
    std::vector<int32_t>& best = context.isFreePlay ? gm->Data.FreeScores(diff) : gm->Data.StoryScores(diff);
    // An equal score is not a new best.
    const bool newBest = GameData::ScoreAt(best, context.selectedSong) < score;
    if (newBest) GameData::SetScoreAt(best, context.selectedSong, score);
    const SongsManager* songs = GameManager::Catalogue();
    const size_t index = static_cast<size_t>(std::max(context.selectedSong, 0));
    // Results go by the song's or chapter's name, whereas best scores go by index. They are passed
    // on even without a new best score, as a lower score can still have the better accuracy.
    if (songs && context.isFreePlay && index < songs->songAudio.size())
        RunResults::Record(RunResults::Kind::Free, songs->songAudio[index].song, diff, accuracy, grade);
    else if (songs && !context.isFreePlay && index < songs->storyData.size())
        RunResults::Record(RunResults::Kind::Story, songs->storyData[index].name, diff, accuracy, grade);
    Database::SaveData();  // the store whole: the record and the results beside it
    return newBest;
}

void WinScreen::ButtonMainMenu() {
    if (!AcceptsInput() || rewardTaken_) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    TakeReward();
}

void WinScreen::ButtonAds() {
    if (!AcceptsInput() || rewardTaken_) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    OnCompleteAds(0);
}

void WinScreen::OnCompleteAds(int32_t) {
    // Tested here as well because this method is public and can be called without ButtonAds.
    if (rewardTaken_) return;
    // The product is formed in 64 bits and capped at 2,147,483,647; a gain of 58 becomes 290.
    gold = std::min<int64_t>(gold * kAdsMultiplier, std::numeric_limits<int32_t>::max());
    TakeReward();
}

void WinScreen::TakeReward() {
    rewardTaken_ = true;
    // The bonus button works from the start, so the wait may still be running; left alone, it
    // would enable the close button again during the count.
    if (cor) StopTask(cor);
    cor = {};
    if (btnAds) btnAds->SetInteractable(false);
    if (btnClose) btnClose->SetInteractable(false);
    GameManager* gm = GameManager::Instance();
    // Read before the gold is added, so that the total counts up from the old amount.
    const int64_t before = gm ? gm->Data.Gold : 0;
    if (gm && !Context::Current().isTry) {
        gm->Data.AddGold(gold);
        Database::SaveData();
    }
    CountTo(txtGold.Get(), gold, 0, kCountTime, kRewardPrefix);
    CountTo(txtGoldTotal.Get(), before, gm ? gm->Data.Gold : before + gold, kCountTime);
    // The count takes one second and the menu comes after two, which leaves the final numbers
    // readable for a moment.
    Invoke("ShowMainScreen", kBackToMenu, [] { MainScreen::Show(); });
}
