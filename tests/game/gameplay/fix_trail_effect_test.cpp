// Tests of trails on pooled effects: a moving object leaves a fading path, and an effect put
// away and taken out elsewhere starts without the old one.
#include "game/gameplay/fix_trail_effect.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/util/simple_pool.h"
#include "tests/support/headless_game.h"

namespace {

// The longest segment drawn by the trails of the world, in world units.
float LongestSegment(lf::World& world) {
    float longest = 0;
    for (lf::SpriteRenderer* r : world.FindObjectsOfType<lf::SpriteRenderer>())
        if (r->Object().Name().find("(trail") != std::string::npos && r->Object().ActiveSelf()) longest = std::max(longest, r->size.y);
    return longest;
}

TEST(FixTrailEffectTest, APutAwayEffectComesBackElsewhereWithoutItsOldStreak) {
    lf::test::HeadlessGame game;
    lf::GameObject* templ = game.CreateObject("Spark");
    lf::GameObject* streak = game.CreateObject("Streak", &templ->GetTransform());
    auto* trail = streak->AddComponent<lf::TrailRenderer>();
    trail->time = 1.0f;
    templ->AddComponent<FixTrailEffect>()->trails = {trail};
    templ->SetActive(false);

    lf::GameObject* a = SimplePool::Spawn(templ, {0, 0, 0}, lf::Quat::Identity(), true);
    for (int i = 1; i <= 5; ++i) {
        a->GetTransform().SetPosition({0, 0.1f * static_cast<float>(i), 0});
        game.RunFrames(1);
    }
    lf::TrailRenderer* used = a->GetTransform().Find("Streak")->Object().GetComponent<lf::TrailRenderer>();
    EXPECT_EQ(used->PointCount(), 5) << "expected a point for each of the five places it was seen at";
    EXPECT_NEAR(LongestSegment(game.GetWorld()), 0.1f, 1e-4);

    SimplePool::Despawn(a);
    EXPECT_EQ(used->PointCount(), 0) << "expected the trail cleared when put away";
    lf::GameObject* b = SimplePool::Spawn(templ, {3, -3, 0}, lf::Quat::Identity(), true);
    ASSERT_EQ(b, a) << "expected the pool to hand the same object back";
    game.RunFrames(1);
    EXPECT_LT(LongestSegment(game.GetWorld()), 0.01f) << "expected no streak from the old place, got one of "
                                                      << LongestSegment(game.GetWorld());
}

}  // namespace
