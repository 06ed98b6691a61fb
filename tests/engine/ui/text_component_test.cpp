// Plain and rich texts on a UI element, measured with the real fonts: lines wrap where the
// font says a word no longer fits, sit in the element's rectangle by their anchor, and are
// drawn as a quad per glyph from the atlas, built once and kept while only the colour, the
// position or the anchor change; a text changed on every frame makes no texture and allocates
// nothing. Without a font file a text draws nothing, and says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/backend/glyph.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/log/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_context.h"
#include "tests/support/allocation_counter.h"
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
        // The quads stay readable after EndFrame, until the next frame begins. Clearing keeps the
        // vector's capacity, which the allocation test relies on: its first frames grow the vector
        // to 22 quads, and later frames need fewer, so recording them allocates nothing.
        quads.clear();
        HeadlessBackend::BeginFrame(clear);
    }
    void Draw(const lf::Quad& quad) override {
        quads.push_back(quad);
        // Passing the quad on keeps the headless back-end's own drawing at work beneath the
        // recording.
        HeadlessBackend::Draw(quad);
    }
    std::vector<lf::Quad> quads;
};

// A drawn quad's edges on the screen (y down).
struct ScreenBox {
    float left, top, right, bottom;
};
// Turns a quad's centre and size into edges, taking it as upright. A quad centred at (110, 1430)
// and 20 x 20 in size gives 100, 1420, 120, 1440.
ScreenBox BoxOf(const lf::Quad& q) {
    return {q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.center.x + q.size.x / 2, q.center.y + q.size.y / 2};
}

class TextComponentTest : public ::testing::Test {
protected:
    TextComponentTest() {
        auto backend = std::make_unique<RecordingBackend>();
        // The plain pointer is taken before the back-end is moved into the engine, since the
        // unique_ptr is empty afterwards. The engine owns the back-end, so the pointer is good
        // only while `engine_` lives.
        backend_ = backend.get();
        lf::EngineOptions options;
        // The real asset folder supplies the font files, so expected widths are measured from the
        // fonts and not written down as numbers.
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
        // With both anchors in the bottom-left corner the anchor box is empty. The size delta is
        // then the size itself, and the anchored position is the centre counted from the parent's
        // bottom-left corner.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        auto* t = o->AddComponent<T>();
        t->SetText(text);
        return t;
    }

    // One frame with only this text drawn, at `scale` screen pixels per canvas pixel.
    const std::vector<lf::Quad>& Draw(lf::TextGraphic& text, float scale = 1, float alpha = 1) {
        // Draws the text directly, without running the engine's frame, so nothing else adds quads.
        // The returned reference is to the back-end's own list, which the next call empties; read
        // or copy what is needed before drawing again.
        backend_->BeginFrame(lf::Color::Black());
        lf::UIDrawContext ctx(*backend_, backend_->ScreenSize(), scale);
        text.DrawUI(ctx, alpha);
        backend_->EndFrame();
        return backend_->quads;
    }

    lf::FontId Font(lf::FontFace face, int pixels) { return engine_->Fonts().Get(face, pixels); }
    // Measures at 36 pixels, the size the texts here have until a test sets another. Expected
    // widths made with it no longer fit after SetFontSize.
    float Width(const std::string& s, lf::FontFace face = lf::FontFace::Regular) {
        return backend_->MeasureText(Font(face, 36), s).x;
    }
    lf::TextMetrics Metrics() { return backend_->FontMetrics(Font(lf::FontFace::Regular, 36)); }
    // Dereferences what the back-end returns, so ask only for characters the font has.
    const lf::Glyph& GlyphOf(char32_t c, lf::FontFace face = lf::FontFace::Regular, int pixels = 36) {
        return *backend_->GlyphOf(Font(face, pixels), c);
    }

    // Members are destroyed in reverse order, so the engine goes before the temporary folder it
    // uses for its data.
    lf::test::TempDir data_;
    RecordingBackend* backend_ = nullptr;
    std::unique_ptr<lf::Engine> engine_;
};

