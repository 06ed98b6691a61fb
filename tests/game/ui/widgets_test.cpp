// The small widgets: labels, the type-writer, toggles, item icons and the number format.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_item.h"
#include "game/ui/ui_label.h"
#include "game/ui/ui_toggle.h"
#include "game/ui/ui_toggle_group.h"
#include "game/ui/ui_type_writer.h"
#include "game/util/number_format.h"
#include "tests/support/headless_game.h"

namespace {

using lf::test::HeadlessGame;

// A label wired to a Text on the same object. The raw pointers stay usable as long as the rig,
// because the game that holds the objects is a member of it.
struct LabelRig {
    HeadlessGame game;
    lf::GameObject* obj = nullptr;
    lf::Text* text = nullptr;
    UILabel* label = nullptr;
    LabelRig() {
        obj = game.CreateObject("Label");
        obj->AddComponent<lf::RectTransform>();
        text = obj->AddComponent<lf::Text>();
        label = obj->AddComponent<UILabel>();
        // This link is what carries the label's text, colour, Show and Hide to the Text component.
        label->plainText = text;
    }
};

// The label answers text() from what was set through it and doesn't ask the component, so code
// that writes to the Text directly leaves the two out of step. Hide and Show switch the Text
// component and not the object.
TEST(UILabelTest, TextAndColourGoToTheComponentsAndReadBackWhatWasSet) {
    LabelRig rig;
    rig.text->SetText("set elsewhere");
    EXPECT_EQ(rig.label->text(), "") << "text placed in the component by other means is not seen";
    rig.label->text("Gold 300");
    EXPECT_EQ(rig.text->GetText(), "Gold 300");
    EXPECT_EQ(rig.label->text(), "Gold 300");
    rig.label->color({1, 0, 0, 1});
    EXPECT_EQ(rig.text->color, (lf::Color{1, 0, 0, 1}));
    rig.label->Hide();
    EXPECT_FALSE(rig.text->Enabled());
    rig.label->Show();
    EXPECT_TRUE(rig.text->Enabled());
}

TEST(UILabelTest, ReadsItsColourFromTheTextAtStart) {
    LabelRig rig;
    rig.text->color = {0.2f, 0.4f, 0.6f, 1};
    // The colour is picked up at start, so it has to be in the Text before the first frame runs.
    rig.game.RunFrames(1);
    EXPECT_EQ(rig.label->color(), (lf::Color{0.2f, 0.4f, 0.6f, 1}));
}

// Puts the writer on the label's own object and points it at that label.
struct WriterRig : LabelRig {
    UITypeWriter* writer = nullptr;
    WriterRig() {
        writer = obj->AddComponent<UITypeWriter>();
        writer->Label = label;
    }
};

// Steps come at frames 0, 20 and 40. The early ones append a space and a word, which is why they
// begin with a space; the last one writes the original content instead, so the finished text has
// none in front.
TEST(UITypeWriterTest, ThreeWordsStepEveryThirdOfASecondThenShowTheWholeContent) {
    WriterRig rig;
    rig.writer->Init("a b c", 1.5f);
    rig.writer->StartEffect();
    EXPECT_EQ(rig.label->text(), " a") << "the first step comes at once, with a leading space";
    EXPECT_FALSE(rig.writer->IsFinished);
    rig.game.RunFrames(19);  // 1/3 s is 20 frames
    EXPECT_EQ(rig.label->text(), " a") << "expected no second step before 1/3 s";
    rig.game.RunFrames(1);
    EXPECT_EQ(rig.label->text(), " a b");
    rig.game.RunFrames(19);
    EXPECT_FALSE(rig.writer->IsFinished);
    rig.game.RunFrames(1);  // 2/3 s after the start
    EXPECT_EQ(rig.label->text(), "a b c") << "expected the content itself at 2/3 s";
    EXPECT_TRUE(rig.writer->IsFinished);
    rig.game.RunFrames(60);
    EXPECT_EQ(rig.label->text(), "a b c") << "expected nothing more after the end";
}

// With a single word, or a duration of zero or less, there is nothing to spread out, so
// StartEffect sets the whole text and IsFinished before it returns.
TEST(UITypeWriterTest, OneWordOrNoDurationShowsTheContentAtOnce) {
    struct Case {
        const char* content;
        float duration;
    } cases[] = {{"hello", 1.0f}, {"a b c", 0.0f}, {"a b c", -1.0f}};
    for (const auto& c : cases) {
        WriterRig rig;
        rig.writer->Init(c.content, c.duration);
        rig.writer->StartEffect();
        EXPECT_EQ(rig.label->text(), c.content) << "content '" << c.content << "', duration " << c.duration;
        EXPECT_TRUE(rig.writer->IsFinished);
    }
}

// Each single space separates words, so two in a row leave an empty word between them and the step
// count includes it. FinishEffect writes the original content, both spaces kept, and cancels the
// pending AddCharacter call.
TEST(UITypeWriterTest, TwoSpacesMakeAnEmptyWordAndFinishCancelsTheSteps) {
    WriterRig rig;
    rig.writer->Init("a  b", 3.0f);
    rig.writer->StartEffect();
    EXPECT_EQ(rig.writer->Words.size(), 3u) << "expected the words a, '' and b";
    rig.writer->FinishEffect();
    EXPECT_EQ(rig.label->text(), "a  b");
    EXPECT_FALSE(rig.writer->IsInvoking("AddCharacter"));
}

TEST(UIToggleTest, SelectTurnsOneOnAndTheOthersOffAndANonMemberTurnsAllOff) {
    HeadlessGame game;
    lf::GameObject* groupObj = game.CreateObject("Group");
    auto* group = groupObj->AddComponent<UIToggleGroup>();
    std::vector<UIToggle*> toggles;
    std::vector<lf::GameObject*> marks;
    int turnedOn = 0;
    for (int i = 0; i < 3; ++i) {
        lf::GameObject* t = game.CreateObject("Toggle" + std::to_string(i));
        auto* toggle = t->AddComponent<UIToggle>();
        lf::GameObject* mark = game.CreateObject("Mark" + std::to_string(i));
        // The mark is the object switched with the toggle's state, so its active flag shows
        // whether the toggle is on.
        toggle->toggleObj.emplace_back(mark);
        toggle->group = group;
        toggle->OnToggleEvent.AddListener(*toggle, [&turnedOn] { ++turnedOn; });
        // Links are needed both ways: the toggle's group lets Select reach the group, and the
        // group's list decides which toggles are switched.
        group->listToggle.emplace_back(toggle);
        toggles.push_back(toggle);
        marks.push_back(mark);
    }
    toggles[1]->Select();
    EXPECT_FALSE(marks[0]->ActiveSelf());
    EXPECT_TRUE(marks[1]->ActiveSelf());
    EXPECT_FALSE(marks[2]->ActiveSelf());
    // Turning the others off runs no OnToggleEvent, so a listener hears only about the new choice.
    EXPECT_EQ(turnedOn, 1) << "expected only the toggle turned on to run its callbacks";

    lf::GameObject* stranger = game.CreateObject("Stranger");
    // The group switches on the member that equals the argument and the rest off. A toggle missing
    // from the list matches none, so all three go off.
    group->Select(stranger->AddComponent<UIToggle>());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(marks[static_cast<size_t>(i)]->ActiveSelf()) << "toggle " << i;
}

// Init keeps the code name as given and writes the quantity, grouped in thousands, to QuantityLb.
TEST(UIItemTest, ShowsTheQuantityInTheNumberFormat) {
    LabelRig rig;
    auto* item = rig.obj->AddComponent<UIItem>();
    item->QuantityLb = rig.label;
    item->Init("coin", 12345);
    EXPECT_EQ(item->CodeName, "coin");
    EXPECT_EQ(rig.label->text(), "12,345");
}

// 999 and 1000 sit on either side of the first separator. INT64_MIN is the hard case: its
// magnitude doesn't fit in int64_t, so simply negating the value would overflow.
TEST(NumberFormatTest, GroupsThousands) {
    struct Case {
        int64_t value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},        {1000, "1,000"},           {12345, "12,345"},
                 {-1234567, "-1,234,567"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << "for " << c.value;
}

}  // namespace
