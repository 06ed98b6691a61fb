// A headless game with a catalogue of four songs whose charts the test writes, started up and
// ready to play: Free play or a Story chapter, stepped frame by frame.
#pragma once
#include <string>
#include <vector>

#include "engine/json/json_codec.h"
#include "game/core/difficult.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/play_screen.h"
#include "tests/support/headless_game.h"

namespace lf::test {

struct ChartNote {
    double time = 0;
    int pos = 0;
    double length = 0;  // ms
};
struct ChartSection {
    bool mustHit = true;
    std::vector<ChartNote> notes;
};
// A chart at every difficulty: `speed` 2 (notes fall for 1 s), bpm 120.
Json MakeChart(const std::string& song, const std::vector<ChartSection>& sections, double speed = 2.0);

class PlayFixture {
public:
    // Songs "Tutorial", "Solo", "Duo", "Trio"; `charts` gives the sections of songs 1, 2, 3
    // (a missing one gets a single player tap at 1 s); every song plays the same two 60 s tones
    // as its tracks. Chapter 1 plays songs 1 to 3, avatars 4, 4, 7 of a cast of eight.
    // `moreChapters` are added after those two.
    explicit PlayFixture(std::vector<std::vector<ChartSection>> charts = {}, std::vector<Json> moreChapters = {});

    HeadlessGame& Game() { return *game_; }
    GameplayController& Controller() { return *GameplayController::Current(); }
    PlayScreen& Screen() { return *PlayScreen::Instance(); }

    void StartFree(int song, Difficult diff = Difficult::EASY);
    void StartStory(int chapter, Difficult diff = Difficult::EASY);
    // Runs the count-down to its last step (the clock starts at its end).
    void RunCountDown();
    void Frames(int n) { game_->RunFrames(n); }
    // The notes out of the pool, lowest first.
    std::vector<ObjectMove*> NotesOut();
    // Puts the catcher at world x (as a finger would: a touch down and a move to it).
    void CatcherTo(float x);
    // The name of the screen on top of the panel manager's stack ("" when none).
    static std::string TopScreen();
    // Whether the pause popup is shown (active and in the list of shown popups).
    static bool PauseShown();

private:
    TempDir assets_;
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace lf::test