// Puts the separator in front of each line but the first, so a single line comes back bare and no
// lines give an empty string.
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
    // The space at a break belongs to neither line, so joining with single spaces gives back the
    // sentence exactly.
    EXPECT_EQ(Join(lines, " "), sentence) << "expected every word kept, in order, broken at spaces";
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].rect.w, 300) << "line " << i << " \"" << lines[i].text << "\"";
        // Exact equality also shows that no space at the end of a line is counted in its width.
        EXPECT_EQ(lines[i].rect.w, Width(lines[i].text)) << "expected a line as wide as the font measures it";
        if (i + 1 < lines.size()) {
            // When the next line is a single word, find returns npos and substr takes the whole
            // line.
            const std::string next = lines[i + 1].text.substr(0, lines[i + 1].text.find(' '));
            // The line must be too wide with the next word added, which shows that lines are
            // filled as far as they go and not broken early.
            EXPECT_GT(Width(lines[i].text + " " + next), 300)
                << "expected \"" << next << "\" to fit no more on line " << i << " \"" << lines[i].text << "\"";
        }
    }
    const lf::TextMetrics m = Metrics();
    EXPECT_EQ(lines[0].rect.h, m.height);
    // Canvas y runs up, so the first line has the larger y and the difference is positive.
    EXPECT_EQ(lines[0].rect.y - lines[1].rect.y, m.lineSkip) << "expected lines one line distance apart";
    // Only the gaps between lines use the line skip: three lines are one height and two skips
    // tall.
    EXPECT_EQ(text->PreferredSize().y, m.height + static_cast<float>(lines.size() - 1) * m.lineSkip);

    text->SetLineSpacing(1.5f);
    const auto spaced = text->LayoutLines();
    EXPECT_FLOAT_EQ(spaced[0].rect.y - spaced[1].rect.y, 1.5f * m.lineSkip);

    text->SetWrap(false);
    const auto one = text->LayoutLines();
    ASSERT_EQ(one.size(), 1u) << "expected no wrapping";
    EXPECT_GT(one[0].rect.w, 300);
    // The text's alignment was never set, so this also pins the default to centred: the overflow
    // spreads equally to both sides of the element's centre at x = 540.
    EXPECT_FLOAT_EQ(one[0].rect.x + one[0].rect.w / 2, 540) << "expected the overflowing line centred";
}

TEST_F(TextComponentTest, LineFeedsStartLinesEvenWithoutWrapping) {
    auto* text = Make<lf::Text>("Song A\nSong B\nSong C", {600, 400});
    // Wrapping is off and the element is wide, so only the line feeds can make these breaks.
    text->SetWrap(false);
    const auto lines = text->LayoutLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Join(lines, "|"), "Song A|Song B|Song C");
}

