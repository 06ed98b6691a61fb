// Plain and rich texts on a UI element, measured with the real fonts: lines wrap where the
// font says a word no longer fits, sit in the element's rectangle by their anchor, and are
// drawn from textures rendered once and kept while only the colour, the position or the
// anchor change. Without a font file a text draws nothing, and says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/log/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_context.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::TextAnchor;
using lf::UIRect;
using lf::Vec2;

// Keeps the quads of the frame being drawn.
class RecordingBackend : public lf::HeadlessBackend {
public:
    void BeginFrame(lf::Color clear) override {
        quads.clear();
        HeadlessBackend::BeginFrame(clear);
    }
    void Draw(const lf::Quad& quad) override {
        quads.push_back(quad);
        HeadlessBackend::Draw(quad);
    }
    std::vector<lf::Quad> quads;
};

class TextComponentTest : public ::testing::Test {
protected:
    TextComponentTest() {
        auto backend = std::make_unique<RecordingBackend>();
        backend_ = backend.get();
        lf::EngineOptions options;
        options.assetsDir = lf::test::SourceAssets();
        options.dataDir = data_.Path();
        options.seeded = true;
        engine_ = std::make_unique<lf::Engine>(std::move(backend), options);
    }

    // A text on an element of `size` whose centre is `center` (canvas pixels), under `parent`.
    template <class T>
    T* Make(const std::string& text, Vec2 size, Vec2 center = {540, 960}, lf::Transform* parent = nullptr) {
        GameObject* o = engine_->GetWorld().CreateObject("Label", parent);
        auto* rect = o->AddComponent<lf::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        auto* t = o->AddComponent<T>();
        t->SetText(text);
        return t;
    }

    // One frame with only this text drawn, at `scale` screen pixels per canvas pixel.
    const std::vector<lf::Quad>& Draw(lf::TextGraphic& text, float scale = 1, float alpha = 1) {
        backend_->BeginFrame(lf::Color::Black());
        lf::UIDrawContext ctx(*backend_, backend_->ScreenSize(), scale);
        text.DrawUI(ctx, alpha);
        backend_->EndFrame();
        return backend_->quads;
    }

    lf::FontId Font(lf::FontFace face, int pixels) { return engine_->Fonts().Get(face, pixels); }
    float Width(const std::string& s, lf::FontFace face = lf::FontFace::Regular) {
        return backend_->MeasureText(Font(face, 36), s).x;
    }
    lf::TextMetrics Metrics() { return backend_->FontMetrics(Font(lf::FontFace::Regular, 36)); }

    lf::test::TempDir data_;
    RecordingBackend* backend_ = nullptr;
    std::unique_ptr<lf::Engine> engine_;
};

std::string Join(const std::vector<lf::TextGraphic::LineInfo>& lines, const char* between) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? between : "") + lines[i].text;
    return s;
}

TEST_F(TextComponentTest, WrapsWhereTheNextWordNoLongerFits) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog, twice";
    auto* text = Make<lf::Text>(sentence, {300, 400});
    const auto lines = text->LayoutLines();
    ASSERT_GE(lines.size(), 3u) << "expected the sentence wrapped at 300 pixels";
    EXPECT_EQ(Join(lines, " "), sentence) << "expected every word kept, in order, broken at spaces";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].rect.w, 300) << "line " << i << " \"" << lines[i].text << "\"";
        EXPECT_EQ(lines[i].rect.w, Width(lines[i].text)) << "expected a line as wide as the font measures it";
        if (i + 1 < lines.size()) {
            const std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
            EXPECT_GT(Width(lines[i].text + " " + next), 300)
                << "expected \"" << next << "\" to fit no more on line " << i << " \"" << lines[i].text << "\"";
        }
    }
    const lf::TextMetrics m = Metrics();
    EXPECT_EQ(lines[0].rect.h, m.height);
    EXPECT_EQ(lines[0].rect.y - lines[1].rect.y, m.lineSkip) << "expected lines one line distance apart";
    EXPECT_EQ(text->PreferredSize().y, m.height + static_cast<float>(lines.size() - 1) * m.lineSkip);

    text->SetLineSpacing(1.5f);
    const auto spaced = text->LayoutLines();
    EXPECT_FLOAT_EQ(spaced[0].rect.y - spaced[1].rect.y, 1.5f * m.lineSkip);

    text->SetWrap(false);
    const auto one = text->LayoutLines();
    ASSERT_EQ(one.size(), 1u) << "expected no wrapping";
    EXPECT_GT(one[0].rect.w, 300);
    EXPECT_FLOAT_EQ(one[0].rect.x + one[0].rect.w / 2, 540) << "expected the overflowing line centred";
}

