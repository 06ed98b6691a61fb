// Tests of the play screen: hearts and the loss, the continue, the tutorial's score, the score's
// burst kept off its digits, and the judgement popup's showings.
#include "game/gameplay/play_screen.h"

#include <gtest/gtest.h>

#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/util/simple_pool.h"
#include "tests/game/gameplay/play_fixture.h"
#include "tests/game/game_fixture.h"
#include "tests/support/drawn_box.h"

namespace {

using lf::test::ChartSection;
using lf::test::PlayFixture;

// Counts the heart objects that are switched on, not the `heart` number, so tests can check the
// display apart from the counter.
int VisibleHearts(PlayScreen& s) {
    int n = 0;
    for (const auto& h : s.lsHeart) n += h->ActiveSelf() ? 1 : 0;
    return n;
}

// The only note comes at 30 s, far beyond the frames run here, so every miss is one the test makes
// by calling OnMiss itself.
TEST(PlayScreenTest, FiveMissesLoseTheRunOnceAndAContinueGivesTheHeartsBack) {
    PlayFixture f({{ChartSection{true, {{30.0, 0, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    PlayScreen& s = f.Screen();
    s.score = 20000;
    auto losses = [] {
        int n = 0;
        // rfind with position 0 matches only at the start, so this counts events that begin with
        // "Lose ".
        for (const std::string& e : lf::test::LoggedEvents()) n += e.rfind("Lose ", 0) == 0 ? 1 : 0;
        return n;
    };
    // The log may already hold losses, so the check below compares against this count and not
    // against zero.
    const int lossesBefore = losses();
    for (int i = 0; i < 4; ++i) s.OnMiss();
    EXPECT_EQ(VisibleHearts(s), 1) << "expected one heart left after four misses";
    EXPECT_TRUE(Context::Current().isPlaying);
    s.OnMiss();
    s.OnMiss();  // a miss after the loss repeats nothing
    EXPECT_EQ(VisibleHearts(s), 0);
    EXPECT_TRUE(s.isLose);
    EXPECT_EQ(f.TopScreen(), "LoseScreen");
    EXPECT_EQ(losses(), lossesBefore + 1) << "expected the lose screen once";
    EXPECT_FALSE(Context::Current().isPlaying) << "expected the loss to end play";
    EXPECT_FALSE(f.Controller().enable);

    // Read after the loss, so the continue is compared with the score the misses left, not with
    // the 20000 set at the start.
    const int32_t score = s.score;
    const int32_t move = s.move;
    PlayScreen::Show(false);
    EventGlobalManager::Instance()->OnContinue.Dispatch();
    // One second at 60 frames a second, and one frame more.
    f.Frames(61);
    EXPECT_EQ(s.heart, 5);
    EXPECT_EQ(VisibleHearts(s), 5);
    EXPECT_FALSE(s.isLose);
    EXPECT_EQ(s.score, score) << "expected the continue to keep the score";
    EXPECT_EQ(s.move, move);
    EXPECT_TRUE(Context::Current().isPlaying) << "expected play again one second after the continue";
}

// No frame runs after the count-down, so the chart's own tap at 1 s cannot touch the score or the
// hearts before the checks.
TEST(PlayScreenTest, TheTutorialNeverLowersTheScoreButMissesStillCostHearts) {
    PlayFixture f;
    f.StartFree(0);
    f.RunCountDown();
    PlayScreen& s = f.Screen();
    s.OnAddScore(500);
    s.OnMiss();
    EXPECT_EQ(s.score, 500) << "expected the tutorial's score kept, got " << s.score;
    EXPECT_EQ(s.heart, 4);
    EXPECT_TRUE(s.skeEnemyTut->Object().ActiveSelf()) << "expected the tutorial opponent on song 0";
    EXPECT_FALSE(s.skeEnemy->Object().ActiveSelf());
}

TEST(PlayScreenTest, TheScoresBurstNeverCoversItsDigitsWhileTheyCount) {
    PlayFixture f;
    f.StartFree(1);
    f.RunCountDown();
    PlayScreen& s = f.Screen();
    // The score and its text are set together, so the digits start from 12000 and count up to
    // 12500 while the burst plays.
    s.score = 12000;
    s.txtScore->SetText("12000");
    s.OnAddScore(500);
    lf::HeadlessBackend& backend = f.Game().Backend();
    // Gives four looks, with `frame` at 1, 7, 13 and 19; each steps the game, then runs one more
    // frame with its quads kept.
    for (int frame = 1; frame <= 24; frame += 6) {  // through the burst, while the digits count
        SCOPED_TRACE("frame " + std::to_string(frame) + " of the burst");
        f.Frames(frame == 1 ? 1 : 6);
        backend.KeepQuads(true);
        f.Frames(1);
        // Copied before DrawAlone, which draws again and so replaces the backend's last kept
        // frame.
        const std::vector<lf::Quad> drawn = backend.KeptQuadsLastFrame();
        const lf::test::DrawnBox digits = lf::test::DrawAlone(*s.txtScore, backend);
        ASSERT_GT(digits.quads, 0);
        // With only the score drawn, its first quad gives the texture of the digits; the assertion
        // above makes sure there is one.
        const lf::TextureId glyphs = backend.KeptQuadsLastFrame()[0].texture;
        const float height = digits.screenSize.y;
        // Quads are placed by their centre with y going up, the digits' box by its top left corner
        // with y going down. At height 1000, a quad centred at y 900 and 100 tall has its top edge
        // at 950, which becomes y 50.
        auto canvasBox = [height](const lf::Quad& q) {
            return lf::UIRect{q.center.x - q.size.x / 2, height - (q.center.y + q.size.y / 2), q.size.x, q.size.y};
        };
        // Boxes that merely touch share no area and do not count.
        auto overlaps = [&](const lf::Quad& q) {
            const lf::UIRect shared = canvasBox(q).Intersection(digits.box);
            return shared.w > 0 && shared.h > 0;
        };
        // Finds where the digits begin in the frame's draw order; it stays at drawn.size() if they
        // were not drawn, which the assertion below catches.
        size_t first = drawn.size();
        for (size_t i = 0; i < drawn.size() && first == drawn.size(); ++i) {
            if (drawn[i].texture == glyphs && overlaps(drawn[i])) first = i;
        }
        ASSERT_LT(first, drawn.size()) << "expected the score's digits drawn";
        int covering = 0;
        for (size_t i = first; i < drawn.size(); ++i) {
            // Only quads later in the order can lie over the digits. Those with the glyphs' own
            // texture are skipped, as are those too faint to see.
            if (drawn[i].texture != glyphs && drawn[i].color.a > 0.02f && overlaps(drawn[i])) ++covering;
        }
        EXPECT_EQ(covering, 0) << "expected nothing drawn over the digits \"" << s.txtScore->text << "\", got "
                               << covering << " quads over them";
    }
}

// A showing lasts 1.4 s, or 84 frames. The second starts 60 frames into the first, whose end would
// fall 24 frames later; a leftover end from it would hide the popup early or queue it twice.
TEST(PlayScreenTest, TheJudgementPopupShownAgainStartsOverAndGoesBackToItsPoolOnce) {
    PlayFixture f({{ChartSection{true, {{30.0, 0, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    PlayScreen& s = f.Screen();
    ObjectPerfect* popup = s.objStateClone.Get();
    ASSERT_NE(popup, nullptr);
    // The pool is looked up by the template object, not by the popup spawned from it.
    lf::GameObject* templ = &s.objStateTemplate->Object();
    s.OnAddScore(500);
    f.Frames(60);  // fading out
    ASSERT_TRUE(popup->Object().ActiveSelf());
    s.OnAddScore(250);
    // The second judgement reuses the same popup, so its sprite, scale and alpha must be back at
    // their starting values at once, before a frame runs.
    EXPECT_EQ(popup->image->sprite, popup->lsSprite[1]);
    EXPECT_NEAR(popup->GetTransform().LocalScale().x, 0.75f, 1e-6);
    EXPECT_NEAR(popup->image->color.a, 0.0f, 1e-6);
    f.Frames(60 + 20);  // past the old showing's end, before the new one's
    EXPECT_TRUE(popup->Object().ActiveSelf()) << "expected the new showing to last 1.4 s";
    // That makes 90 frames since the second showing began, past its 84.
    f.Frames(10);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_EQ(SimplePool::GetStackCount(templ), 1);
    // A third showing takes the popup out and brings it back, so the count must again be 1, not 2.
    s.OnMiss();
    f.Frames(100);
    EXPECT_EQ(SimplePool::GetStackCount(templ), 1) << "expected the popup queued once per showing";
}

}  // namespace