TEST_F(TextComponentTest, AnchorsPlaceTheBlockInTheElementsRectangle) {
    // The element: 400 x 300 with its bottom-left corner at (100, 200).
    auto* text = Make<lf::Text>("Loading\n..", {400, 300}, {300, 350});
    // The element covers x 100 to 500 and y 200 to 500. The expected edges below are built from
    // these limits, the font's metrics and the two widths.
    const float h = static_cast<float>(Metrics().height), skip = static_cast<float>(Metrics().lineSkip);
    const float w0 = Width("Loading"), w1 = Width("..");
    // The two lines are placed vertically as one block, one height plus one skip tall, but each is
    // aligned horizontally by its own width. Centred, the block's top is therefore half a block
    // above the middle at 350.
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
        // A line's y is its bottom edge, so its height has to be added to reach the top.
        EXPECT_FLOAT_EQ(lines[0].rect.y + lines[0].rect.h, c.top) << name << ": first line's top";
        EXPECT_FLOAT_EQ(lines[0].rect.y - lines[1].rect.y, skip) << name;
    }

    // Drawn: a quad per glyph, each inside its line's rectangle, on the screen (y down); the
    // first one where its glyph's box puts it from the line's top-left corner.
    text->SetAlignment(TextAnchor::UpperLeft);
    const auto& quads = Draw(*text);
    // "Loading" gives 7 quads and ".." gives 2; the line feed gives none.
    ASSERT_EQ(quads.size(), 9u) << "expected one quad for each of the 9 characters";
    for (size_t i = 0; i < quads.size(); ++i) {
        // Quads come in text order, so indices 0 to 6 belong to "Loading" and 7 and 8 to the dots.
        const bool first = i < 7;
        // On the screen the top line starts at 1920 - 500 = 1420, and the second lies one skip
        // further down, so the skip is added here where canvas coordinates would subtract it.
        const ScreenBox b = BoxOf(quads[i]), line{100, first ? 1420 : 1420 + skip, 100 + (first ? w0 : w1),
                                                  (first ? 1420 : 1420 + skip) + h};
        EXPECT_TRUE(b.left >= line.left && b.right <= line.right && b.top >= line.top && b.bottom <= line.bottom)
            << "glyph " << i << ": expected inside x " << line.left << ".." << line.right << ", y " << line.top
            << ".." << line.bottom << ", got x " << b.left << ".." << b.right << ", y " << b.top << ".." << b.bottom;
    }
    const lf::Glyph& l = GlyphOf('L');
    const ScreenBox b = BoxOf(quads[0]);
    EXPECT_FLOAT_EQ(b.left, 100 + l.left);
    // The baseline lies the font's ascent below the line's top. The glyph's `top` is counted
    // upwards from the baseline, so on a screen with y down it is subtracted.
    EXPECT_FLOAT_EQ(b.top, 1420 + Metrics().ascent - l.top) << "expected the L's top below the line's top at 500";
    EXPECT_FLOAT_EQ(quads[0].size.x, l.width);
    EXPECT_FLOAT_EQ(quads[0].size.y, l.height);
    EXPECT_EQ(quads[0].texture, l.texture);
    EXPECT_FLOAT_EQ(quads[0].srcX, l.srcX);
    // At scale 1 the glyph's region in the texture is as wide as the quad, so it is drawn without
    // stretching.
    EXPECT_FLOAT_EQ(quads[0].srcW, l.width);
}

TEST_F(TextComponentTest, ScalesWithItsElement) {
    GameObject* parent = engine_->GetWorld().CreateObject("Panel");
    auto* panel = parent->AddComponent<lf::RectTransform>();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    // Scaling happens about the pivot, so the corner pivot keeps the panel's origin at (0, 0) and
    // the sums below simple. With the pivot in the middle, doubling would move that corner to
    // (-540, -960).
    panel->SetPivot({0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto* text = Make<lf::Text>("Gold", {300, 100}, {100, 100}, &parent->GetTransform());
    text->SetAlignment(TextAnchor::LowerLeft);
    const auto lines = text->LayoutLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].rect.w, 2 * Width("Gold")) << "expected the line twice as wide";
    EXPECT_FLOAT_EQ(lines[0].rect.x, -100) << "expected the element's left edge, (100 - 150) x 2";
    EXPECT_FLOAT_EQ(lines[0].rect.y, 100) << "expected the element's bottom edge, (100 - 50) x 2";
    // The preferred size leaves out the parent's scale, unlike the line rectangles, which are in
    // canvas pixels. Code that mixes the two has to convert.
    EXPECT_EQ(text->PreferredSize().x, Width("Gold")) << "expected the preferred size in the element's own pixels";
    const auto& quads = Draw(*text);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].size.x, 2 * GlyphOf('G').width) << "expected each glyph twice as wide";
    EXPECT_FLOAT_EQ(quads[0].size.y, 2 * GlyphOf('G').height);
    // The pen moves from one glyph to the next by the first one's advance plus the kerning of the
    // pair.
    const int pen = GlyphOf('G').advance + backend_->Kerning(Font(lf::FontFace::Regular, 36), 'G', 'o');
    // The quads' left edges differ from the pen positions by each glyph's own `left`, so the
    // distance between them needs the difference of the two, and the whole is doubled by the
    // panel.
    EXPECT_FLOAT_EQ(BoxOf(quads[1]).left - BoxOf(quads[0]).left, 2 * (pen + GlyphOf('o').left - GlyphOf('G').left))
        << "expected the glyphs twice as far apart";
    EXPECT_LE(BoxOf(quads[3]).right, -100 + 2 * Width("Gold"));
}