TEST_F(TextComponentTest, LineFeedsStartLinesEvenWithoutWrapping) {
    auto* text = Make<lf::Text>("Song A\nSong B\nSong C", {600, 400});
    text->SetWrap(false);
    const auto lines = text->LayoutLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Join(lines, "|"), "Song A|Song B|Song C");
}

TEST_F(TextComponentTest, AnchorsPlaceTheBlockInTheElementsRectangle) {
    // The element: 400 x 300 with its bottom-left corner at (100, 200).
    auto* text = Make<lf::Text>("Loading\n..", {400, 300}, {300, 350});
    const float h = static_cast<float>(Metrics().height), skip = static_cast<float>(Metrics().lineSkip);
    const float w0 = Width("Loading"), w1 = Width("..");
    const float block = h + skip;
    struct Case {
        TextAnchor anchor;
        float left0, left1, top;  // the lines' left edges, the first line's top
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 100, 500},
        {TextAnchor::MiddleCenter, 300 - w0 / 2, 300 - w1 / 2, 350 + block / 2},
        {TextAnchor::LowerRight, 500 - w0, 500 - w1, 200 + block},
        {TextAnchor::MiddleLeft, 100, 100, 350 + block / 2},
        {TextAnchor::UpperRight, 500 - w0, 500 - w1, 500},
    };
    for (const Case& c : cases) {
        text->SetAlignment(c.anchor);
        const auto lines = text->LayoutLines();
        ASSERT_EQ(lines.size(), 2u);
        const std::string name(lf::EnumName(c.anchor));
        EXPECT_FLOAT_EQ(lines[0].rect.x, c.left0) << name << ": first line's left";
        EXPECT_FLOAT_EQ(lines[1].rect.x, c.left1) << name << ": second line's left";
        EXPECT_FLOAT_EQ(lines[0].rect.y + lines[0].rect.h, c.top) << name << ": first line's top";
        EXPECT_FLOAT_EQ(lines[0].rect.y - lines[1].rect.y, skip) << name;
    }

    // Drawn: the texture of each line covers its rectangle, on the screen (y down).
    text->SetAlignment(TextAnchor::UpperLeft);
    const auto& quads = Draw(*text);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].center.x - quads[0].size.x / 2, 100);
    EXPECT_FLOAT_EQ(quads[0].center.y - quads[0].size.y / 2, 1920 - 500) << "expected the first line's top at 500";
    EXPECT_FLOAT_EQ(quads[0].size.x, w0);
    EXPECT_FLOAT_EQ(quads[0].size.y, h);
}

TEST_F(TextComponentTest, ScalesWithItsElement) {
    GameObject* parent = engine_->GetWorld().CreateObject("Panel");
    auto* panel = parent->AddComponent<lf::RectTransform>();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    panel->SetPivot({0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto* text = Make<lf::Text>("Gold", {300, 100}, {100, 100}, &parent->GetTransform());
    text->SetAlignment(TextAnchor::LowerLeft);
    const auto lines = text->LayoutLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].rect.w, 2 * Width("Gold")) << "expected the line twice as wide";
    EXPECT_FLOAT_EQ(lines[0].rect.x, -100) << "expected the element's left edge, (100 - 150) x 2";
    EXPECT_FLOAT_EQ(lines[0].rect.y, 100) << "expected the element's bottom edge, (100 - 50) x 2";
    EXPECT_EQ(text->PreferredSize().x, Width("Gold")) << "expected the preferred size in the element's own pixels";
    const auto& quads = Draw(*text);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].size.x, 2 * Width("Gold"));
}

