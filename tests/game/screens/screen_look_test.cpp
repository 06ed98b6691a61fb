// How the shipped screens look, measured on what they draw (the real catalogue, a new player):
// art with a border drawn sliced, the Story title centred, a Free play row's texts starting on
// one edge and clear of each other, the Story lock's words as large as the other body texts and
// inside their panel, and each difficulty in one colour on every screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"
#include "game/core/difficult.h"
#include "game/screens/free_play_item.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/story_mode_screen.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/drawn_box.h"

namespace {

using lf::UIRect;

// The default window (540x960) shows the view at half its size.
constexpr float kDefaultScale = 0.5f;

std::string Text(const UIRect& r) {
    std::ostringstream os;
    os << "{x " << r.x << ", y " << r.y << ", w " << r.w << ", h " << r.h << "}";
    return os.str();
}

// Alpha is left out, so two colours that differ only there print alike in a failure message.
std::string Text(lf::Color c) {
    std::ostringstream os;
    os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return os.str();
}

// Both sides of the shared part must be above zero, so boxes that merely touch do not overlap: one
// from x 0 to 10 and one from x 10 to 15 share a width of 0.
bool Overlap(const UIRect& a, const UIRect& b) {
    const UIRect shared = a.Intersection(b);
    return shared.w > 0 && shared.h > 0;
}

// Edges may coincide: a box counts as inside another of the same size and place.
bool Inside(const UIRect& inner, const UIRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Null stands for a path that finds nothing as well as for an object without the component, so
// callers assert on the result before using it.
template <class T>
T* Under(lf::GameObject& object, std::string_view path) {
    lf::Transform* t = object.GetTransform().Find(path);
    return t ? t->Object().GetComponent<T>() : nullptr;
}

class ScreenLookTest : public ::testing::Test {
protected:
    // The start-up is here and not in a constructor because ASSERT may be used in SetUp, and a
    // fatal failure here keeps the test body from running.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
        ASSERT_TRUE(lf::test::RunStartup(game)) << "expected start-up to end";
    }

    // The ink of a text at the default window's size, in canvas pixels.
    UIRect Ink(lf::TextGraphic& text) {
        // The box comes from what the text draws, not from its layout rectangle, so it shows where
        // the letters really stand. The check below is an EXPECT because ASSERT cannot be used in
        // a function that returns a value.
        const lf::test::DrawnBox drawn = lf::test::DrawAlone(text, game.Backend(), kDefaultScale);
        EXPECT_GT(drawn.quads, 0) << "expected \"" << text.text << "\" to draw something";
        return drawn.box;
    }

    // P needs a static Show and must become the current screen. It throws on failure because it
    // returns a reference and has no null to give back.
    template <class P>
    P& Open() {
        P::Show();
        // Thirty frames are half a second at 60 frames a second.
        game.RunFrames(30);  // past its fade-in
        auto* screen = dynamic_cast<P*>(GUIManager::Instance()->GetCurrentScreen());
        if (!screen) throw std::runtime_error("the screen did not open");
        return *screen;
    }

    // The framework builds a new fixture object for each test, so clicks and selections in one
    // test do not reach the next.
    lf::test::HeadlessGame game;
};

TEST_F(ScreenLookTest, ArtWithABorderIsDrawnSlicedOnEveryPanel) {
    int bordered = 0;
    // Walking the enum's own table brings a newly added panel id into the test without a change
    // here. NONE is skipped because it names no panel.
    for (const auto& entry : lf::EnumTraits<UI_PANEL>::entries) {
        if (entry.value == UI_PANEL::NONE) continue;
        // The templates are examined, so no panel has to be opened.
        UIPanel* panel = GUIManager::Instance()->GetTemplate(entry.value);
        ASSERT_NE(panel, nullptr) << "expected a template for " << entry.name;
        std::vector<lf::Image*> images;
        panel->Object().GetComponentsInChildren(images, true);
        for (lf::Image* image : images) {
            if (!image->sprite || !image->sprite->HasBorder()) continue;
            ++bordered;
            EXPECT_EQ(image->type, lf::Image::Type::Sliced)
                << entry.name << "/" << image->Object().Name() << ": expected the " << image->sprite->region
                << " art, which has a border, drawn sliced (stretched whole, its corners smear)";
        }
    }
    // If no sprite had a border, the loop would skip them all and pass without comparing anything;
    // this count catches that.
    EXPECT_GT(bordered, 10) << "expected the panel, button and row card art to bring their borders from the atlas";
}

TEST_F(ScreenLookTest, TheStoryTitleIsCentredAndAFreePlayRowsTextsStartOnOneEdge) {
    StoryModeScreen& story = Open<StoryModeScreen>();
    auto* title = Under<lf::TextGraphic>(story.Object(), "Root/Title");
    ASSERT_NE(title, nullptr);
    const UIRect ink = Ink(*title);
    // The canvas is 1080 wide, the 540-pixel window divided by the scale of 0.5, so its centre is
    // 540. Ink at x 440 with width 202 has its centre at 541, which is 1 canvas pixel or 0.5
    // window pixels off and passes.
    const float off = (ink.x + ink.w / 2 - 540) * kDefaultScale;
    EXPECT_LE(std::abs(off), 1.0f) << "expected \"STORY\" centred in the default window, got " << off
                                   << " px right of centre (ink " << Text(ink) << ")";

    FreePlayScreen& free = Open<FreePlayScreen>();
    ASSERT_FALSE(free.lsFreeItem.empty());
    FreePlayItem& row = *free.lsFreeItem[0];  // song 0: bought, so its best score shows
    auto* best = Under<lf::TextGraphic>(row.Object(), "groupUnlock/Best");
    ASSERT_NE(best, nullptr);
    const UIRect name = Ink(*row.txtName), label = Ink(*best), score = Ink(*row.txtScore);
    // The tolerance of half a window pixel below is one canvas pixel.
    const float step = (label.x - name.x) * kDefaultScale;
    EXPECT_LE(std::abs(step), 0.5f) << "expected BEST to start where the song name does, got " << step
                                    << " px from it in the default window (name " << Text(name) << ", BEST "
                                    << Text(label) << ")";
    // The gap runs from the right edge of BEST to the left edge of the score, and would be
    // negative if they overlapped. The 4 window pixels asked for are 8 on the canvas.
    EXPECT_GE((score.x - (label.x + label.w)) * kDefaultScale, 4.0f)
        << "expected a gap between BEST and the score, BEST " << Text(label) << ", score " << Text(score);
}

TEST_F(ScreenLookTest, TheStoryLockReadsAsLargeAsTheOtherBodyTextsAndStaysInItsPanel) {
    // Every chapter after the tutorial's: a new player has bought none of its three songs, so
    // each lock names all three, the longest hints there are.
    const char* hints[] = {"Buy Kestrel Kites, Tangerine Roof and Quartz Hours in Free play",
                           "Buy Marmalade Orbit, Paper Comets and Pixel Pumpkins in Free play",
                           "Buy Lagoon Relay, Gravel Postcard and Cobalt Cartwheel in Free play"};
    StoryModeScreen& story = Open<StoryModeScreen>();
    // The screen opens at chapter 0 and each pass first steps one to the right, so the order of
    // the hints must follow chapters 1, 2 and 3.
    for (const char* expected : hints) {
        SCOPED_TRACE(expected);
        story.ButtonRightSong();
        game.RunFrames(1);
        ASSERT_TRUE(story.btnLock->ActiveSelf());
        lf::TextGraphic& hint = *story.txtLockHint;
        ASSERT_EQ(hint.text, expected) << "expected the hint naming the chapter's three songs";

        // As tall as the screen's other body text, the songs list, line for line.
        const std::vector<lf::TextGraphic::LineInfo> lines = hint.LayoutLines(), songs = story.txtSong->LayoutLines();
        ASSERT_FALSE(lines.empty());
        ASSERT_FALSE(songs.empty());
        // Heights of single lines are compared, since the two texts may have different numbers of
        // lines. A larger hint passes too.
        EXPECT_GE(lines[0].rect.h, songs[0].rect.h) << "expected the hint's lines at least " << songs[0].rect.h * kDefaultScale
                                                    << " px tall in the default window, got "
                                                    << lines[0].rect.h * kDefaultScale;
        // A hint on one line would make the checks below too easy, as it would take up little of
        // the panel's height.
        EXPECT_GT(lines.size(), 1u) << "expected the long hint wrapped";

        // Inside the panel, clear of the lock and of the word above it.
        const UIRect panel = story.btnLock->GetComponent<lf::RectTransform>()->WorldRect();
        auto* locked = Under<lf::TextGraphic>(*story.btnLock, "Locked");
        auto* icon = Under<lf::RectTransform>(*story.btnLock, "Icon");
        ASSERT_NE(locked, nullptr);
        ASSERT_NE(icon, nullptr);
        const UIRect words = Ink(hint), word = Ink(*locked);
        // A margin of 16 canvas pixels is kept on each side, so width and height shrink by 32: a
        // panel of {100, 200, 600, 300} gives {116, 216, 568, 268}.
        const UIRect inner{panel.x + 16, panel.y + 16, panel.w - 32, panel.h - 32};
        EXPECT_TRUE(Inside(words, inner)) << "expected the hint inside its panel " << Text(panel) << ", got " << Text(words);
        EXPECT_FALSE(Overlap(words, word)) << "expected the hint clear of LOCKED " << Text(word) << ", got " << Text(words);
        // The lock is a picture, so its layout rectangle is used where the texts are measured by
        // their ink.
        EXPECT_FALSE(Overlap(words, icon->WorldRect())) << "expected the hint clear of the lock";
    }
}

TEST_F(ScreenLookTest, EachDifficultyShowsInOneColourOnEveryScreen) {
    FreePlayScreen& free = Open<FreePlayScreen>();
    FreePlayItem& row = *free.lsFreeItem[0];
    std::vector<lf::Color> freeColors;
    for (int i = 0; i < 3; ++i) {
        // The colour is read before the click, so entry 0 belongs to the difficulty the row opens
        // with. The comparison with Story needs the clicks to go through the difficulties in enum
        // order.
        freeColors.push_back(row.txtDiff->color);
        row.OnClickRight();
    }
    StoryModeScreen& story = Open<StoryModeScreen>();
    for (int i = 0; i < 3; ++i) {
        const auto diff = static_cast<Difficult>(i);
        SCOPED_TRACE(std::string(lf::EnumName(diff)));
        // Confirms that Story is at difficulty i, without which the colour at index i would be
        // compared with the wrong one.
        EXPECT_EQ(story.txtDiff->text, lf::EnumName(diff));
        const lf::Color shown = story.txtDiff->color;
        EXPECT_EQ(shown, freeColors[static_cast<size_t>(i)])
            << "expected Story to show it as Free play does, " << Text(freeColors[static_cast<size_t>(i)]) << ", got "
            << Text(shown);
        // Two screens could agree on a wrong colour; this ties both to the shared function.
        EXPECT_EQ(shown, DifficultColor(diff));
        story.ButtonRightDiff();
    }
    // All three pairs are needed, as the first and last may match while both differ from the
    // middle one. One colour for everything would pass the checks above.
    EXPECT_FALSE(freeColors[0] == freeColors[1] || freeColors[1] == freeColors[2] || freeColors[0] == freeColors[2])
        << "expected three colours, got " << Text(freeColors[0]) << " " << Text(freeColors[1]) << " " << Text(freeColors[2]);
}

}  // namespace