TEST_F(TextComponentTest, BuildsItsQuadsAgainOnlyWhenWhatShowsChanges) {
    auto* text = Make<lf::Text>("Score 12,345", {500, 200});
    // The steps run in order on one text and their changes add up: the wrapping step, for
    // instance, starts from bold text of size 48 at half the screen scale. Moving a step can
    // change the number of builds that later ones need.
    struct Step {
        const char* what;
        std::function<void()> change;
        float scale;
        int builds;  // builds of the quads by the step's draw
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
        {"the width, into two lines", [&] { text->Rect()->SetSizeDelta({260, 200}); }, 0.5f, 1},
        {"wrapping off", [&] { text->SetWrap(false); }, 0.5f, 1},
    };
    for (const Step& step : steps) {
        step.change();
        // Read after the change and before the draw, so only builds made by the draw are counted.
        const int before = text->BuildCount();
        const auto& quads = Draw(*text, step.scale);
        EXPECT_EQ(text->BuildCount() - before, step.builds)
            << "after changing " << step.what << ": expected " << step.builds << " builds, got "
            << text->BuildCount() - before;
        // "Score" has 5 characters and "12,345" has 6. The count stays 11 when the text breaks
        // into two lines, since the space draws nothing either way.
        EXPECT_EQ(quads.size(), 11u) << "after changing " << step.what << ": expected a quad per character but the space";
    }
    EXPECT_EQ(backend_->TexturesCreated(), 1) << "expected every glyph of every size in one atlas page";
    // The colour is the tint of the kept quads.
    const auto& quads = Draw(*text, 1, 0.5f);
    ASSERT_FALSE(quads.empty());
    // The colour was set several steps earlier with alpha 0.5, and the 0.5 passed to Draw halves
    // it to 0.25; red, green and blue stay as they were.
    EXPECT_EQ(quads[0].color, (lf::Color{1, 0, 0, 0.25f})) << "expected the colour times the group's alpha";
}

TEST_F(TextComponentTest, ATextChangedTenThousandTimesMakesNoTextureAndAllocatesNothing) {
    // A score that counts up every frame, and a rich text of three runs that changes with it;
    // the first frame shows every digit they will show.
    auto* score = Make<lf::Text>("Score 0123456789", {900, 100});
    // The digits stand in both the bold and the regular run, because the two weights use different
    // glyphs and each must be in the atlas before counting starts.
    auto* rich = Make<lf::RichText>("<b>0123456789</b> of <color=#FF0000>0123456789</color>", {900, 100}, {540, 700});
    Draw(*score);
    Draw(*rich);
    // Taken after both texts have been drawn once, so the glyphs and textures of the first frames
    // are left out of the differences below.
    const int64_t textures = backend_->TexturesCreated(), glyphs = backend_->GlyphsRasterised();
    const int builds = score->BuildCount() + rich->BuildCount();

    const uint64_t probe = lf::test::AllocationsSoFar();
    // A string of 100 characters needs memory from the heap, so the counter has to move. Without
    // this check, a counter that was not working would also report zero allocations and the test
    // would pass for nothing.
    const auto witness = std::make_unique<std::string>(100, 'x');
    ASSERT_GT(lf::test::AllocationsSoFar(), probe) << "expected the counter to see an allocation";

    // The texts are formatted into arrays on the stack, so the test itself adds no strings to the
    // count.
    char scoreText[32], richText[96];
    // Read after the witness has been allocated, so that it is not counted.
    const uint64_t allocations = lf::test::AllocationsSoFar();
    size_t quadsOfTheLast = 0;
    for (int i = 1; i <= 10000; ++i) {
        std::snprintf(scoreText, sizeof scoreText, "Score %d", i * 37);
        std::snprintf(richText, sizeof richText, "<b>%d</b> of <color=#FF0000>%d</color>", i, 10000 - i);
        score->SetText(scoreText);
        rich->SetText(richText);
        // The size is kept at once, because drawing the rich text next empties the same list.
        quadsOfTheLast = Draw(*score).size();
        Draw(*rich);
    }
    const uint64_t allocated = lf::test::AllocationsSoFar() - allocations;
    EXPECT_EQ(allocated, 0u) << "expected no allocation over 10,000 changes, got " << allocated;
    EXPECT_EQ(backend_->TexturesCreated() - textures, 0) << "expected no texture made after the first frame, got "
                                                         << backend_->TexturesCreated() - textures;
    EXPECT_EQ(backend_->GlyphsRasterised() - glyphs, 0) << "expected every glyph already in the atlas, got "
                                                        << backend_->GlyphsRasterised() - glyphs << " new";
    // Each pass gives both texts new contents, so 10,000 passes need 2 x 10,000 builds. This shows
    // that the zero above was not reached by skipping the work.
    EXPECT_EQ(score->BuildCount() + rich->BuildCount() - builds, 20000) << "expected both built again on every change";
    // The last score is 10,000 x 37 = 370,000. The expected string leaves out the space, which has
    // no quad, so its length is 11.
    EXPECT_EQ(quadsOfTheLast, std::string("Score370000").size()) << "expected the last score drawn whole";
}

