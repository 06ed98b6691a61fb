// Buttons under the pointer: what makes a click (down and up over the same button, while it
// and its groups are interactable), where the handlers run, and the colour-tint looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

using Kind = PlatformEvent::Kind;
using test::ProbeGraphic;
using test::UIScene;

// Members are initialised in the order declared, and ButtonBox needs the scene and the address of
// clicks, so both must stay above button. The button spans x 100 to 300 and y 100 to 200; inside
// lies on it and outside is clear of it.
class ButtonTest : public ::testing::Test {
protected:
    UIScene ui;
    int clicks = 0;
    Button* button = ui.ButtonBox("Play", ui.root, {100, 100, 200, 100}, &clicks);
    const Vec2 inside{150, 150};
    const Vec2 outside{800, 800};
};

TEST_F(ButtonTest, DownAndUpOverTheSameButtonClicksOnce) {
    const struct {
        const char* name;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"down and up over the button", inside, inside, 1},
        {"up at another place of the button", inside, {290, 190}, 1},
        {"down over, up elsewhere", inside, outside, 0},
        {"down elsewhere, up over", outside, inside, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        ui.Tap(c.down, c.up);
        ui.game.RunFrames(2);
        EXPECT_EQ(clicks, c.clicks) << c.name << ": expected " << c.clicks << " click(s), got " << clicks;
    }

    // Down and up within one frame still counts, once.
    clicks = 0;
    ui.Push(Kind::PointerDown, inside);
    ui.Push(Kind::PointerUp, inside);
    ui.game.RunFrames(1);
    EXPECT_EQ(clicks, 1) << "expected one click for a down and up in the same frame";
}

TEST_F(ButtonTest, HandlersRunInThePointerStepOfTheFrameOfTheUp) {
    ui.Push(Kind::PointerDown, inside);
    ui.game.RunFrames(1);
    EXPECT_EQ(clicks, 0) << "expected no click on the down alone";
    // Taken after the frame of the down, so the next frame makes the count one higher. A handler
    // put off to a later frame would leave clickedFrame at 0, as no further frame is run.
    const uint64_t frameBefore = ui.game.Clock().FrameCount();
    uint64_t clickedFrame = 0;
    button->onClick.AddListener(*button, [&] { clickedFrame = ui.game.Clock().FrameCount(); });
    ui.Push(Kind::PointerUp, inside);
    ui.game.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickedFrame, frameBefore + 1) << "expected the handler to run within the frame of the up";
}

TEST_F(ButtonTest, NothingHappensWhenNotInteractableOrCovered) {
    button->SetInteractable(false);
    ui.Tap(inside);
    EXPECT_EQ(clicks, 0) << "expected no click on a non-interactable button";
    button->SetInteractable(true);

    // The group sits on the root, above the button, whose own flag is back on, so the group alone
    // stops the click.
    auto* group = ui.root->AddComponent<CanvasGroup>();
    group->interactable = false;
    ui.Tap(inside);
    EXPECT_EQ(clicks, 0) << "expected no click under a non-interactable group";
    EXPECT_FALSE(button->IsInteractable());
    group->interactable = true;

    // A popup's backdrop over the button takes the touch.
    GameObject* popup = ui.Box("Backdrop", ui.root, {0, 0, 1080, 1920});
    popup->AddComponent<Image>();
    ui.Tap(inside);
    EXPECT_EQ(clicks, 0) << "expected no click through a covering image";
    popup->SetActive(false);
    // The count is not cleared between the taps, so the 1 expected here also shows that no blocked
    // tap was delivered late.
    ui.Tap(inside);
    EXPECT_EQ(clicks, 1) << "expected the click once the cover is gone";
}

