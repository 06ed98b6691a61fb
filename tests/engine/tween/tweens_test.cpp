// The helpers game code starts tweens with: an object's position and scale (one axis or all),
// a colour's alpha, the punch of a scale; and the callable that keeps small captures inline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/tween/small_function.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_game.h"

namespace {

using lf::Vec3;

std::string Show(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class TweensTest : public ::testing::Test {
protected:
    // The tweens of a component of the test's own, which owns them.
    lf::OwnedTweens Tw() {
        // Made on the first call and reused after that, so the tweens of one test hang on a single
        // component. Only a plain pointer to it is kept here.
        if (!owner_) owner_ = game.CreateObject("Owner")->AddComponent<lf::Component>();
        return lf::Tween(*owner_);
    }
    lf::test::HeadlessGame game;

private:
    lf::Component* owner_ = nullptr;
};

TEST_F(TweensTest, OneAxisMovesLeaveTheOtherAxesAndStartWhereTheObjectIsThen) {
    lf::GameObject* root = game.CreateObject("Root");
    lf::Transform& t = root->GetTransform();
    // As a panel's in-animation: tween made first, start state set after, delayed start.
    lf::TweenHandle h = Tw().LocalMoveY(*root, 0, 0.5f).SetDelay(0.1f);
    t.SetLocalPosition({0, 1920, 0});
    // A frame is a sixtieth of a second, so six of them use up the 0.1 s delay. A start read when
    // the tween was made would miss the 1920 set just above.
    game.RunFrames(6);
    EXPECT_EQ(t.LocalPosition(), Vec3(0, 1920, 0)) << "expected the start read when the delay ends, got "
                                                     << Show(t.LocalPosition());
    t.SetLocalPosition({7, t.LocalPosition().y, 3});  // someone else moves x and z meanwhile
    // Fifteen frames are 0.25 s, half of the move. Going from 1920 to 0, the eased share already
    // covered is taken off, which leaves 1920 * (1 - ease(0.5)).
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 1920 * (1 - lf::Evaluate(lf::kDefaultEase, 0.5f)));
    EXPECT_EQ(t.LocalPosition().x, 7.0f) << "expected x left alone";
    EXPECT_EQ(t.LocalPosition().z, 3.0f) << "expected z left alone";
    game.RunFrames(15);
    EXPECT_EQ(t.LocalPosition(), Vec3(7, 0, 3)) << "expected exactly y = 0 at the end, got " << Show(t.LocalPosition());
    EXPECT_FALSE(h.IsActive());

    Tw().LocalMoveX(*root, -270, 0.5f);
    // The delay equals the length of the x move, so the two can be started together without
    // fighting over x: after 30 frames x rests at -270, and the whole move then takes its 60
    // frames.
    Tw().LocalMove(*root, {1, 2, 3}, 1.0f).SetDelay(0.5f);
    game.RunFrames(30);
    EXPECT_EQ(t.LocalPosition(), Vec3(-270, 0, 3));
    game.RunFrames(60);
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 2, 3)) << "expected the whole move to end at its value, got "
                                                << Show(t.LocalPosition());
}

TEST_F(TweensTest, ScaleWithFlashPopsPastItsEndAndEndsOnIt) {
    lf::GameObject* popup = game.CreateObject("Perfect");
    popup->GetTransform().SetLocalScale({0.75f, 0.75f, 0.75f});
    float peak = 0;
    // The overshoot comes and goes inside a single RunFrames call, so a callback has to record it;
    // the scale read afterwards is just the final 1. The lambda writes to a local, which must
    // outlive the tween.
    Tw().Scale(*popup, 1, 0.2f).SetEase(lf::Ease::Flash).OnUpdate([&peak, popup] {
        peak = std::max(peak, popup->GetTransform().LocalScale().x);
    });
    game.RunFrames(12);
    EXPECT_EQ(popup->GetTransform().LocalScale(), Vec3::One()) << "expected exactly 1 after 0.2 s, got "
                                                               << Show(popup->GetTransform().LocalScale());
    // The scale travels 0.25, from 0.75 to 1, so a peak between 1.02 and 1.06 is an overshoot of
    // 8% to 24% of that distance.
    EXPECT_GT(peak, 1.02f) << "expected the pop to pass 1, peak " << peak;
    EXPECT_LT(peak, 1.06f) << "expected a small pop, peak " << peak;
}