TEST_F(TextComponentTest, RichTextDrawsEachRunInItsColourAndWeight) {
    auto* rich = Make<lf::RichText>("<color=#00FF00>Firebase</color> is <b>ready</b>", {900, 200});
    // The text's alpha is set to one half to show what a colour tag replaces: red, green and blue
    // come from the tag, while the alpha still comes from the text.
    rich->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(rich->ShownText(), "Firebase is ready");
    const auto lines = rich->LayoutLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Firebase is ready");
    // The spaces around "is" lie outside the tags, so they are measured in the regular face with
    // it.
    const float expectedWidth = Width("Firebase") + Width(" is ") + Width("ready", lf::FontFace::Bold);
    EXPECT_FLOAT_EQ(lines[0].rect.w, expectedWidth) << "expected each run measured in its own font";

    // "Firebase", "is" and "ready": a quad per glyph, left to right.
    const auto& quads = Draw(*rich);
    // Quads 0 to 7 are "Firebase", 8 and 9 are "is", and 10 to 14 are "ready"; the checks below
    // rely on these indices.
    ASSERT_EQ(quads.size(), 15u) << "expected a quad per character but the spaces";
    for (size_t i = 0; i < quads.size(); ++i) {
        const lf::Color expected = i < 8 ? lf::Color{0, 1, 0, 0.5f} : lf::Color{1, 1, 1, 0.5f};
        EXPECT_EQ(quads[i].color, expected) << "glyph " << i
                                            << ": expected the run's colour with the text's alpha, or the text's own";
        if (i > 0) {
            EXPECT_GT(quads[i].center.x, quads[i - 1].center.x) << "glyph " << i;
        }
    }
    EXPECT_FLOAT_EQ(quads[0].size.x, GlyphOf('F').width);
    EXPECT_FLOAT_EQ(quads[10].size.x, GlyphOf('r', lf::FontFace::Bold).width) << "expected \"ready\" in bold";
    // Makes sure the two weights differ in width for this letter; if they were equal, the check
    // before it would pass for a regular "r" as well.
    EXPECT_NE(GlyphOf('r', lf::FontFace::Bold).width, GlyphOf('r').width);
    // Both quads are offset from their pen positions by their glyph's `left`, so the distance is
    // the width of the two runs between them, corrected by the difference of those offsets.
    EXPECT_FLOAT_EQ(BoxOf(quads[10]).left - BoxOf(quads[0]).left,
                    Width("Firebase") + Width(" is ") + GlyphOf('r', lf::FontFace::Bold).left - GlyphOf('F').left)
        << "expected \"ready\" where the runs before it end";
    // Still one build after both a layout query and a draw, so asking for the lines does not count
    // as building quads.
    EXPECT_EQ(rich->BuildCount(), 1);

    rich->SetColor({1, 1, 0, 1});
    Draw(*rich);
    EXPECT_EQ(rich->BuildCount(), 1) << "expected a new colour drawn from the same quads";
}