TEST_F(TextComponentTest, RendersAgainOnlyWhenWhatShowsChanges) {
    auto* text = Make<lf::Text>("Score 12,345", {500, 200});
    struct Step {
        const char* what;
        std::function<void()> change;
        float scale;
        int renders;  // textures rendered by the step's draw
    };
    const Step steps[] = {
        {"the first draw", [] {}, 1, 1},
        {"nothing", [] {}, 1, 0},
        {"the colour", [&] { text->SetColor({1, 0, 0, 0.5f}); }, 1, 0},
        {"the position", [&] { text->Rect()->SetAnchoredPosition({300, 300}); }, 1, 0},
        {"the anchor", [&] { text->SetAlignment(TextAnchor::LowerRight); }, 1, 0},
        {"the line spacing", [&] { text->SetLineSpacing(2); }, 1, 0},
        {"the width, keeping the lines", [&] { text->Rect()->SetSizeDelta({700, 200}); }, 1, 0},
        {"the same text set again", [&] { text->SetText("Score 12,345"); }, 1, 0},
        {"the text", [&] { text->SetText("Score 12,346"); }, 1, 1},
        {"the font size", [&] { text->SetFontSize(48); }, 1, 1},
        {"the weight", [&] { text->SetBold(true); }, 1, 1},
        {"the screen scale", [] {}, 0.5f, 1},
        {"the width, into two lines", [&] { text->Rect()->SetSizeDelta({260, 200}); }, 0.5f, 2},
        {"wrapping off", [&] { text->SetWrap(false); }, 0.5f, 1},
    };
    for (const Step& step : steps) {
        step.change();
        const int before = text->RenderCount();
        const int64_t backendBefore = backend_->TextRenders();
        const auto& quads = Draw(*text, step.scale);
        EXPECT_EQ(text->RenderCount() - before, step.renders)
            << "after changing " << step.what << ": expected " << step.renders << " renders, got "
            << text->RenderCount() - before;
        EXPECT_EQ(backend_->TextRenders() - backendBefore, step.renders) << step.what;
        EXPECT_FALSE(quads.empty()) << "after changing " << step.what << ": expected the text drawn";
    }
    // The colour is the tint of the kept texture.
    const auto& quads = Draw(*text, 1, 0.5f);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].color, (lf::Color{1, 0, 0, 0.25f})) << "expected the colour times the group's alpha";
}

TEST_F(TextComponentTest, ATextChangedEveryFrameKeepsTheTexturesFlatAndFreesThemWhenDestroyed) {
    // A score that counts up every frame, and a rich text of three runs that changes with it.
    auto* score = Make<lf::Text>("0", {500, 100});
    auto* rich = Make<lf::RichText>("", {900, 100});
    const size_t kept = backend_->LiveTextures();
    size_t slotsAfterFirst = 0;
    for (int i = 0; i < 2000; ++i) {
        score->SetText(std::to_string(i * 37));
        rich->SetText("<b>" + std::to_string(i) + "</b> of <color=#FF0000>" + std::to_string(2000 - i) + "</color>");
        Draw(*score);
        Draw(*rich);
        const size_t live = backend_->LiveTextures() - kept;
        ASSERT_EQ(live, 4u) << "on change " << i << ": expected one texture for the score and three for the runs, got "
                            << live;
        if (i == 0) slotsAfterFirst = backend_->TextureSlots();
        ASSERT_EQ(backend_->TextureSlots(), slotsAfterFirst)
            << "on change " << i << ": expected the texture table to stay at " << slotsAfterFirst << " ids, got "
            << backend_->TextureSlots();
    }
    EXPECT_GE(score->RenderCount(), 2000) << "expected the score rendered anew on every change";

    lf::World& world = engine_->GetWorld();
    world.Destroy(&rich->Object());
    world.FlushDestroyed();
    EXPECT_EQ(backend_->LiveTextures() - kept, 1u) << "expected the rich text's three textures freed";
    world.Destroy(&score->Object());
    world.FlushDestroyed();
    EXPECT_EQ(backend_->LiveTextures(), kept) << "expected the score's texture freed";
}

