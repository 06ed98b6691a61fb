// Tests of the shared waits: the rounding of durations to cache keys (two decimals in
// double precision, halves to even), one object per key, and a shared wait resuming tasks.
#include "game/util/yielders.h"

#include <gtest/gtest.h>

#include "engine/object/component.h"
#include "tests/support/headless_game.h"

namespace {

TEST(YieldersTest, DurationsAreKeyedToHundredthsWithHalvesToEven) {
    struct Case {
        float seconds;
        float key;
    } cases[] = {
        {0.125f, 0.12f}, {0.375f, 0.38f}, {0.625f, 0.62f}, {0.875f, 0.88f},  // exact halves
        {1.0f, 1.0f},    {1.001f, 1.0f},  {0.999f, 1.0f},  {0.333f, 0.33f},  {0.5f, 0.5f},
        {2.0f, 2.0f},    {0.0f, 0.0f},    {-0.125f, -0.12f},
        // Not halves once widened: 0.015f is a little below 0.015 and 0.045f a little above
        // 0.045 (in float arithmetic both would look like halves and round to even).
        {0.015f, 0.01f}, {0.045f, 0.05f}, {0.005f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Yielders::Key(c.seconds), c.key) << "seconds " << c.seconds << ": expected key " << c.key
                                                    << ", got " << Yielders::Key(c.seconds);
        EXPECT_EQ(Yielders::Get(c.seconds).seconds, static_cast<double>(c.key)) << "seconds " << c.seconds;
        EXPECT_EQ(Yielders::Get(c.seconds).kind, lf::WaitKind::GameTime);
    }
}

TEST(YieldersTest, EqualKeysShareOneObject) {
    EXPECT_EQ(&Yielders::Get(1.0f), &Yielders::Get(1.001f));
    EXPECT_EQ(&Yielders::Get(0.125f), &Yielders::Get(0.12f));
    EXPECT_NE(&Yielders::Get(0.12f), &Yielders::Get(0.13f));
    size_t before = Yielders::CachedCount();
    const lf::WaitFor* first = &Yielders::Get(7.77f);
    for (int i = 0; i < 50; ++i) Yielders::Get(static_cast<float>(i) + 100.0f);  // grows the map past 32
    EXPECT_EQ(Yielders::CachedCount(), before + 51);
    EXPECT_EQ(&Yielders::Get(7.77f), first) << "expected the entry to stay put as the cache grows";
    EXPECT_EQ(&Yielders::EndOffFrame(), &Yielders::EndOffFrame());
    EXPECT_EQ(Yielders::EndOffFrame().kind, lf::WaitKind::EndOfFrame);
}

// Waits on a shared object, then counts.
class Waiter : public lf::Component {
public:
    int resumed = 0;
    void Start() override { StartTask(Run()); }
    lf::Task Run() {
        co_await Yielders::Get(0.25f);
        ++resumed;
        co_await Yielders::EndOffFrame();
        ++resumed;
    }
};

TEST(YieldersTest, OneWaitObjectResumesSeveralTasks) {
    lf::test::HeadlessGame game;
    auto* a = game.CreateObject("A")->AddComponent<Waiter>();
    auto* b = game.CreateObject("B")->AddComponent<Waiter>();
    game.RunFrames(15);  // started on frame 1: a quarter second is not over yet
    EXPECT_EQ(a->resumed, 0);
    game.RunFrames(1);
    EXPECT_EQ(a->resumed, 2) << "expected the wait over on frame 16 and the end-of-frame wait in the same frame";
    EXPECT_EQ(b->resumed, 2);
}

}  // namespace
