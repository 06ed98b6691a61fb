// Tests of the play context: its initial values with each new engine, and the delayed
// callbacks, timed to the tick on exact 1/60 s frames, including callbacks that never come
// because their object went away first.
#include "game/core/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/world.h"
#include "tests/support/headless_game.h"

namespace {

// Has no behaviour of its own; it gives the tests a component whose StartTask can run the
// callbacks and whose object can be switched off or destroyed.
class Host : public lf::Component {};

// A call and when it came, in whole clock ticks since the fixture's start. Integers allow exact
// comparison, where seconds would need a tolerance.
struct Event {
    std::string what;
    int64_t ticks;
    bool operator==(const Event&) const = default;
};

// Lets GoogleTest print a failed comparison as name@ticks instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.what << "@" << e.ticks; }

// Adds half a tick before the cast cuts off the fraction, so a product that falls just under a
// whole tick, as 0.1 s may, still gives that tick. Right for times of zero and above.
constexpr int64_t Ticks(double seconds) { return static_cast<int64_t>(seconds * lf::GameClock::kTicksPerSecond + 0.5); }

class ContextTest : public ::testing::Test {
protected:
    // The returned function reads the clock and start when it is called, not when it is made. It
    // holds a pointer to the fixture, so it must not be called after the test is over.
    std::function<void()> Record(std::string what) {
        return [this, what] { events.push_back({what, game.Clock().TimeTicks() - start}); };
    }
    // Declared before host, whose initialiser creates an object in this game; members are
    // initialised in the order they are declared.
    lf::test::HeadlessGame game;
    Host* host = game.CreateObject("Host")->AddComponent<Host>();
    int64_t start = 0;
    std::vector<Event> events;
};

TEST_F(ContextTest, IECallbackCallsOnceAfterTheDelay) {
    // Moves the clock off zero, so a delay counted from the engine's start instead of the task's
    // start would show as a wrong tick.
    game.RunFrames(3);
    start = game.Clock().TimeTicks();
    lf::TaskHandle task = host->StartTask(Context::IECallback(0.5f, Record("callback")));
    EXPECT_TRUE(events.empty()) << "expected nothing at once";
    // 29 frames of 1/60 s are about 0.483 s, one frame short of the delay; the next frame reaches
    // 0.5 s exactly.
    game.RunFrames(29);
    EXPECT_TRUE(events.empty()) << "expected nothing before 0.5 s, got " << ::testing::PrintToString(events);
    game.RunFrames(1);
    EXPECT_EQ(events, (std::vector<Event>{{"callback", Ticks(0.5)}}));
    EXPECT_FALSE(host->IsTaskRunning(task)) << "expected the task to end after its call";
    game.RunFor(2.0);
    EXPECT_EQ(events.size(), 1u) << "expected exactly one call";
}

TEST_F(ContextTest, IECallbackLoopCallsOncePerStartedUnitThenEnds) {
    struct Case {
        float delay;
        // A fraction of a unit counts as a whole one. With delay 0.25 and count 2.5 the calls come
        // at 0, 0.25 and 0.5 s and the end at 0.75 s; zero or less gives just the end.
        float count;
        std::vector<Event> expected;
    } cases[] = {
        {0.25f, 0.0f, {{"end", 0}}},
        {0.25f, -1.0f, {{"end", 0}}},
        {0.25f, 1.0f, {{"callback", 0}, {"end", Ticks(0.25)}}},
        {0.25f, 2.5f, {{"callback", 0}, {"callback", Ticks(0.25)}, {"callback", Ticks(0.5)}, {"end", Ticks(0.75)}}},
        {0.5f, 0.1f, {{"callback", 0}, {"end", Ticks(0.5)}}},
        {0.1f, 3.0f, {{"callback", 0}, {"callback", Ticks(0.1)}, {"callback", Ticks(0.2)}, {"end", Ticks(0.3)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", count " + std::to_string(c.count));
        events.clear();
        // Times are measured from here, because the cases share one engine whose clock runs on.
        start = game.Clock().TimeTicks();
        lf::TaskHandle task = host->StartTask(Context::IECallbackLoop(c.delay, c.count, Record("callback"), Record("end")));
        // With nothing to repeat, the end is called inside StartTask, so it is checked before a
        // single frame has run.
        if (c.count <= 0) {
            EXPECT_EQ(events, c.expected) << "expected only the end, at once";
            EXPECT_FALSE(host->IsTaskRunning(task));
        }
        // Runs past the expected end to catch a call too many: for delay 0.25 and count 2.5 that
        // is 1.125 s, against an end at 0.75 s.
        game.RunFor(c.delay * (c.count + 2));
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(host->IsTaskRunning(task));
    }
}

TEST_F(ContextTest, ACallbackWhoseObjectGoesFirstIsNeverCalled) {
    enum class Then { Deactivate, DeactivateParent, Destroy };
    struct Case {
        const char* what;
        Then then;
    } cases[] = {
        {"object deactivated", Then::Deactivate},
        {"parent deactivated", Then::DeactivateParent},
        {"object destroyed", Then::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lf::GameObject* parent = game.CreateObject("Parent");
        lf::GameObject* child = game.CreateObject("Child", &parent->GetTransform());
        Host* owner = child->AddComponent<Host>();
        events.clear();
        owner->StartTask(Context::IECallback(0.5f, Record("callback")));
        owner->StartTask(Context::IECallbackLoop(0.25f, 3, Record("loop"), Record("loop end")));
        // Ten frames are about 0.167 s, before the loop's second call at 0.25 s and the single
        // callback at 0.5 s, so both tasks are still waiting when the object goes.
        game.RunFrames(10);
        ASSERT_EQ(events.size(), 1u) << "expected only the loop's first call so far";
        switch (c.then) {
            case Then::Deactivate: child->SetActive(false); break;
            case Then::DeactivateParent: parent->SetActive(false); break;
            case Then::Destroy: game.GetWorld().Destroy(child); break;
        }
        game.RunFor(2.0);
        // Switching the objects on again must not revive the tasks. A destroyed child is left out,
        // as its pointer may no longer be used.
        if (c.then != Then::Destroy) {
            parent->SetActive(true);
            child->SetActive(true);
            game.RunFor(2.0);
        }
        EXPECT_EQ(events.size(), 1u) << "expected no call once the object went, got "
                                     << ::testing::PrintToString(events);
        game.GetWorld().Destroy(parent);
        game.RunFrames(1);
    }
}

TEST(ContextStateTest, EachEngineStartsFromTheInitialValues) {
    {
        // This engine ends with its block, before the second starts. All four values are set away
        // from their defaults, so one that carried over would show.
        lf::test::HeadlessGame first;
        Context::Current().isPlaying = true;
        Context::Current().isFreePlay = true;
        Context::Current().selectedSong = 3;
        Context::Current().selectedDiff = Difficult::HARD;
    }
    lf::test::HeadlessGame second;
    EXPECT_FALSE(Context::Current().isPlaying) << "expected isPlaying false in a new run, got true";
    EXPECT_FALSE(Context::Current().isFreePlay) << "expected isFreePlay false in a new run, got true";
    EXPECT_EQ(Context::Current().selectedSong, 0);
    EXPECT_EQ(Context::Current().selectedDiff, Difficult::EASY);
}

}  // namespace