TEST_F(ButtonTest, ATouchOnAChildWithoutAButtonPressesTheParent) {
    // Boxes are placed relative to their parent: the label starts at (110, 110) on the canvas, so
    // the tap at (115, 115) touches it. Inner starts at (200, 110) in the same way.
    GameObject* label = ui.Box("Label", &button->Object(), {10, 10, 50, 50});
    label->AddComponent<Image>();
    ui.Tap({115, 115});
    EXPECT_EQ(clicks, 1) << "expected the parent's button to click";

    int childClicks = 0;
    ui.ButtonBox("Inner", &button->Object(), {100, 10, 50, 50}, &childClicks);
    ui.Tap({210, 115});
    EXPECT_EQ(childClicks, 1) << "expected the child's own button to take it";
    EXPECT_EQ(clicks, 1) << "expected the parent not to click as well";
}

TEST_F(ButtonTest, RemoveAllListenersThenAddRewiresTheButton) {
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    ui.Tap(inside);
    EXPECT_EQ(clicks, 0) << "expected the removed handler not to run";

    std::vector<int> calls;
    // The row is captured by value, so each handler keeps its own number, while both append to the
    // one shared list.
    for (int row : {3, 4}) button->onClick.AddListener(*button, [&calls, row] { calls.push_back(row); });
    // A handler that rewires its own button while the click runs does not disturb it.
    button->onClick.AddListener(*button, [this] { button->onClick.RemoveAllListeners(); });
    // The rewiring handler was added last, so it empties the list while the click is still going
    // through it. The zero count below shows that it removed itself as well.
    ui.Tap(inside);
    EXPECT_EQ(calls, (std::vector<int>{3, 4})) << "expected both new handlers, in the order added";
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST_F(ButtonTest, TintShowsPressedWhileHeldAndDisabledWhenNotInteractable) {
    // A probe as the target graphic, to see the colour it is drawn with.
    auto* probe = ui.Box("Face", ui.root, {0, 0, 10, 10})->AddComponent<ProbeGraphic>();
    // Green is 0.5 so that a multiplied tint gives 0.39 and can be told from one that replaces the
    // colour, which would give 0.78.
    probe->color = {1, 0.5f, 1, 1};
    button->targetGraphic = probe;
    const Color pressed{0.78f, 0.78f, 0.78f, 1};
    const Color disabled{0.6f, 0.6f, 0.6f, 0.5f};

    ui.game.RunFrames(1);
    EXPECT_EQ(probe->lastColor, (Color{1, 0.5f, 1, 1})) << "expected the normal look untinted";

    ui.Push(Kind::PointerDown, inside);
    ui.game.RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(probe->Tint(), pressed);
    EXPECT_FLOAT_EQ(probe->lastColor.g, 0.5f * 0.78f) << "expected the pressed tint multiplied in while drawn";
    EXPECT_EQ(probe->color, (Color{1, 0.5f, 1, 1})) << "expected the graphic's own colour unchanged";

    // The pointer is still down; leaving the button is enough to drop the pressed look. The up
    // that follows ends the press, so the disabled look is checked with nothing held.
    ui.Push(Kind::PointerMove, outside);
    ui.game.RunFrames(1);
    EXPECT_EQ(probe->Tint(), Color::White()) << "expected the normal look once the pointer leaves";
    ui.Push(Kind::PointerUp, outside);
    ui.game.RunFrames(1);

    button->SetInteractable(false);
    ui.game.RunFrames(1);
    EXPECT_EQ(probe->Tint(), disabled);
    EXPECT_FLOAT_EQ(probe->lastColor.a, 0.5f) << "expected the disabled look's alpha";
    // No frame is run before the check below, so switching the button off must clear the tint at
    // once.
    button->SetEnabled(false);
    EXPECT_EQ(probe->Tint(), Color::White()) << "expected a switched-off button to leave its graphic untinted";
}

// Fingers by pointer id: the UI follows one at a time, and a second finger takes it over while
// the first holds nothing of the UI (the finger that holds the catcher).
TEST_F(ButtonTest, ASecondFingerPressesWhileTheFirstHoldsNothingAndIsRefusedWhileItHoldsAButton) {
    using Outcome = PressRecord::Outcome;
    struct Event {
        Kind kind;
        Vec2 at;
        int64_t pointer;
    };
    struct Case {
        const char* name;
        // One inner list per frame: its events are queued together and handled by a single
        // RunFrames call.
        std::vector<std::vector<Event>> frames;
        int playClicks, quitClicks;
        int64_t recordOf;  // the pointer whose last press is checked
        Outcome outcome;
    };
    const Vec2 quit{650, 150};
    // In the third case finger 1 holds Play, so finger 2's down on Quit is refused and its up
    // clicks nothing, while finger 1 still gets its click. In the fourth, the second down of
    // pointer 0 leaves the press with Play, and the up over Quit releases it off the button.
    const Case cases[] = {
        {"a second finger taps while the first holds nothing",
         {{{Kind::PointerDown, outside, 1}}, {{Kind::PointerDown, inside, 2}}, {{Kind::PointerUp, inside, 2}},
          {{Kind::PointerUp, outside, 1}}},
         1, 0, 2, Outcome::Clicked},
        {"the first finger's moves and up do not touch the second's press",
         {{{Kind::PointerDown, outside, 1}},
          {{Kind::PointerDown, inside, 2}},
          {{Kind::PointerMove, quit, 1}, {Kind::PointerUp, quit, 1}},
          {{Kind::PointerUp, inside, 2}}},
         1, 0, 2, Outcome::Clicked},
        {"a second finger while the first holds a button",
         {{{Kind::PointerDown, inside, 1}}, {{Kind::PointerDown, quit, 2}}, {{Kind::PointerUp, quit, 2}},
          {{Kind::PointerUp, inside, 1}}},
         1, 0, 2, Outcome::Refused},
        {"a second down of one pointer only moves it (the mouse)",
         {{{Kind::PointerDown, inside, 0}}, {{Kind::PointerDown, quit, 0}}, {{Kind::PointerUp, quit, 0}}},
         0, 0, 0, Outcome::ReleasedOff},
        {"a down on nothing", {{{Kind::PointerDown, outside, 3}}, {{Kind::PointerUp, inside, 3}}}, 0, 0, 3,
         Outcome::NoButton},
    };
    int quitClicks = 0;
    Button* quitButton = ui.ButtonBox("Quit", ui.root, {600, 100, 200, 100}, &quitClicks);
    for (const Case& c : cases) {
        clicks = quitClicks = 0;
        for (const auto& frame : c.frames) {
            // Events go to the engine directly because the pointer id matters here; Screen turns
            // the canvas point into the one an event carries.
            for (const Event& e : frame) ui.game.Eng().PushEvent({e.kind, ui.Screen(e.at), e.pointer});
            ui.game.RunFrames(1);
        }
        EXPECT_EQ(clicks, c.playClicks) << c.name << ": clicks of Play";
        EXPECT_EQ(quitClicks, c.quitClicks) << c.name << ": clicks of Quit";
        const PressRecord* record = ui.UI().LastPressOf(c.recordOf);
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->outcome, c.outcome) << c.name << ": expected outcome " << static_cast<int>(c.outcome)
                                              << ", got " << static_cast<int>(record->outcome);
        // A refused press also records which button stood in the way: Play, held by finger 1.
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(record->holder.Get(), button) << c.name;
        }
        // The cases run in one scene, so a press left over here would spill into the next case.
        EXPECT_EQ(ui.UI().PressedButton(), nullptr) << c.name << ": expected nothing held at the end";
    }
    EXPECT_NE(quitButton, nullptr);
}

TEST_F(ButtonTest, TargetGraphicDefaultsToTheGraphicOnTheButtonsObject) {
    // This test assigns no targetGraphic, so the lookup has to fall back to the Image on the
    // button's own object.
    EXPECT_EQ(button->TargetGraphic(), button->Object().GetComponent<Image>());
}

}  // namespace
}  // namespace lf
