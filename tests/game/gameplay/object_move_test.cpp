// Tests of a note's outcome: the judgement by height at contact, misses, holds, the pause, and
// that only the catcher catches.
#include "game/gameplay/object_move.h"

#include <gtest/gtest.h>

#include "game/core/context.h"
#include "game/util/qf_vibrate.h"
#include "game/util/simple_pool.h"
#include "tests/game/gameplay/play_fixture.h"

namespace {

using lf::test::ChartSection;
using lf::test::PlayFixture;

// A run in play with no chart notes of its own (its only note comes late), the catcher at x 0.
struct StagedPlay {
    PlayFixture f{{{ChartSection{true, {{30.0, 0, 0}}}}}};
    StagedPlay() {
        f.StartFree(1);
        f.RunCountDown();
    }
    // A player's note of lane 1 standing still (speed 0) at (x, y), or falling at `speed`.
    ObjectMove* Place(float x, float y, float beats = 0, float speed = 0, bool isHit = true) {
        ObjectMove* n = SimplePool::Spawn(f.Controller().noteTemplate.Get(), {x, y, 0}, lf::Quat::Identity(), true);
        n->SetActive(1, beats, speed, isHit);
        f.Controller().lsObjectMove.emplace_back(n);
        return n;
    }
};

TEST(ObjectMoveTest, ACatchIsPerfectAtOrAboveTheCatcherAndGoodBelowIt) {
    struct Case {
        const char* name;
        float y;
        int32_t score;
    };
    for (const Case c : {Case{"at -3.4", -3.4f, 500}, Case{"at -3.5", -3.5f, 500}, Case{"at -3.6", -3.6f, 250},
                         Case{"passed, at -4.2", -4.2f, 250}}) {
        SCOPED_TRACE(c.name);
        StagedPlay p;
        p.f.CatcherTo(3.0f);  // away, then under the note once it is there
        p.f.Frames(1);
        p.Place(0, c.y);
        p.f.Frames(1);
        p.f.CatcherTo(0);
        p.f.Frames(2);
        EXPECT_EQ(p.f.Screen().score, c.score) << "expected " << c.score << ", got " << p.f.Screen().score;
        EXPECT_EQ(p.f.Screen().move, 1);
    }
}

TEST(ObjectMoveTest, ANoteBelowTheMissLineIsAMissAndAnOpponentNoteMakesTheOpponentSing) {
    StagedPlay p;
    p.f.CatcherTo(2.0f);
    p.f.Frames(1);
    p.f.Screen().score = 1000;
    p.Place(-1.125f, -4.4f, 0, 1.0f);  // falls 3.75 units a second
    p.f.Frames(3);
    EXPECT_EQ(p.f.Screen().heart, 4) << "expected the miss to cost a heart";
    EXPECT_EQ(p.f.Screen().score, 0) << "expected a miss at 1000 to give 0, not " << p.f.Screen().score;
    EXPECT_TRUE(p.f.NotesOut().empty()) << "expected the missed note back in its pool";

    ObjectMove* enemy = p.Place(0.375f, -3.45f, 0, 1.0f, false);
    p.f.Frames(2);
    EXPECT_FALSE(enemy->Object().ActiveSelf()) << "expected the opponent note gone at the target line";
    EXPECT_EQ(p.f.Screen().heart, 4) << "expected an opponent note never to cost a heart";
}

TEST(ObjectMoveTest, AHoldTicksWhileTheCatcherStaysUnderItAndEndsBelowItsEndLine) {
    StagedPlay p;
    p.f.CatcherTo(0);
    p.f.Frames(1);
    ObjectMove* hold = p.Place(0, -3.3f, 2.0f, 1.0f);  // 2 beats: ends below -7.5
    p.f.Frames(2);
    ASSERT_FALSE(hold->active) << "expected the hold caught";
    ASSERT_TRUE(hold->isBonusScore);
    EXPECT_TRUE(p.f.Controller().objEffectScore[1]->ActiveSelf()) << "expected the lane's hold effect on";
    const int32_t afterCatch = p.f.Screen().score;
    // From -3.3 - 3.75/60 down to -7.5 at 3.75 units a second: about 67 frames.
    int frames = 0;
    while (hold->Object().ActiveSelf() && frames < 200) {
        p.f.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 66, 2) << "expected the hold to end as it passes -7.5";
    const int32_t ticks = (p.f.Screen().score - afterCatch) / 30;
    // One tick every 7 frames (the time since the last must exceed 0.1 s).
    EXPECT_EQ(ticks, frames / 7) << "expected " << frames / 7 << " ticks, got " << ticks;
    EXPECT_FALSE(p.f.Controller().objEffectScore[1]->ActiveSelf()) << "expected the hold effect off at the end";
    p.f.Frames(10);  // the last pulse comes 0.1 s after its tick
    EXPECT_EQ(QfVibrate::LastHaptic(), HapticTypes::Failure) << "expected hold ticks to pulse Failure";
}

TEST(ObjectMoveTest, MovingTheCatcherAwayEndsAHoldAndAPauseStopsNotesAndTicks) {
    StagedPlay p;
    p.f.CatcherTo(0);
    p.f.Frames(1);
    ObjectMove* hold = p.Place(0, -3.3f, 4.0f, 1.0f);
    p.f.Frames(2);
    ASSERT_TRUE(hold->isBonusScore && !hold->active);

    Context::Current().isPlaying = false;
    const float y = hold->GetTransform().Position().y;
    const int32_t score = p.f.Screen().score;
    p.f.Frames(30);
    EXPECT_EQ(hold->GetTransform().Position().y, y) << "expected a paused note to stay";
    EXPECT_EQ(p.f.Screen().score, score) << "expected no tick while paused";
    Context::Current().isPlaying = true;

    p.f.CatcherTo(0.6f);
    p.f.Frames(2);
    EXPECT_FALSE(hold->Object().ActiveSelf()) << "expected the hold over once the catcher is 0.6 away";
    for (const auto& effect : p.f.Controller().objEffectScore) EXPECT_FALSE(effect->ActiveSelf());
}

TEST(ObjectMoveTest, OverlappingNotesDoNotCatchEachOther) {
    StagedPlay p;
    p.f.CatcherTo(2.5f);
    p.f.Frames(1);
    ObjectMove* a = p.Place(0, 0);
    ObjectMove* b = p.Place(0.1f, 0.05f);
    p.f.Frames(3);
    EXPECT_TRUE(a->active && b->active) << "expected neither note judged against the other";
    EXPECT_EQ(p.f.Screen().move, 0);
}

}  // namespace
