// Delayed calls by name: once and repeating on the game clock, cancelled by name, all at once,
// and with their object's deactivation or destruction; calls due in one frame run in the
// order they fall due, and a call scheduled by a call waits for a later frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/support/headless_game.h"

namespace {

class Caller : public lf::Component {
public:
    std::vector<std::string> calls;
    // Returns a callable that notes `name@frame`.
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name + "@" + std::to_string(Clock().FrameCount())); };
    }
};

using Calls = std::vector<std::string>;

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override { c = game.CreateObject("Caller")->AddComponent<Caller>(); }
    lf::test::HeadlessGame game;
    Caller* c = nullptr;
};

TEST_F(InvokeTest, OnceAfterItsDelay) {
    c->Invoke("pop", 0.5, c->Note("pop"));
    EXPECT_TRUE(c->IsInvoking("pop"));
    EXPECT_FALSE(c->IsInvoking("other"));
    game.RunFrames(29);
    EXPECT_TRUE(c->calls.empty()) << "expected nothing before 0.5 s";
    game.RunFrames(10);
    EXPECT_EQ(c->calls, (Calls{"pop@30"}));
    EXPECT_FALSE(c->IsInvoking("pop")) << "expected a call that ran to be over";
}

TEST_F(InvokeTest, RepeatingEveryRateAfterTheFirstDelay) {
    c->InvokeRepeating("tick", 0.5, 0.25, c->Note("tick"));
    game.RunFrames(61);
    EXPECT_EQ(c->calls, (Calls{"tick@30", "tick@45", "tick@60"}));
    EXPECT_TRUE(c->IsInvoking("tick"));
    c->CancelInvoke("tick");
    game.RunFrames(30);
    EXPECT_EQ(c->calls.size(), 3u) << "expected no call after the cancel";
}

TEST_F(InvokeTest, ARepeatingCallThatCancelsItselfRunsOnce) {
    c->InvokeRepeating("self", 0, 0.1, [this] {
        c->calls.push_back("self");
        c->CancelInvoke("self");
    });
    game.RunFrames(30);
    EXPECT_EQ(c->calls, (Calls{"self"}));
    EXPECT_EQ(game.Eng().Invokes().Count(), 0u);
}

TEST_F(InvokeTest, CancelByNameAndCancelAll) {
    c->Invoke("a", 0.1, c->Note("a"));
    c->Invoke("b", 0.1, c->Note("b"));
    c->InvokeRepeating("c", 0.1, 0.1, c->Note("c"));
    c->CancelInvoke("a");
    EXPECT_FALSE(c->IsInvoking("a"));
    EXPECT_TRUE(c->IsInvoking("b"));
    game.RunFrames(6);
    EXPECT_EQ(c->calls, (Calls{"b@6", "c@6"}));
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking("c"));
    game.RunFrames(30);
    EXPECT_EQ(c->calls.size(), 2u);

    // Cancelling one object's call leaves another object's call of the same name.
    auto* other = game.CreateObject("Other")->AddComponent<Caller>();
    other->Invoke("a", 0, other->Note("a"));
    c->Invoke("a", 0, c->Note("a"));
    c->CancelInvoke("a");
    game.RunFrames(1);
    EXPECT_EQ(other->calls.size(), 1u) << "expected the other object's call kept";
}

TEST_F(InvokeTest, CancelledByDeactivationAndByDestruction) {
    c->Invoke("a", 0.1, c->Note("a"));
    c->InvokeRepeating("r", 0.1, 0.1, c->Note("r"));
    c->Object().SetActive(false);
    EXPECT_FALSE(c->IsInvoking("a"));
    EXPECT_FALSE(c->IsInvoking("r"));
    c->Object().SetActive(true);
    game.RunFrames(30);
    EXPECT_TRUE(c->calls.empty()) << "expected reactivation not to bring the calls back";

    // Scheduling on an inactive object does nothing.
    c->Object().SetActive(false);
    c->Invoke("late", 0, c->Note("late"));
    EXPECT_FALSE(c->IsInvoking("late"));
    c->Object().SetActive(true);

    c->Invoke("b", 0.5, c->Note("b"));
    game.GetWorld().Destroy(&c->Object());
    game.RunFrames(1);
    EXPECT_EQ(game.Eng().Invokes().Count(), 0u) << "expected the destroyed object's calls gone";
}

TEST_F(InvokeTest, ACallScheduledByACallWaitsForALaterFrame) {
    c->Invoke("first", 0, [this] {
        c->calls.push_back("first@" + std::to_string(game.Clock().FrameCount()));
        c->Invoke("second", 0, c->Note("second"));
    });
    game.RunFrames(3);
    EXPECT_EQ(c->calls, (Calls{"first@1", "second@2"}));
}

TEST_F(InvokeTest, CallsDueInOneFrameRunInTheOrderTheyFallDue) {
    // All fall due within the first frame (1/60 s); equal times keep the order of scheduling.
    c->Invoke("late", 0.012, c->Note("late"));
    c->Invoke("early", 0.004, c->Note("early"));
    c->Invoke("mid1", 0.008, c->Note("mid1"));
    c->Invoke("mid2", 0.008, c->Note("mid2"));
    c->Invoke("zero", 0, c->Note("zero"));
    game.RunFrames(1);
    EXPECT_EQ(c->calls, (Calls{"zero@1", "early@1", "mid1@1", "mid2@1", "late@1"}));
}

TEST_F(InvokeTest, DelayedCallsRunOnGameTime) {
    c->Invoke("a", 0.1, c->Note("a"));
    game.Eng().Clock().SetTimeScale(0);
    game.RunFrames(60);
    EXPECT_TRUE(c->calls.empty()) << "expected no call while game time is stopped";
    game.Eng().Clock().SetTimeScale(1);
    game.RunFrames(6);
    EXPECT_EQ(c->calls, (Calls{"a@66"}));
}

}  // namespace