TEST_F(TextComponentTest, GlyphsAheadAreInTheAtlasFromTheFirstDrawSoLaterTextsRasteriseNothing) {
    auto* score = Make<lf::Text>("0", {600, 100});
    // Has to be set before the first draw, which is when these glyphs are put in the atlas. The
    // text alone would bring in only the "0".
    score->glyphsAhead = "0123456789";
    Draw(*score);
    const int64_t glyphs = backend_->GlyphsRasterised();
    // Uses all ten digits, nine of which have never been shown, so a digit missed by the first
    // draw would raise the count.
    score->SetText("9876543210");
    Draw(*score);
    EXPECT_EQ(backend_->GlyphsRasterised() - glyphs, 0) << "expected the digits put in the atlas ahead, got "
                                                        << backend_->GlyphsRasterised() - glyphs << " new";
}

TEST_F(TextComponentTest, WithoutFontsTextsDrawNothingAndSaySoOnce) {
    lf::test::TempDir empty;
    // The fonts are looked for in an empty folder from here on, and this comes before any text is
    // made or drawn, so no glyph from the real files is in use.
    engine_->Fonts().SetFolders({empty.Path()});
    lf::LogCapture log;
    auto* text = Make<lf::Text>("Loading\n..", {400, 200});
    auto* rich = Make<lf::RichText>("<b>bold</b> and not", {400, 200});
    // Several frames are drawn because a message repeated on each draw would not show in a single
    // one.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Draw(*text).empty());
        EXPECT_TRUE(Draw(*rich).empty());
    }
    EXPECT_TRUE(text->LayoutLines().empty());
    EXPECT_EQ(text->PreferredSize(), (Vec2{0, 0}));
    EXPECT_EQ(rich->ShownText(), "bold and not") << "expected the text itself still known";
    EXPECT_EQ(backend_->GlyphsRasterised(), 0);
    // The plain text needs the regular face and the rich text needs regular and bold. Two texts
    // over three frames still give two errors, so a missing face is reported once and not per text
    // or per draw.
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 2u) << "expected one error for each face, got:\n" << log.Dump();
    // The message has to hold the full path of the missing file, so that whoever reads the log
    // knows where to put it.
    EXPECT_TRUE(log.ContainsText((empty.Path() / "DejaVuSans.ttf").string())) << log.Dump();
}

TEST(TextSettings, AreReadFromSceneData) {
    lf::test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "scenes");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the scene is loaded. In the raw string, \n stays as two characters for the
    // JSON parser, which turns it into the line feed expected below.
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
    // The scene gave the anchor as the number 8, where the plain text used a name, so both forms
    // are accepted. The numbers follow the order of the anchors, so reordering them would change
    // what such scenes show.
    EXPECT_EQ(rich->alignment, TextAnchor::LowerRight);
    EXPECT_TRUE(rich->raycastTarget);

    // Writes over the same file, so the build list still points to it and loading scene 0 again
    // reads the faulty anchor.
    std::ofstream(assets.Path() / "scenes/texts.json") << R"({"objects": [
        {"name": "Bad", "components": [{"type": "Text", "alignment": "Centre"}]}]})";
    // A second capture keeps the messages of the failing load apart from those of the load that
    // worked.
    lf::LogCapture badLog;
    EXPECT_FALSE(game.Eng().Scenes().LoadScene(0));
    EXPECT_TRUE(badLog.ContainsText("alignment")) << badLog.Dump();
    EXPECT_TRUE(badLog.ContainsText("MiddleCenter")) << "expected the error to list the anchors:\n" << badLog.Dump();
}

}  // namespace
