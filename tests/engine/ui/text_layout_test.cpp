// Line breaking and placement of texts, with a measure where every character is 10 pixels
// wide (12 in bold): breaks at line feeds and between words, inside a word only when the
// word alone is too wide (never inside a UTF-8 character), and the nine anchors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_layout.h"

namespace {

using lf::TextAnchor;
using lf::TextLayout;
using lf::TextSpan;
using lf::UIRect;

// 10 pixels per character (12 in bold), counting UTF-8 characters, not bytes.
class FixedMeasure : public lf::TextMeasure {
public:
    // A text is exactly as wide as its parts together, with no kerning, so the widths expected
    // below can be worked out by hand and do not depend on where a text is split.
    float Width(bool bold, std::string_view text) override {
        float chars = 0;
        // Bytes of the form 10xxxxxx continue a character and are not counted. In C3 A9, C3 masked
        // with C0 gives C0 and counts, A9 gives 80 and does not, so the two bytes are 10 pixels
        // wide.
        for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return chars * (bold ? 12.0f : 10.0f);
    }
};

// An empty text gets no span at all rather than one of no length; any other gets a single span
// over all its bytes.
std::vector<TextSpan> OneSpan(const std::string& text) {
    if (text.empty()) return {};
    return {TextSpan{0, static_cast<uint32_t>(text.size())}};
}

// Lines hold byte offsets, the end not included, so the text passed here must be the one the
// layout was built from. Dropped spaces and line feeds fall between one line's end and the next
// one's begin.
std::vector<std::string> LineTexts(const TextLayout& layout, const std::string& text) {
    std::vector<std::string> out;
    for (const auto& line : layout.Lines()) out.push_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

// Quotes around each line make empty lines and kept spaces visible in a failure, as in ["a", "",
// "b"].
std::string Show(const std::vector<std::string>& lines) {
    std::string s = "[";
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? ", \"" : "\"") + lines[i] + "\"";
    return s + "]";
}

TEST(TextLayout, BreaksAtLineFeedsAndBetweenWords) {
    struct Case {
        const char* text;
        // 0 turns wrapping off, leaving only the line feeds to break the text.
        float wrapWidth;
        std::vector<std::string> lines;
    };
    // Traced at 100: "Song B with" is 11 characters, 110 pixels, so the line ends after "Song B";
    // "with a long" is again 110, so "long" moves down, where "long name" takes 90. A word too
    // wide for a line starts on a new one instead of filling up the last: "ab abcdefgh" at 40
    // leaves "ab" alone. What follows its last part must fit as well: "efgh y" would be 60, so "y"
    // gets its own line.
    const Case cases[] = {
        {"", 100, {}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},  // exactly the width fits
        {"one two three", 69, {"one", "two", "three"}},
        {"one   two", 40, {"one", "two"}},             // the spaces where it wraps are dropped
        {"Loading\n..", 1000, {"Loading", ".."}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"end\n", 0, {"end", ""}},
        {"a\r\nb", 0, {"a", "b"}},
        {"  lead", 0, {"  lead"}},                     // leading spaces are the writer's
        {"trail   ", 0, {"trail"}},
        {"   ", 0, {"   "}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},    // a word wider than the line
        {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
        {"x abcdefgh y", 40, {"x", "abcd", "efgh", "y"}},
        {"Song A\nSong B with a long name", 100, {"Song A", "Song B", "with a", "long name"}},
        {"h\xC3\xA9llo w\xC3\xB6rld", 50, {"h\xC3\xA9llo", "w\xC3\xB6rld"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"a", 5, {"a"}},                               // one character always goes on a line
    };
    FixedMeasure measure;
    // One layout serves all the cases, so each Build must replace the lines of the one before.
    TextLayout layout;
    for (const Case& c : cases) {
        const std::string text = c.text;
        const auto spans = OneSpan(text);
        layout.Build(text, spans, c.wrapWidth, measure);
        EXPECT_EQ(LineTexts(layout, text), c.lines)
            << "\"" << c.text << "\" at width " << c.wrapWidth << ": expected " << Show(c.lines) << ", got "
            << Show(LineTexts(layout, text));
    }
}

TEST(TextLayout, LineWidthsCountWhatShows) {
    FixedMeasure measure;
    TextLayout layout;
    // The lines show 6, 2 and 11 characters, which gives widths of 60, 20 and 110.
    const std::string text = "  lead\nab   \nlonger line";
    const auto spans = OneSpan(text);
    layout.Build(text, spans, 0, measure);
    ASSERT_EQ(layout.Lines().size(), 3u);
    EXPECT_EQ(layout.Lines()[0].width, 60) << "expected the leading spaces measured";
    EXPECT_EQ(layout.Lines()[1].width, 20) << "expected the trailing spaces left out";
    EXPECT_EQ(layout.Width(), 110) << "expected the widest line";
}

TEST(TextLayout, SpansBecomePiecesAndWordsMayCrossThem) {
    // "Firebase" is one word in two weights: 4 bold (48) + 4 regular (40) = 88.
    const std::string text = "Firebase x";
    // The spans follow each other and cover the text; the second also holds the space and the "x".
    const std::vector<TextSpan> spans = {{0, 4, true}, {4, 10, false}};
    FixedMeasure measure;
    TextLayout layout;
    // 88 is just the width of the word, so the space and "x", 20 more, cannot join it.
    layout.Build(text, spans, 88, measure);
    ASSERT_EQ(layout.Lines().size(), 2u) << "expected the word kept whole across the change of weight";
    const auto& first = layout.Lines()[0];
    EXPECT_EQ(first.width, 88);
    ASSERT_EQ(first.pieceCount, 2u);
    // Pieces of all lines share one list; a line finds its own by first index and count.
    const auto& bold = layout.Pieces()[first.firstPiece];
    const auto& regular = layout.Pieces()[first.firstPiece + 1];
    EXPECT_EQ(text.substr(bold.begin, bold.end - bold.begin), "Fire");
    EXPECT_EQ(bold.span, 0u);
    EXPECT_EQ(bold.x, 0);
    EXPECT_EQ(bold.width, 48);
    // Piece offsets count from the start of the text and not of the span, so this piece runs from
    // 4 to 8.
    EXPECT_EQ(text.substr(regular.begin, regular.end - regular.begin), "base");
    EXPECT_EQ(regular.span, 1u);
    EXPECT_EQ(regular.x, 48) << "expected the second piece to start where the first ends";
    const auto& second = layout.Lines()[1];
    ASSERT_EQ(second.pieceCount, 1u);
    // A span that wraps gives a piece on each line it reaches, and each still names the span it
    // came from.
    EXPECT_EQ(layout.Pieces()[second.firstPiece].span, 1u);

    // "Fire" takes 48 and "bas" 30, together 78; the "e" would make 88, one more than fits, so it
    // opens the next line.
    layout.Build(text, spans, 87, measure);
    EXPECT_EQ(LineTexts(layout, text), (std::vector<std::string>{"Firebas", "e x"}))
        << "expected a word one pixel too wide broken inside, as far as it fits";
}

TEST(TextLayout, PlacesLinesByAnchor) {
    // Two lines (100 and 60 wide), 40 high, 50 from top to top: a block 90 high.
    const UIRect rect{100, 200, 300, 400};
    struct Case {
        TextAnchor anchor;
        float x0, y0, x1, y1;  // bottom-left corners of the two lines
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 560, 100, 510},   {TextAnchor::UpperCenter, 200, 560, 220, 510},
        {TextAnchor::UpperRight, 300, 560, 340, 510},  {TextAnchor::MiddleLeft, 100, 405, 100, 355},
        {TextAnchor::MiddleCenter, 200, 405, 220, 355}, {TextAnchor::MiddleRight, 300, 405, 340, 355},
        {TextAnchor::LowerLeft, 100, 250, 100, 200},   {TextAnchor::LowerCenter, 200, 250, 220, 200},
        {TextAnchor::LowerRight, 300, 250, 340, 200},
    };
    for (const Case& c : cases) {
        // PlaceLine works from its arguments alone, so no layout has to be built: line index, line
        // count, line width, rectangle, anchor, line height and the step between lines.
        const UIRect first = TextLayout::PlaceLine(0, 2, 100, rect, c.anchor, 40, 50);
        const UIRect second = TextLayout::PlaceLine(1, 2, 60, rect, c.anchor, 40, 50);
        const std::string name(lf::EnumName(c.anchor));
        EXPECT_EQ(first, (UIRect{c.x0, c.y0, 100, 40}))
            << name << " line 0: expected at (" << c.x0 << ", " << c.y0 << "), got (" << first.x << ", " << first.y
            << ") size " << first.w << "x" << first.h;
        EXPECT_EQ(second, (UIRect{c.x1, c.y1, 60, 40}))
            << name << " line 1: expected at (" << c.x1 << ", " << c.y1 << "), got (" << second.x << ", " << second.y
            << ")";
    }
}

TEST(TextLayout, ABlockTallerOrWiderThanItsRectangleOverflows) {
    const UIRect rect{0, 100, 50, 50};
    // Three lines of 40 every 50: 140 high, centred on the rectangle's middle (125).
    const UIRect top = TextLayout::PlaceLine(0, 3, 80, rect, TextAnchor::MiddleCenter, 40, 50);
    const UIRect bottom = TextLayout::PlaceLine(2, 3, 80, rect, TextAnchor::MiddleCenter, 40, 50);
    // Half of 140 on either side of 125 runs from 195 down to 55.
    EXPECT_EQ(top.y + top.h, 195) << "expected the block to rise 45 above the rectangle";
    EXPECT_EQ(bottom.y, 55) << "expected the block to reach 45 below the rectangle";
    // (50 - 80) / 2 = -15: the offset may go negative and is not held at the rectangle's left
    // edge.
    EXPECT_EQ(top.x, -15) << "expected a line wider than the rectangle centred over it";
    // Three lines make 2 * 50 + 40 = 140, but the same sum for no lines would be -10, so an empty
    // block is a case of its own.
    EXPECT_EQ(TextLayout::BlockHeight(0, 40, 50), 0);
}

}  // namespace