TEST_F(TweensTest, PunchSwingsOutThePunchWayThenBackAndEndsExactlyAtTheStart) {
    struct Case {
        float duration;
        int vibrato;
        float elasticity;
    };
    // The first: the catcher's punch on a hit, 6 frames.
    for (Case c : {Case{0.1f, 1, 1.0f}, Case{1.0f, 3, 0.5f}, Case{0.5f, 2, 0.0f}}) {
        const std::string name = std::to_string(c.duration) + " s, vibrato " + std::to_string(c.vibrato) +
                                 ", elasticity " + std::to_string(c.elasticity);
        lf::GameObject* target = game.CreateObject("Target");
        lf::Transform& t = target->GetTransform();
        const Vec3 start{0.5f, 0.5f, 0};
        // The axes get different strengths, six to one, so a punch applied evenly to both would
        // fail the proportion check in the loop.
        const Vec3 punch{0.3f, 0.05f, 0};
        t.SetLocalScale(start);
        int completions = 0;
        Tw().PunchScale(*target, punch, c.duration, c.vibrato, c.elasticity).OnComplete([&completions] { ++completions; });
        const int frames = lf::test::FramesFor(c.duration);
        float high = start.x, low = start.x;
        bool firstOut = false;
        // Stops one frame short, because the last frame has its own checks below: for 0.1 s that
        // is 5 frames here and 1 after the loop.
        for (int i = 0; i < frames - 1; ++i) {
            game.RunFrames(1);
            Vec3 s = t.LocalScale();
            if (i == 0) firstOut = s.x > start.x && s.y > start.y;
            high = std::max(high, s.x);
            low = std::min(low, s.x);
            // Both axes swing together, in proportion to the punch.
            EXPECT_NEAR((s.y - start.y) * punch.x, (s.x - start.x) * punch.y, 1e-5f) << name << " at frame " << i + 1;
        }
        EXPECT_TRUE(firstOut) << name << ": expected the first frame to swing out the way of the punch";
        EXPECT_LE(high, start.x + punch.x + 1e-5f) << name << ": expected no swing beyond the punch, got " << high;
        // With start 0.5 and punch 0.3, the highest x must lie above 0.77 and not beyond 0.8. The
        // margin below leaves room for a peak that falls between two frames.
        EXPECT_GT(high, start.x + punch.x * 0.9f) << name << ": expected a swing near the whole punch, got " << high;
        if (c.elasticity == 0) {
            EXPECT_GE(low, start.x) << name << ": expected no swing back past the start";
        } else {
            EXPECT_LT(low, start.x) << name << ": expected a swing back past the start";
        }
        // The limit follows the elasticity: 0.5 - 0.3 * 1 = 0.2 for the first case, 0.35 for the
        // second and the start itself for the third.
        EXPECT_GE(low, start.x - punch.x * c.elasticity - 1e-5f) << name;
        game.RunFrames(1);
        EXPECT_EQ(t.LocalScale(), start) << name << ": expected exactly the start scale at the end, got "
                                         << Show(t.LocalScale());
        EXPECT_EQ(completions, 1) << name;
    }
}

TEST_F(TweensTest, AlphaTweenKeepsTheColourAndPausedTweensOfATargetHoldWhileANewOneRuns) {
    lf::GameObject* o = game.CreateObject("Hint");
    lf::Color colour{0.2f, 0.4f, 0.6f, 1};
    auto get = [&colour] { return colour; };
    auto set = [&colour](lf::Color c) { colour = c; };
    Tw().Alpha(o, get, 0, 0.2f, set);
    game.RunFrames(6);
    const float halfway = colour.a;
    // As the hint text: its running tweens paused, then a new one from a set colour.
    EXPECT_EQ(lf::PauseTweensOf(o), 1);
    colour = lf::Color{1, 1, 1, 0};
    // The delay and the change make the 90 frames below, far more than the 0.1 s the paused tween
    // has left. Had it kept running, it would be finished and the play call would find nothing to
    // resume.
    Tw().Colour(o, get, lf::Color::White(), 0.5f, set).SetDelay(1.0f);
    game.RunFrames(90);
    EXPECT_EQ(colour, lf::Color::White()) << "expected the new tween to end at opaque white, the paused one held";
    EXPECT_FALSE(lf::IsTweening(o)) << "expected only the paused tween left";
    EXPECT_EQ(lf::PlayTweensOf(o), 1);
    // Six frames are the second half of the 0.2 s. The tween must take r, g and b from the colour
    // as it is now; values remembered from its start would bring back 0.2, 0.4 and 0.6.
    game.RunFrames(6);
    EXPECT_EQ(colour, (lf::Color{1, 1, 1, 0})) << "expected the resumed alpha tween to end at 0, keeping r, g, b";
    EXPECT_NE(halfway, 1.0f);
}

TEST(SmallFunction, KeepsSmallCapturesInlineAndLargerOnesWorkingOnTheHeap) {
    struct Counted {
        std::shared_ptr<int> alive = std::make_shared<int>(0);
    };
    lf::test::HeadlessGame game;
    lf::Ref<lf::GameObject> ref = game.CreateObject("Label");
    int hits = 0;
    int* p = &hits;
    lf::SmallFunction<void()> withRef = [ref, p] { *p += ref ? 1 : 0; };
    lf::SmallFunction<void()> withStd = std::function<void()>([p] { ++*p; });
    std::array<double, 16> big{};
    big[3] = 2;
    lf::SmallFunction<double()> large = [big] { return big[3]; };
    EXPECT_TRUE(withRef.IsInline()) << "expected a Ref and a pointer to fit inline";
    EXPECT_TRUE(withStd.IsInline()) << "expected a std::function to fit inline";
    EXPECT_FALSE(large.IsInline());
    EXPECT_EQ(large(), 2.0);

    // Moves hand the callable over without copying it; the last owner destroys it once.
    auto owned = std::make_unique<int>(5);
    std::weak_ptr<int> watch;
    {
        auto shared = std::make_shared<int>(9);
        watch = shared;
        // The unique_ptr makes this lambda impossible to copy, so the function has to accept
        // callables that can merely be moved. The capture becomes the sole owner of the 9 that
        // watch observes.
        lf::SmallFunction<int()> a = [u = std::move(owned), s = std::move(shared)] { return *u + *s; };
        lf::SmallFunction<int()> b = std::move(a);
        EXPECT_FALSE(a) << "expected a moved-from function to be empty";
        EXPECT_EQ(b(), 14);
        lf::SmallFunction<int()> c;
        c = std::move(b);
        EXPECT_EQ(c(), 14);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired()) << "expected the capture destroyed with the last owner";
    withRef();
    withStd();
    EXPECT_EQ(hits, 2);
    // If the empty std::function were wrapped like any other callable, the result would test as
    // true and calling it would throw std::bad_function_call.
    lf::SmallFunction<void()> empty = std::function<void()>();
    EXPECT_FALSE(empty) << "expected an empty std::function to make an empty function";
}

}  // namespace