TEST_F(TextComponentTest, RichTextDrawsEachRunInItsColourAndWeight) {
    auto* rich = Make<lf::RichText>("<color=#00FF00>Firebase</color> is <b>ready</b>", {900, 200});
    rich->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(rich->ShownText(), "Firebase is ready");
    const auto lines = rich->LayoutLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Firebase is ready");
    const float expectedWidth = Width("Firebase") + Width(" is ") + Width("ready", lf::FontFace::Bold);
    EXPECT_FLOAT_EQ(lines[0].rect.w, expectedWidth) << "expected each run measured in its own font";

    const auto& quads = Draw(*rich);
    ASSERT_EQ(quads.size(), 3u) << "expected one texture per run";
    EXPECT_EQ(quads[0].color, (lf::Color{0, 1, 0, 0.5f})) << "expected the run's colour with the text's alpha";
    EXPECT_EQ(quads[1].color, (lf::Color{1, 1, 1, 0.5f})) << "expected the text's own colour outside tags";
    EXPECT_EQ(quads[2].color, (lf::Color{1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(quads[0].size.x, Width("Firebase"));
    EXPECT_FLOAT_EQ(quads[2].size.x, Width("ready", lf::FontFace::Bold));
    EXPECT_LT(quads[0].center.x, quads[1].center.x);
    EXPECT_LT(quads[1].center.x, quads[2].center.x);
    EXPECT_EQ(rich->RenderCount(), 3);

    rich->SetColor({1, 1, 0, 1});
    Draw(*rich);
    EXPECT_EQ(rich->RenderCount(), 3) << "expected a new colour drawn from the same textures";
}

TEST_F(TextComponentTest, WithoutFontsTextsDrawNothingAndSaySoOnce) {
    lf::test::TempDir empty;
    engine_->Fonts().SetFolders({empty.Path()});
    lf::LogCapture log;
    auto* text = Make<lf::Text>("Loading\n..", {400, 200});
    auto* rich = Make<lf::RichText>("<b>bold</b> and not", {400, 200});
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Draw(*text).empty());
        EXPECT_TRUE(Draw(*rich).empty());
    }
    EXPECT_TRUE(text->LayoutLines().empty());
    EXPECT_EQ(text->PreferredSize(), (Vec2{0, 0}));
    EXPECT_EQ(rich->ShownText(), "bold and not") << "expected the text itself still known";
    EXPECT_EQ(backend_->TextRenders(), 0);
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 2u) << "expected one error for each face, got:\n" << log.Dump();
    EXPECT_TRUE(log.ContainsText((empty.Path() / "DejaVuSans.ttf").string())) << log.Dump();
}

TEST(TextSettings, AreReadFromSceneData) {
    lf::test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "scenes");
    std::ofstream(assets.Path() / "scenes/texts.json") << R"({"objects": [
        {"name": "Plain", "components": [{"type": "Text", "text": "Loading\n..", "fontSize": 48, "bold": true,
            "alignment": "UpperLeft", "wrap": false, "lineSpacing": 1.25, "color": [1, 0.5, 0, 1]}]},
        {"name": "Rich", "components": [{"type": "RichText", "text": "<b>12,345</b>", "alignment": 8,
            "raycastTarget": true}]}
    ]})";
    lf::test::HeadlessGame game({.assetsDir = assets.Path()});
    game.Eng().Scenes().SetBuildList({"scenes/texts.json"});
    lf::LogCapture log;
    ASSERT_TRUE(game.Eng().Scenes().LoadScene(0)) << log.Dump();
    const auto* plain = game.GetWorld().Find("/Plain")->GetComponent<lf::Text>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text, "Loading\n..");
    EXPECT_EQ(plain->fontSize, 48);
    EXPECT_TRUE(plain->bold);
    EXPECT_EQ(plain->alignment, TextAnchor::UpperLeft);
    EXPECT_FALSE(plain->wrap);
    EXPECT_EQ(plain->lineSpacing, 1.25f);
    EXPECT_EQ(plain->color, (lf::Color{1, 0.5f, 0, 1}));
    EXPECT_FALSE(plain->raycastTarget) << "expected texts not to take touches unless asked";
    const auto* rich = game.GetWorld().Find("/Rich")->GetComponent<lf::RichText>();
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->alignment, TextAnchor::LowerRight);
    EXPECT_TRUE(rich->raycastTarget);

    std::ofstream(assets.Path() / "scenes/texts.json") << R"({"objects": [
        {"name": "Bad", "components": [{"type": "Text", "alignment": "Centre"}]}]})";
    lf::LogCapture badLog;
    EXPECT_FALSE(game.Eng().Scenes().LoadScene(0));
    EXPECT_TRUE(badLog.ContainsText("alignment")) << badLog.Dump();
    EXPECT_TRUE(badLog.ContainsText("MiddleCenter")) << "expected the error to list the anchors:\n" << badLog.Dump();
}

}  // namespace
