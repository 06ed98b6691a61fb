// What a figure plays, stepped by hand: playing replaces the current animation and its queue,
// a queued one starts when the one before it ends (carrying the time past the end), a loop
// wraps, a clear goes back to the setup pose, an unknown name is refused with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "tests/engine/skeleton/figure_fixture.h"

namespace lf {
namespace {

// Time moves only when a test calls Update, so each expected time and angle can be worked out by
// hand. The fixture points one state at the dancer's data, and the tests play or queue on track 0,
// step the time, then ask which animation is current and what pose it gives. The pose is worked
// out afresh from the state for each question. The head's turn is the usual measure: 10 degrees in
// the setup pose, and from 0 to 90 over the one second of idle.
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override { state.SetData(&files.Dancer()); }

    // Gives "nothing" when no animation is current, so that a failed comparison prints a readable
    // name.
    std::string Playing() const { return state.Current() ? state.Current()->name : "nothing"; }
    void Play(const char* name, bool loop) {
        std::string error;
        ASSERT_TRUE(state.SetAnimation(0, name, loop, error)) << error;
    }
    void Queue(const char* name, bool loop) {
        std::string error;
        ASSERT_TRUE(state.AddAnimation(0, name, loop, error)) << error;
    }
    // Poses come back in the order of the figure's parts, so the part's index picks its pose. The
    // name must be one the dancer has, as the index is used unchecked.
    PartPose PoseOf(const char* part) {
        std::vector<PartPose> poses;
        state.Pose(poses);
        return poses[static_cast<size_t>(files.Dancer().FindPart(part))];
    }

    // Declared before the state because the state is given a pointer to the dancer held here, and
    // members are destroyed in reverse order.
    test::FigureFiles files;
    AnimationState state;
};

TEST_F(AnimationStateTest, PlayReplacesTheCurrentAnimationAndItsQueue) {
    Play("idle", true);
    Queue("step", false);
    // At 0.4 s idle has turned the head to 36 degrees, so the 10 expected after blink starts can
    // only come from the setup pose.
    state.Update(0.4f);
    Play("blink", false);
    EXPECT_EQ(Playing(), "blink");
    EXPECT_FLOAT_EQ(state.CurrentTime(), 0) << "expected the new animation from its start";
    EXPECT_EQ(state.QueuedCount(), 0u) << "expected the queue dropped";
    EXPECT_FLOAT_EQ(PoseOf("head").rotation, 10) << "expected idle's turn gone, back to the setup's 10";
}

TEST_F(AnimationStateTest, QueuedAnimationFollowsTheEndOfTheCurrentOne) {
    Play("step", false);  // 0.5 s
    Queue("idle", false);
    state.Update(0.25f);
    EXPECT_EQ(Playing(), "step") << "expected step before its end";
    // 0.25 + 0.375 = 0.625 s, less the 0.5 s of step, leaves 0.125 s for idle, which turns the
    // head by 90 * 0.125 = 11.25 degrees.
    state.Update(0.375f);  // 0.125 s past the end of step
    EXPECT_EQ(Playing(), "idle");
    EXPECT_FLOAT_EQ(state.CurrentTime(), 0.125f) << "expected the time past the end carried over";
    EXPECT_NEAR(PoseOf("head").rotation, 11.25f, 1e-4) << "expected idle's turn at 0.125 s";
}

TEST_F(AnimationStateTest, QueueOnAnEmptyTrackPlaysAtOnce) {
    Queue("step", false);
    EXPECT_EQ(Playing(), "step");
}

TEST_F(AnimationStateTest, LoopingAnimationHandsOverAtTheEndOfItsRound) {
    Play("idle", true);  // 1 s
    state.Update(0.75f);
    // Queued at 0.75 s into a loop of 1 s. The next 0.5 s passes the end of the round at 1 s, and
    // step takes the 0.25 s left over; without something queued the loop would simply wrap.
    Queue("step", false);
    state.Update(0.5f);
    EXPECT_EQ(Playing(), "step");
    EXPECT_FLOAT_EQ(state.CurrentTime(), 0.25f);
}

TEST_F(AnimationStateTest, LoopWrapsAndAOneShotHoldsItsEnd) {
    Play("idle", true);
    // Two whole rounds drop out, leaving 0.25 s, where the head is at 90 * 0.25 = 22.5 degrees.
    // The same step on the one-shot below stops at the last key instead.
    state.Update(2.25f);
    EXPECT_NEAR(state.CurrentTime(), 0.25f, 1e-5) << "expected 2.25 s wrapped to 0.25";
    EXPECT_NEAR(PoseOf("head").rotation, 22.5f, 1e-4);
    EXPECT_FALSE(state.CurrentEnded());

    Play("idle", false);
    state.Update(2.25f);
    EXPECT_TRUE(state.CurrentEnded());
    EXPECT_FLOAT_EQ(PoseOf("head").rotation, 90) << "expected the last key held";
}

TEST_F(AnimationStateTest, ClearStopsAndReturnsToTheSetupPose) {
    Play("step", false);
    Queue("idle", true);
    state.Update(0.25f);
    state.Clear();
    EXPECT_EQ(Playing(), "nothing");
    EXPECT_EQ(state.QueuedCount(), 0u);
    // A whole second passes, longer than the step that was cleared, so a queued idle that had
    // survived would have started by now.
    state.Update(1);
    EXPECT_EQ(Playing(), "nothing") << "expected the queue not to start after a clear";
    EXPECT_EQ(PoseOf("body").position, (Vec2{0, 0}));
}

TEST_F(AnimationStateTest, UnknownNameIsRefusedAndChangesNothing) {
    Play("idle", true);
    // Both ways in are tried with the same unknown name while idle plays, so a refusal that
    // stopped it or left an entry in the queue would show in the last two checks.
    std::string error;
    EXPECT_FALSE(state.SetAnimation(0, "moonwalk", false, error));
    EXPECT_EQ(error, "figure 'dancer': no animation 'moonwalk' (it has idle, step, blink)");
    error.clear();
    EXPECT_FALSE(state.AddAnimation(0, "moonwalk", false, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Playing(), "idle");
    EXPECT_EQ(state.QueuedCount(), 0u);
}

}  // namespace
}  // namespace lf
