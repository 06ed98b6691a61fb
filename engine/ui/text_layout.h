// Lays text out in lines: breaks at line feeds and, within a width, between words (inside a
// word only when the word alone is too wide), in styled spans that each measure in their
// own font; then places the lines in a rectangle by an anchor. Everything in canvas pixels.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"

namespace lf {

// A stretch of the text in one style, by byte offsets [begin, end). The spans of a text
// follow each other and cover it whole.
struct TextSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
    bool bold = false;
    bool hasColor = false;  // false: drawn in the graphic's own colour
    Color color;
    bool operator==(const TextSpan&) const = default;
};

// How wide a piece of one line is, in the font of a weight.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(bool bold, std::string_view text) = 0;
};

// The part of one line in one span; `x` from the line's left edge.
struct TextPiece {
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t span = 0;
    float x = 0;
    float width = 0;
};

// One line: its bytes of the text (without the line feed, nor the spaces where it wrapped)
// and its pieces, pieces[firstPiece .. firstPiece + pieceCount).
struct TextLine {
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t firstPiece = 0;
    uint32_t pieceCount = 0;
    float width = 0;
};

class TextLayout {
public:
    // Lays out `text` (UTF-8). `wrapWidth` <= 0: no wrapping. Empty text has no lines; every
    // line feed starts one more. The vectors are kept, so laying out again allocates little.
    void Build(std::string_view text, const std::vector<TextSpan>& spans, float wrapWidth, TextMeasure& measure);

    // No lines.
    void Clear();

    const std::vector<TextLine>& Lines() const { return lines_; }
    const std::vector<TextPiece>& Pieces() const { return pieces_; }
    // The widest line.
    float Width() const { return width_; }

    // The height of `lineCount` lines: one line's height, plus `advance` (top to top) for each
    // further line.
    static float BlockHeight(size_t lineCount, float lineHeight, float advance);
    // Where line `index` of a block of `lineCount` lines goes in `rect` (its own width, the
    // line's height); the block may overflow the rectangle on any side.
    static UIRect PlaceLine(size_t index, size_t lineCount, float lineWidth, const UIRect& rect, TextAnchor anchor,
                            float lineHeight, float advance);

private:
    float RangeWidth(uint32_t begin, uint32_t end);
    void AddLine(uint32_t begin, uint32_t end);
    void LayOutParagraph(uint32_t begin, uint32_t end, float wrapWidth);
    // The end of the longest run of whole code points from `begin` (at least one) that fits.
    uint32_t BreakInsideWord(uint32_t begin, uint32_t wordEnd, float wrapWidth);

    std::string_view text_;
    const std::vector<TextSpan>* spans_ = nullptr;
    TextMeasure* measure_ = nullptr;
    std::vector<TextLine> lines_;
    std::vector<TextPiece> pieces_;
    float width_ = 0;
};

}  // namespace lf
