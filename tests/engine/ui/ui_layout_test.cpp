// UI components read from layout data: every setting by its name, enumerations by member
// name, references by path, and a clear message for a value that is not a member.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/tree_builder.h"
#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

// Builds objects from JSON text and reads the results back through the live components. Build
// chains parse, build and finish with &&, so the first step to fail ends the chain and error keeps
// that step's message. One test then finds objects by path and compares their fields with the
// text; the other expects the build to fail and searches the message.
bool Build(test::HeadlessGame& game, const char* text, std::string& error) {
    TreeBuilder builder(game.GetWorld(), game.Eng().GetAssets(), "layout.json");
    return builder.Parse(Json::parse(text), error) && builder.BuildSome(-1, nullptr, 100, error) &&
           builder.Finish(error);
}

TEST(UILayout, ComponentsReadTheirSettingsFromData) {
    test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(Build(game, R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "isRoot": true, "sortingOrder": 2}],
        "children": [
            {"name": "Bar", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                 "sizeDelta": [0, 40]},
                {"type": "Image", "color": [1, 0, 0, 1], "imageType": "Filled", "fillMethod": "Radial360",
                 "fillOrigin": 2, "fillClockwise": false, "fillAmount": 0.25, "raycastTarget": false}]},
            {"name": "Play", "components": [
                {"type": "RectTransform", "sizeDelta": [300, 120]},
                {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
                {"type": "Image"},
                {"type": "Button", "interactable": false, "targetGraphic": "../Bar", "onClick": []}]}]}]})",
                      error))
        << error;

    // Paths start at the top of the world, so these lookups also show that the nested children
    // were parented as written.
    GameObject* canvas = game.GetWorld().Find("/Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->GetComponent<Canvas>()->IsRoot());
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 2);

    GameObject* bar = game.GetWorld().Find("/Canvas/Bar");
    auto* image = bar->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    // The anchors run from x 0 to 1, so a sizeDelta x of 0 gives the full canvas width, 1080. Both
    // y anchors are 0, so the height is sizeDelta y, 40, and the pivot y of 0 puts the lower edge
    // at 0.
    UIRect r = bar->GetComponent<RectTransform>()->WorldRect();
    EXPECT_EQ(r, (UIRect{0, 0, 1080, 40})) << "expected a bar along the bottom, got " << test::RectText(r);

    GameObject* play = game.GetWorld().Find("/Canvas/Play");
    auto* button = play->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    // "../Bar" is followed from Play: up to Canvas, then down to Bar. Play has an Image of its
    // own, so a button that ignored the path and took that one would fail here.
    EXPECT_EQ(button->TargetGraphic(), image) << "expected the target graphic found by its path";
    auto* group = play->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST(UILayout, AFillMethodThatIsNoMemberIsNamedInTheMessage) {
    test::HeadlessGame game;
    std::string error;
    EXPECT_FALSE(Build(game, R"({"objects": [{"name": "Icon", "components": [
            {"type": "RectTransform"}, {"type": "Image", "fillMethod": "Radial90"}]}]})",
                       error));
    // The message has to carry three things: the setting's name, the members with their numbers,
    // and the rejected value in quotes.
    for (const char* part : {"fillMethod", "Horizontal (0), Vertical (1), Radial360 (2)", "\"Radial90\""})
        EXPECT_NE(error.find(part), std::string::npos) << "expected \"" << part << "\" in \"" << error << "\"";
}

}  // namespace
}  // namespace lf
