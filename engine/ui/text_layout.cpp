/*
 * Breaks a text into lines and cuts each line into pieces by style span, all as byte offsets into
 * the text. Build splits at line feeds, LayOutParagraph fills lines word by word, and AddLine
 * measures and stores each finished line. The text, spans and measure are borrowed and read only
 * while Build runs. PlaceLine and BlockHeight use no state and work on a canvas whose y runs
 * upwards.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace lf {
namespace {

constexpr float kFitSlack = 0.01f;  // widths are whole pixels; a width set to a text's own must fit it

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void TextLayout::Clear() {
    lines_.clear();
    pieces_.clear();
    width_ = 0;
}

void TextLayout::Build(std::string_view text, const std::vector<TextSpan>& spans, float wrapWidth,
                       TextMeasure& measure) {
    Clear();
    text_ = text;
    spans_ = &spans;
    measure_ = &measure;
    if (text.empty()) return;

    const auto size = static_cast<uint32_t>(text.size());
    uint32_t begin = 0;
    for (;;) {
        uint32_t end = begin;
        while (end < size && text[end] != '\n') ++end;
        // A line feed written the Windows way ends the line too.
        uint32_t contentEnd = end > begin && text[end - 1] == '\r' ? end - 1 : end;
        LayOutParagraph(begin, contentEnd, wrapWidth);
        // Tested after the paragraph is laid out, so a text ending in a line feed gets a last
        // empty line: "a\n" makes two.
        if (end >= size) break;
        begin = end + 1;
    }
    for (const TextLine& line : lines_) width_ = std::max(width_, line.width);
}

void TextLayout::LayOutParagraph(uint32_t begin, uint32_t end, float wrapWidth) {
    // An empty paragraph still gets a line, with no pieces and no width, so blank lines take up
    // height.
    if (begin == end) {
        AddLine(begin, end);
        return;
    }
    const std::string_view text = text_;
    const bool wraps = wrapWidth > 0;
    uint32_t start = begin;
    // With "aa bb cc" and room for "aa bb", the first line is bytes 0 to 5, the space at 5 is
    // skipped, and the next line starts at 6.
    while (start < end) {
        // Whole words while they fit; spaces after the last one are left out of the line.
        uint32_t fit = start;
        uint32_t i = start;
        for (;;) {
            uint32_t wordStart = i;
            while (wordStart < end && text[wordStart] == ' ') ++wordStart;
            if (wordStart == end) break;
            uint32_t wordEnd = wordStart;
            while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
            if (wraps && RangeWidth(start, wordEnd) > wrapWidth + kFitSlack) {
                // No word is on this line yet, so the word is split; its remainder starts the next
                // line. Otherwise the whole word moves down.
                if (fit == start) fit = BreakInsideWord(start, wordEnd, wrapWidth);
                break;
            }
            fit = i = wordEnd;
        }
        // A line of nothing but spaces is kept as written.
        if (fit == start) fit = end;
        AddLine(start, fit);
        start = fit;
        // The spaces where a line wrapped (or that end it) belong to no line.
        while (start < end && text[start] == ' ') ++start;
    }
}

uint32_t TextLayout::BreakInsideWord(uint32_t begin, uint32_t wordEnd, float wrapWidth) {
    auto next = [&](uint32_t i) {
        ++i;
        while (i < wordEnd && IsContinuationByte(text_[i])) ++i;
        return i;
    };
    // One code point is taken even if it is too wide; without that the caller's loop would never
    // advance.
    uint32_t fit = next(begin);
    while (fit < wordEnd) {
        const uint32_t candidate = next(fit);
        if (RangeWidth(begin, candidate) > wrapWidth + kFitSlack) break;
        fit = candidate;
    }
    return fit;
}

// Sums the parts of the range span by span, each in its own weight: for spans 0 to 4 regular and 4
// to 9 bold, the range 2 to 6 measures two bytes in each. Stopping early relies on the spans being
// in order.
float TextLayout::RangeWidth(uint32_t begin, uint32_t end) {
    float width = 0;
    for (const TextSpan& span : *spans_) {
        if (span.end <= begin) continue;
        if (span.begin >= end) break;
        const uint32_t b = std::max(begin, span.begin), e = std::min(end, span.end);
        if (e > b) width += measure_->Width(span.bold, text_.substr(b, e - b));
    }
    return width;
}

void TextLayout::AddLine(uint32_t begin, uint32_t end) {
    TextLine line;
    line.begin = begin;
    line.end = end;
    line.firstPiece = static_cast<uint32_t>(pieces_.size());
    float x = 0;
    const std::vector<TextSpan>& spans = *spans_;
    for (uint32_t s = 0; s < spans.size(); ++s) {
        const TextSpan& span = spans[s];
        if (span.end <= begin) continue;
        if (span.begin >= end) break;
        TextPiece piece;
        piece.begin = std::max(begin, span.begin);
        piece.end = std::min(end, span.end);
        if (piece.end <= piece.begin) continue;
        piece.span = s;
        piece.x = x;
        piece.width = measure_->Width(span.bold, text_.substr(piece.begin, piece.end - piece.begin));
        // Pieces stand edge to edge, so the final x is also the line's width.
        x += piece.width;
        pieces_.push_back(piece);
    }
    line.pieceCount = static_cast<uint32_t>(pieces_.size()) - line.firstPiece;
    line.width = x;
    lines_.push_back(line);
}

float TextLayout::BlockHeight(size_t lineCount, float lineHeight, float advance) {
    if (lineCount == 0) return 0;
    return lineHeight + static_cast<float>(lineCount - 1) * advance;
}

UIRect TextLayout::PlaceLine(size_t index, size_t lineCount, float lineWidth, const UIRect& rect, TextAnchor anchor,
                             float lineHeight, float advance) {
    const float block = BlockHeight(lineCount, lineHeight, advance);
    // In a rectangle 100 high at y 0, two middle lines of height 20 and advance 24 make a block of
    // 44, whose top is 100 - 0.5 * 56 = 72. The second line's top is then 48 and its y is 28.
    const float top = rect.y + rect.h - VerticalFactor(anchor) * (rect.h - block);
    const float lineTop = top - static_cast<float>(index) * advance;
    const float left = rect.x + HorizontalFactor(anchor) * (rect.w - lineWidth);
    return {left, lineTop - lineHeight, lineWidth, lineHeight};
}

}  // namespace lf
