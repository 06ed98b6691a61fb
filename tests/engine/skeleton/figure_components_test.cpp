// The two figures on the headless clock: the world figure builds an object per part under its
// own (parented as the parts are) and poses them each Update; the UI figure draws a quad per
// visible part; both rebuild from a new data set and refuse an unknown animation in the log.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "tests/engine/skeleton/figure_fixture.h"
#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

// The tests attach a figure component, give it data from the fixture's files, and let the headless
// game's frames move the time on, 60 of them to the second. The world figure is judged by the part
// objects it makes, their parents, transforms and sprite renderers; the UI figure by the number of
// quads the backend drew in the last frame. Setting the data builds the parts, so it comes before
// an animation is asked for. One test leaves both steps to a scene file and checks that the
// outcome is the same.
TEST(WorldFigure, BuildsAPartObjectPerPartUnderItsParent) {
    test::FigureFiles files;
    test::HeadlessGame game;
    auto* figure = game.CreateObject("Singer")->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(&files.Dancer());
    // No frame has run yet: the parts are there as soon as the data is set.
    ASSERT_EQ(figure->PartCount(), 2u);
    GameObject* body = figure->PartObject(0);
    GameObject* head = figure->PartObject(1);
    EXPECT_EQ(body->Name(), "body");
    EXPECT_EQ(body->GetTransform().Parent(), &figure->GetTransform());
    EXPECT_EQ(head->GetTransform().Parent(), &body->GetTransform()) << "expected head under body";
    EXPECT_FLOAT_EQ(head->GetTransform().LocalRotation().ZDegrees(), 10) << "expected the setup pose before playing";
    ASSERT_NE(body->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(body->GetComponent<SpriteRenderer>()->size, (Vec2{1, 2}));
}

TEST(WorldFigure, PosesItsPartsOnTheGameClock) {
    test::FigureFiles files;
    test::HeadlessGame game;
    auto* figure = game.CreateObject("Singer")->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(&files.Dancer());
    ASSERT_TRUE(figure->SetAnimation("step", false));
    // 15 frames at 1/60 s each.
    game.RunFrames(15);  // 0.25 s
    const Vec3 p = figure->PartObject(0)->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 1, 1e-4) << "expected x 1 at 0.25 s, got " << p.x;
    EXPECT_NEAR(p.y, 2, 1e-4) << "expected y 2 at 0.25 s, got " << p.y;

    ASSERT_TRUE(figure->SetAnimation("blink", false));
    // The new animation starts from 0, so the 18 frames count from here and not on top of the 15
    // before.
    game.RunFrames(18);  // 0.3 s: the head is hidden
    auto* head = figure->PartObject(1)->GetComponent<SpriteRenderer>();
    // A hidden part keeps its object and has its renderer switched off. The colour is still posed
    // meanwhile, as the alpha checked next shows.
    EXPECT_FALSE(head->Enabled()) << "expected the hidden head's renderer off";
    EXPECT_NEAR(head->color.a, 0.4f, 1e-4) << "expected alpha 0.4, got " << head->color.a;
    // 18 + 13 = 31 frames, about 0.517 s, just past the end. The animation does not loop, so the
    // head stays as the last key leaves it.
    game.RunFrames(13);  // past its end at 0.5 s: shown again, held there
    EXPECT_TRUE(head->Enabled());
}

TEST(WorldFigure, NewDataSetRebuildsTheParts) {
    test::FigureFiles files;
    test::HeadlessGame game;
    GameObject* root = game.CreateObject("Singer");
    auto* figure = root->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(&files.Dancer());
    ASSERT_TRUE(figure->SetAnimation("idle", true));
    // Changing the data drops what was playing, as idle belonged to the dancer.
    figure->SetSkeletonData(&files.Drummer());
    EXPECT_EQ(figure->State().Current(), nullptr) << "expected nothing playing on the new figure";
    // The children are counted after a frame has run, by which time the dancer's parts must be
    // gone.
    game.RunFrames(1);
    ASSERT_EQ(figure->PartCount(), 3u);
    // The drummer has three parts but one child under the figure: the others hang below the torso,
    // part 2 under part 1.
    ASSERT_EQ(root->GetTransform().ChildCount(), 1) << "expected only the drummer's torso left under the figure";
    EXPECT_EQ(root->GetTransform().GetChild(0)->Object().Name(), "torso");
    EXPECT_EQ(figure->PartObject(2)->GetTransform().Parent(), &figure->PartObject(1)->GetTransform());
}

