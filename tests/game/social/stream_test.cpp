// The social layer's streams: a subscription owned by a component ends, unheard, on every path
// by which the component stops (and stays ended when it comes back); an end is heard once and
// replayed to late subscribers; operators pass values, errors and ends on; values emitted from
// other threads while the main thread subscribes and leaves reach a steady subscriber whole.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/social/subject.h"
#include "tests/game/social/social_fixture.h"

namespace {

using lf::test::SocialProbe;
using Ints = Subject<int, std::string>;

// Records what a subscriber hears. The handlers from Listen() hold this object's address, so it
// must stay in place and outlive the subscription.
struct Heard {
    std::vector<int> values;
    std::vector<std::string> errors;
    int completions = 0;

    Observer<int, std::string> Listen() {
        return {[this](const int& v) { values.push_back(v); }, [this](const std::string& e) { errors.push_back(e); },
                [this] { ++completions; }};
    }
};

// Stops the owner in four ways between two values. The first emit reaches both subscribers; 2, 3
// and the completion reach only the other one. So the owner has heard {1} and no end, and the
// other {1, 2, 3} and one end, also when the owner is active again before 3 is emitted.
TEST(StreamTest, ASubscriptionEndsUnheardWhenItsOwnerStopsAndStaysEnded) {
    struct Case {
        const char* name;
        std::function<void(lf::World&, SocialProbe&)> stop;
        std::function<void(lf::World&, SocialProbe&)> comeBack;
    };
    const Case cases[] = {
        {"its object deactivated", [](lf::World&, SocialProbe& p) { p.Object().SetActive(false); },
         [](lf::World&, SocialProbe& p) { p.Object().SetActive(true); }},
        {"a parent deactivated", [](lf::World&, SocialProbe& p) { p.Object().GetTransform().Parent()->Object().SetActive(false); },
         [](lf::World&, SocialProbe& p) { p.Object().GetTransform().Parent()->Object().SetActive(true); }},
        {"the component destroyed", [](lf::World& w, SocialProbe& p) { w.Destroy(&p); }, nullptr},
        {"its object destroyed", [](lf::World& w, SocialProbe& p) { w.Destroy(&p.Object()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lf::test::HeadlessGame game;
        lf::World& world = game.GetWorld();
        lf::GameObject* parent = game.CreateObject("Parent");
        // Placed under a parent so that one case can stop the owner through the parent, without
        // touching its own object.
        SocialProbe* owner = game.CreateObject("Owner", &parent->GetTransform())->AddComponent<SocialProbe>();
        SocialProbe* other = game.CreateObject("Other")->AddComponent<SocialProbe>();
        Ints subject;
        Heard stopped, kept;
        // The returned handle is dropped and the value 1 is still heard, so it is the owner, not
        // the handle, that keeps a subscription alive.
        subject.AsStream().Subscribe(*owner, stopped.Listen());
        Subscription keptSub = subject.AsStream().Subscribe(*other, kept.Listen());
        subject.Emit(1);
        c.stop(world, *owner);
        // Read before the next frame; in the cases that destroy the owner it is not touched again
        // after this.
        EXPECT_EQ(owner->WorkCount(lf::WorkKind::Subscription), 0u) << "expected the owner's subscription ended with it";
        subject.Emit(2);
        if (c.comeBack) c.comeBack(world, *owner);
        game.RunFrames(1);
        subject.Emit(3);
        subject.Complete();
        EXPECT_EQ(stopped.values, std::vector<int>{1}) << "expected only the value before the owner stopped";
        EXPECT_EQ(stopped.completions, 0) << "expected the end unheard by a subscription that had ended";
        EXPECT_EQ(kept.values, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(kept.completions, 1);
        EXPECT_FALSE(keptSub.Active()) << "expected the completion to end the subscription";
    }
}

// An inactive owner could not end the subscription by stopping, so none is made: the handle comes
// back inactive and the subject gains no observer.
TEST(StreamTest, AnOwnerThatCannotOwnWorkGetsNoSubscriptionAndAWarning) {
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    SocialProbe* owner = game.CreateObject("Asleep")->AddComponent<SocialProbe>();
    owner->Object().SetActive(false);
    Ints subject;
    Heard heard;
    const Subscription sub = subject.AsStream().Subscribe(*owner, heard.Listen());
    subject.Emit(1);
    EXPECT_FALSE(sub.Active());
    EXPECT_TRUE(heard.values.empty());
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_TRUE(log.ContainsText("A subscription cannot be made on the inactive object '/Asleep'")) << log.Dump();
}

TEST(StreamTest, EndsAreHeardOnceAndReplayedToLateSubscribersThroughOperators) {
    lf::test::HeadlessGame game;
    SocialProbe* owner = game.CreateObject("Owner")->AddComponent<SocialProbe>();

    // With replay the subject keeps 4 and 5 for later subscribers; 6 comes after the end and is
    // dropped. The late subscriber's Where removes 4, Select turns 5 into 50, and the completion
    // passes through both.
    Ints outcome(/*replay=*/true);
    outcome.Emit(4);
    outcome.Emit(5);
    outcome.Complete();
    outcome.Emit(6);
    Heard late;
    outcome.AsStream().Where([](int v) { return v != 4; }).Select([](int v) { return v * 10; }).Subscribe(*owner, late.Listen());
    EXPECT_EQ(late.values, std::vector<int>{50}) << "expected the replayed values through Where and Select, none after the end";
    EXPECT_EQ(late.completions, 1);

    Ints failing;
    Heard before, after;
    const Subscription sub = failing.AsStream().Subscribe(*owner, before.Listen());
    failing.Emit(1);
    failing.Fail("broken");
    // The subject has already ended with "broken", so neither this error nor the completion after
    // it changes what early or late subscribers hear.
    failing.Fail("again");
    failing.Complete();
    failing.AsStream().Subscribe(*owner, after.Listen());
    EXPECT_EQ(before.errors, std::vector<std::string>{"broken"}) << "expected one error, and no completion after it";
    EXPECT_EQ(before.completions, 0);
    EXPECT_FALSE(sub.Active());
    EXPECT_EQ(after.errors, std::vector<std::string>{"broken"}) << "expected a late subscriber to hear the error at once";
    EXPECT_TRUE(after.values.empty()) << "expected no values replayed without replay";

    // A value turned into an error ends the subscriber and takes it off the subject.
    Ints source;
    Heard lifted;
    source.AsStream()
        .Lift<int>([](const int& v, const Observer<int, std::string>& down) {
            if (v < 0) down.onError("negative");
            else down.onNext(v);
        })
        .Subscribe(*owner, lifted.Listen());
    // 1 goes through unchanged, -1 becomes an error that ends the subscriber, and 2 finds nobody.
    // The source itself has not ended, so an empty observer list shows that the subscriber was
    // removed.
    source.Emit(1);
    source.Emit(-1);
    source.Emit(2);
    EXPECT_EQ(lifted.values, std::vector<int>{1});
    EXPECT_EQ(lifted.errors, std::vector<std::string>{"negative"});
    EXPECT_FALSE(source.HasObservers()) << "expected the ended subscriber taken off the subject";

    Heard empty;
    Stream<int, std::string>::Empty().Subscribe(*owner, empty.Listen());
    EXPECT_EQ(empty.completions, 1);
}

// Three threads emit while the main thread keeps changing the list of observers. The steady
// subscriber must neither lose a value nor hear one twice.
TEST(StreamTest, ValuesFromOtherThreadsReachASteadySubscriberWhileOthersComeAndGo) {
    lf::test::HeadlessGame game;
    SocialProbe* owner = game.CreateObject("Owner")->AddComponent<SocialProbe>();
    Ints subject;
    // Atomic because the handlers run inside Emit, on the emitting threads.
    std::atomic<int> steady{0};
    std::atomic<int> passing{0};
    // Subscribed before the threads are released, so the full count can be expected of it.
    subject.AsStream().Subscribe(*owner, [&](const int&) { steady.fetch_add(1); });
    constexpr int kPerThread = 2000;
    std::atomic<bool> go{false};
    std::vector<std::thread> emitters;
    for (int t = 0; t < 3; ++t) {
        // Each thread waits for "go", so that the emitting overlaps with the loop below instead of
        // being over before it starts.
        emitters.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) subject.Emit(i);
        });
    }
    go.store(true);
    for (int i = 0; i < 300; ++i) {
        // How many values these short subscriptions catch depends on timing, so "passing" is not
        // compared with a fixed number.
        Subscription s = subject.AsStream().Subscribe(*owner, [&](const int&) { passing.fetch_add(1); });
        s.Unsubscribe();
    }
    // Joined before the counts are read and before the subject goes out of scope, as the threads
    // use both by reference.
    for (std::thread& t : emitters) t.join();
    // Three threads with 2000 values each make exactly 6000.
    EXPECT_EQ(steady.load(), 3 * kPerThread) << "expected every value emitted";
    const int afterJoin = passing.load();
    subject.Emit(0);
    EXPECT_EQ(passing.load(), afterJoin) << "expected nothing for subscriptions that left";
}

}  // namespace
