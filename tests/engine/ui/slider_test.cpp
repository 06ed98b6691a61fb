// Sliders: a value held to its range (whole steps when asked), shown by the fill and the handle,
// and driven by the pointer step: it jumps to where a press goes down and follows the held
// pointer wherever it goes, telling each change at once, until the pointer comes up.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

using Kind = PlatformEvent::Kind;
using test::UIScene;

// A slider from 0 to 100 in whole steps on a track 600 px wide at x 100..700, with a fill and a
// handle; it counts its changes and releases.
class SliderTest : public ::testing::Test {
protected:
    static constexpr UIRect kTrack{100, 800, 600, 100};

    UIScene ui;
    Slider* slider = nullptr;
    Image* fill = nullptr;
    RectTransform* handle = nullptr;
    int changes = 0;
    int releases = 0;

    void SetUp() override {
        GameObject* o = ui.Box("Slider", ui.root, kTrack);
        o->AddComponent<Image>();
        fill = ui.Box("Fill", o, {0, 0, kTrack.w, kTrack.h})->AddComponent<Image>();
        fill->type = Image::Type::Filled;
        handle = ui.Box("Handle", o, {0, 0, 40, 100})->GetComponent<RectTransform>();
        slider = o->AddComponent<Slider>();
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        slider->fillImage = fill;
        slider->handle = handle;
        slider->onValueChanged.AddListener(*slider, [this] { ++changes; });
        slider->onRelease.AddListener(*slider, [this] { ++releases; });
        slider->SetValueWithoutNotify(50);
    }
};

TEST_F(SliderTest, AValueIsHeldToTheRangeInWholeStepsAndShownByTheFillAndTheHandle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float set;
        float value;
        bool changed;
    } cases[] = {
        {"inside, rounded", 42.4f, 42, true},
        {"the same again: no change told", 42.2f, 42, false},
        {"above the range", 150, 100, true},
        {"below the range", -3, 0, true},
        {"not a number: the minimum", nan, 0, false},
        {"half a step rounds up", 62.5f, 63, true},
    };
    for (const auto& c : cases) {
        const int before = changes;
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.value) << c.name << ": expected " << c.value << ", got " << slider->Value();
        EXPECT_EQ(changes - before, c.changed ? 1 : 0) << c.name << ": expected the change told "
                                                       << (c.changed ? "once" : "not at all");
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.value / 100) << c.name << ": expected the fill at the value's share";
        EXPECT_FLOAT_EQ(handle->AnchorMin().x, c.value / 100) << c.name << ": expected the handle at the value's share";
    }
    const int before = changes;
    slider->SetValueWithoutNotify(10);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_EQ(changes, before) << "expected a value shown without notice to tell nothing";

    // Without whole steps, a range across 0 keeps fractions.
    slider->wholeNumbers = false;
    slider->minValue = -250;
    slider->maxValue = 250;
    slider->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 12.5f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 262.5f / 500);
}

TEST_F(SliderTest, APressJumpsToThePointerWhichItFollowsWhileHeldWhereverItGoes) {
    const struct {
        const char* name;
        Kind kind;
        Vec2 at;
        float value;  // read in the same frame, before anything else runs
        int changes;  // told so far
    } steps[] = {
        {"down at a quarter of the track", Kind::PointerDown, {250, 850}, 25, 1},
        {"moved to three quarters", Kind::PointerMove, {550, 850}, 75, 2},
        {"moved off the slider, above it", Kind::PointerMove, {400, 1400}, 50, 3},
        {"past the right end", Kind::PointerMove, {1000, 200}, 100, 4},
        {"past the left end", Kind::PointerMove, {-50, 850}, 0, 5},
        {"up at the middle: where it let go counts", Kind::PointerUp, {400, 850}, 50, 6},
        {"moves after the release", Kind::PointerMove, {650, 850}, 50, 6},
    };
    for (const auto& s : steps) {
        ui.Push(s.kind, s.at);
        ui.game.RunFrames(1);
        EXPECT_EQ(slider->Value(), s.value) << s.name << ": expected " << s.value << ", got " << slider->Value();
        EXPECT_EQ(changes, s.changes) << s.name << ": expected " << s.changes << " changes told, got " << changes;
    }
    EXPECT_EQ(releases, 1) << "expected one release, got " << releases;
    EXPECT_EQ(ui.UI().HeldSlider(), nullptr) << "expected no slider held after the pointer came up";

    // One that is not interactable takes no press.
    slider->interactable = false;
    ui.Tap({600, 850});
    EXPECT_EQ(slider->Value(), 50) << "expected a slider that is not interactable to keep its value";
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace lf