TEST(WorldFigure, UnknownAnimationIsLoggedWithTheObjectAndFigure) {
    test::FigureFiles files;
    test::HeadlessGame game;
    auto* figure = game.CreateObject("Singer")->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(&files.Dancer());
    LogCapture log;
    // The refusal comes back as false, and the logged line puts the object's name before the
    // figure's own message, so that one figure among many can be found.
    EXPECT_FALSE(figure->AddAnimation("sad", false));
    EXPECT_TRUE(log.Contains("Singer: figure 'dancer': no animation 'sad' (it has idle, step, blink)", LogLevel::Error))
        << "got " << log.Dump();
}

// A scene (or panel) names the figure file; a broken one stops the load naming file and place.
TEST(WorldFigure, ComesFromSceneData) {
    test::FigureFiles files;
    // The animation moves a part "b" while the figure has only "a", so the file is valid JSON and
    // fails on its meaning.
    files.Write("figures/bad.json", R"({"parts": [{"name": "a"}], "animations": {"idle": {"parts": {"b": {}}}}})");
    test::HeadlessGame game(test::HeadlessOptions{.assetsDir = files.Root()});
    // The list is set before the scene files are written; they have to exist only when they are
    // loaded.
    game.Eng().Scenes().SetBuildList({"scenes/good.json", "scenes/bad.json"});
    files.Write("scenes/good.json", R"({"objects": [{"name": "Singer", "components": [{"type": "SkeletonAnimation",
        "skeletonData": "figures/dancer.json", "animationName": "idle", "sortingOrder": 5}]}]})");
    files.Write("scenes/bad.json", R"({"objects": [{"name": "Singer", "components": [{"type": "SkeletonAnimation",
        "skeletonData": "figures/bad.json"}]}]})");

    ASSERT_TRUE(game.Eng().Scenes().LoadScene(0));
    GameObject* singer = game.GetWorld().Find("Singer");
    ASSERT_NE(singer, nullptr);
    auto* figure = singer->GetComponent<SkeletonAnimation>();
    ASSERT_EQ(figure->PartCount(), 2u);
    ASSERT_NE(figure->State().Current(), nullptr);
    // Nothing in the test starts an animation and no frame has run, so idle can only come from the
    // scene's animationName.
    EXPECT_EQ(figure->State().Current()->name, "idle");
    // The order set on the figure is passed on to the renderers of its parts; the head, a nested
    // part, is the one checked.
    EXPECT_EQ(figure->PartObject(1)->GetComponent<SpriteRenderer>()->sortingOrder, 5);

    LogCapture log;
    EXPECT_FALSE(game.Eng().Scenes().LoadScene(1));
    EXPECT_TRUE(log.ContainsText("figures/bad.json: /animations/idle/parts/b: the figure has no part 'b'"))
        << "got " << log.Dump();
}

TEST(UIFigure, DrawsAQuadPerVisiblePartAndAdvancesInUpdate) {
    test::FigureFiles files;
    test::UIScene ui;
    auto* figure = ui.Box("Opponent", ui.root, {100, 100, 300, 300})->AddComponent<SkeletonGraphic>();
    figure->SetSkeletonData(&files.Drummer());
    // A frame has to run before quads are counted, as the backend reports those of the last frame
    // drawn.
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 3) << "expected one quad per part of the drummer";

    figure->SetSkeletonData(&files.Dancer());
    ASSERT_TRUE(figure->SetAnimation("blink", true));
    // 18 frames make 0.3 s, inside the time blink hides the head, so of the dancer's two parts
    // only the body is drawn. The new data also has to replace the drummer's three quads.
    ui.game.RunFrames(18);
    EXPECT_NEAR(figure->State().CurrentTime(), 0.3f, 1e-4) << "expected 0.3 s played";
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 1) << "expected the hidden head left out";

    // Cleared while the head is hidden, so the second quad coming back shows that the setup pose
    // is restored and not the last pose kept.
    figure->ClearTrack();
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 2) << "expected the setup pose, both parts, after a clear";
    LogCapture log;
    EXPECT_FALSE(figure->SetAnimation("aaa", false));
    EXPECT_TRUE(log.ContainsText("Opponent: figure 'dancer': no animation 'aaa'")) << "got " << log.Dump();
}

}  // namespace
}  // namespace lf
