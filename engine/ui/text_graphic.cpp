/*
 * Turns a text into tinted glyph quads in three cached stages: styling, line layout, and quads.
 * Each stage compares the inputs it last used, and the version number of the stage before, to
 * decide whether to run again. DrawUI takes them in order, and the layout must have succeeded
 * before quads are built, because they read its pieces and fonts. Layout is measured at the font
 * size in the element's own pixels, while quads are built at that size times the draw scale; the
 * two meet only as the quads are placed.
 */
#include "engine/ui/text_graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/glyph.h"
#include "engine/backend/glyph_run.h"
#include "engine/object/world.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace lf {
namespace {

// Lends the layout the back-end's text widths. It holds a reference, so it must not outlive the
// back-end; EnsureLayout makes one on the stack for a single Build.
class BackendMeasure : public TextMeasure {
public:
    BackendMeasure(Backend& backend, FontId regular, FontId bold) : backend_(backend), regular_(regular), bold_(bold) {}
    float Width(bool bold, std::string_view text) override {
        return backend_.MeasureText(bold ? bold_ : regular_, text).x;
    }

private:
    Backend& backend_;
    FontId regular_, bold_;
};

// Rounds to the nearest whole size, but never below 1: 12.5 gives 13 and 0.3 gives 1.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

bool OnlySpaces(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The fonts of both weights at a size, each standing in for the other when its file is
// missing; only the weights in use are opened. False when no font can be had.
bool GetFonts(FontLibrary& library, int pixels, bool needRegular, bool needBold, FontId (&fonts)[2]) {
    fonts[0] = needRegular ? library.Get(FontFace::Regular, pixels) : 0;
    fonts[1] = needBold ? library.Get(FontFace::Bold, pixels) : 0;
    if (needRegular && fonts[0] == 0) fonts[0] = fonts[1] != 0 ? fonts[1] : library.Get(FontFace::Bold, pixels);
    if (needBold && fonts[1] == 0) fonts[1] = fonts[0] != 0 ? fonts[0] : library.Get(FontFace::Regular, pixels);
    // Fills the slot of a weight that was not asked for, so both ids are set or both are 0 and
    // testing fonts[0] answers for the pair.
    if (fonts[0] == 0) fonts[0] = fonts[1];
    if (fonts[1] == 0) fonts[1] = fonts[0];
    return fonts[0] != 0;
}

}  // namespace

TextGraphic::TextGraphic() { raycastTarget = false; }

TextGraphic::~TextGraphic() = default;

const std::string& TextGraphic::ShownText() {
    EnsureStyled();
    return shown_;
}

void TextGraphic::EnsureStyled() {
    // The settings are public fields, so a change is found by comparing, not by a setter's flag.
    // styled_ is needed because a new object with empty, regular text would already match the
    // initial values.
    if (styled_ && styledBold_ == bold && styledSource_ == text) return;
    styledSource_ = text;
    styledBold_ = bold;
    styled_ = true;
    Style(shown_, spans_);
    ++styleVersion_;
}

TextGraphic::Frame TextGraphic::CurrentFrame() const {
    Frame frame;
    RectTransform* rect = Rect();
    if (rect == nullptr) return frame;
    frame.size = rect->Size();
    frame.world = rect->WorldRect();
    // Dividing by a size near zero would blow up the scale, so a flat axis takes the transform's
    // scale instead. The negated comparison also counts NaN as flat.
    const bool flatX = !(std::fabs(frame.size.x) > 1e-4f), flatY = !(std::fabs(frame.size.y) > 1e-4f);
    const Vec3 lossy = flatX || flatY ? GetTransform().LossyScale() : Vec3{};  // walks the parents: only when needed
    // An element 200 wide that covers 300 on the canvas gets a scale of 1.5.
    frame.scale.x = flatX ? lossy.x : frame.world.w / frame.size.x;
    frame.scale.y = flatY ? lossy.y : frame.world.h / frame.size.y;
    return frame;
}

bool TextGraphic::EnsureLayout(float wrapWidth) {
    EnsureStyled();
    const int pixels = PixelSize(fontSize);
    // Alignment and line spacing are missing from this key on purpose: they are applied when lines
    // are placed, so changing them needs no new layout.
    if (laidOut_ && layoutStyleVersion_ == styleVersion_ && layoutPixels_ == pixels && layoutWrapWidth_ == wrapWidth)
        return fonts_[0] != 0;

    // The key is stored before the fonts are looked up, so a failure is remembered too, and the
    // lookup is repeated only when the text, weight, pixel size or wrap width changes.
    laidOut_ = true;
    layoutStyleVersion_ = styleVersion_;
    layoutPixels_ = pixels;
    layoutWrapWidth_ = wrapWidth;
    ++layoutVersion_;

    FontLibrary* library = GetWorld().Get<FontLibrary>();
    Backend* engineBackend = GetWorld().Get<Backend>();
    bool needRegular = false, needBold = false;
    for (const TextSpan& span : spans_) (span.bold ? needBold : needRegular) = true;
    // With no spans, as for an empty text, regular is still asked for, so the line height is
    // known.
    if (!library || !engineBackend || !GetFonts(*library, pixels, needRegular || !needBold, needBold, fonts_)) {
        fonts_[0] = fonts_[1] = 0;
        lineHeight_ = lineSkip_ = 0;
        layout_.Clear();
        return false;
    }
    Backend& backend = *engineBackend;
    // One font sets the height of all lines: regular if any span uses it or there are no spans,
    // bold when every span is bold.
    const FontId main = fonts_[needRegular || !needBold ? 0 : 1];
    // Remembering the font makes this run when the main font changes, not at every layout.
    if (!glyphsAhead.empty() && aheadFont_ != main) {
        aheadFont_ = main;
        for (char c : glyphsAhead) backend.GlyphOf(main, static_cast<unsigned char>(c));
    }
    const TextMetrics metrics = backend.FontMetrics(main);
    lineHeight_ = static_cast<float>(metrics.height);
    lineSkip_ = static_cast<float>(metrics.lineSkip);
    BackendMeasure measure(backend, fonts_[0], fonts_[1]);
    // The layout keeps pointers to its arguments, including this local measure, but follows them
    // only during Build.
    layout_.Build(shown_, spans_, wrapWidth, measure);
    return true;
}

// Places the line in the element's own pixels, then scales and shifts it to the canvas: a local x
// of 20 at scale 1.5 in an element at 100 lands at 130. The index must be below the line count.
UIRect TextGraphic::LineRect(size_t index, const Frame& frame) const {
    const std::vector<TextLine>& lines = layout_.Lines();
    const UIRect own{0, 0, frame.size.x, frame.size.y};
    const UIRect local = TextLayout::PlaceLine(index, lines.size(), lines[index].width, own, alignment, lineHeight_,
                                               lineSkip_ * lineSpacing);
    return {frame.world.x + local.x * frame.scale.x, frame.world.y + local.y * frame.scale.y, local.w * frame.scale.x,
            local.h * frame.scale.y};
}

std::vector<TextGraphic::LineInfo> TextGraphic::LayoutLines() {
    const Frame frame = CurrentFrame();
    std::vector<LineInfo> out;
    // A width of 0 means no wrapping to the layout, so a wrapping text in an element without width
    // keeps its lines whole.
    if (!EnsureLayout(wrap ? std::max(frame.size.x, 0.0f) : 0)) return out;
    const std::vector<TextLine>& lines = layout_.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        out.push_back({shown_.substr(lines[i].begin, lines[i].end - lines[i].begin), LineRect(i, frame)});
    }
    return out;
}

// For three lines of height 40 with a line distance of 42 and a spacing of 1.5, the height is 40 +
// 2 * 63 = 166. Without a font the size is zero.
Vec2 TextGraphic::PreferredSize() {
    const Frame frame = CurrentFrame();
    if (!EnsureLayout(wrap ? std::max(frame.size.x, 0.0f) : 0)) return {};
    return {layout_.Width(), TextLayout::BlockHeight(layout_.Lines().size(), lineHeight_, lineSkip_ * lineSpacing)};
}

void TextGraphic::EnsureQuads(Backend& backend, float scale) {
    // A font size of 36 drawn at scale 1.5 needs glyphs of 54 pixels.
    const int pixels = PixelSize(fontSize * scale);
    const std::vector<TextPiece>& pieces = layout_.Pieces();
    bool valid = quadsBuilt_ && quadBackend_ == &backend && quadsStyleVersion_ == styleVersion_ && quadPixels_ == pixels;
    if (valid && quadsLayoutVersion_ != layoutVersion_) {
        // Laid out again (a new width, say) into the very same pieces: the quads still serve.
        valid = builtPieces_.size() == pieces.size();
        // Only bytes and spans are compared: a piece's x is read from the layout at drawing time,
        // so pieces that merely moved keep their quads.
        for (size_t i = 0; valid && i < pieces.size(); ++i) {
            valid = builtPieces_[i].begin == pieces[i].begin && builtPieces_[i].end == pieces[i].end &&
                    builtPieces_[i].span == pieces[i].span;
        }
    }
    // Taken over even when the quads still serve, so the pieces are not compared again on the next
    // frame.
    quadsLayoutVersion_ = layoutVersion_;
    if (valid) return;

    quadsBuilt_ = true;
    quadBackend_ = &backend;
    quadsStyleVersion_ = styleVersion_;
    quadPixels_ = pixels;
    builtPieces_.clear();
    quads_.clear();
    ++buildCount_;
    FontId fonts[2] = {fonts_[0], fonts_[1]};
    if (pixels != layoutPixels_) {
        FontLibrary* library = GetWorld().Get<FontLibrary>();
        bool needRegular = false, needBold = false;
        for (const TextSpan& span : spans_) (span.bold ? needBold : needRegular) = true;
        // Leaves builtPieces_ empty, which DrawUI notices by its size and draws nothing.
        if (!library || !GetFonts(*library, pixels, needRegular, needBold, fonts)) return;
    }
    // A score that changes every frame keeps to arrays of the size it first needed.
    if (quads_.capacity() < 32) quads_.reserve(32);
    for (const TextPiece& piece : pieces) {
        const auto first = static_cast<uint32_t>(quads_.size());
        const std::string_view part = std::string_view(shown_).substr(piece.begin, piece.end - piece.begin);
        if (!OnlySpaces(part)) BuildPiece(backend, fonts[spans_[piece.span].bold ? 1 : 0], part);
        // Pieces of spaces are recorded too, with no quads, because DrawUI uses one index for
        // builtPieces_ and the layout's pieces.
        builtPieces_.push_back(
            {piece.begin, piece.end, piece.span, first, static_cast<uint32_t>(quads_.size()) - first});
    }
}

// Appends quads at the raw pen positions first; the piece's box is known only after the whole
// walk, so a second pass shifts the new quads by its corner.
void TextGraphic::BuildPiece(Backend& backend, FontId font, std::string_view part) {
    const size_t first = quads_.size();
    const TextMetrics metrics = backend.FontMetrics(font);
    const GlyphRunBox box = WalkGlyphs(backend, font, metrics, part, [&](const Glyph& glyph, int pen) {
        if (glyph.texture == 0 || glyph.width <= 0 || glyph.height <= 0) return;
        GlyphQuad q;
        q.texture = glyph.texture;
        q.srcX = static_cast<float>(glyph.srcX);
        q.srcY = static_cast<float>(glyph.srcY);
        q.x = static_cast<float>(pen + glyph.left);
        // Glyph tops are measured up from the baseline, quads down from the line's top: an ascent
        // of 30 and a glyph top of 22 give y = 8.
        q.y = static_cast<float>(metrics.ascent - glyph.top);
        q.w = static_cast<float>(glyph.width);
        q.h = static_cast<float>(glyph.height);
        quads_.push_back(q);
    });
    // The piece sits where SDL_ttf's picture of it would: its box's top-left corner at the
    // piece's left edge and the line's top.
    for (size_t i = first; i < quads_.size(); ++i) {
        quads_[i].x -= static_cast<float>(box.left);
        quads_[i].y -= static_cast<float>(box.top);
    }
}

void TextGraphic::DrawUI(UIDrawContext& ctx, float alpha) {
    const Frame frame = CurrentFrame();
    if (!EnsureLayout(wrap ? std::max(frame.size.x, 0.0f) : 0) || layout_.Lines().empty()) return;
    const float scale = ctx.Scale();
    // The fonts belong to the engine's back-end; glyphs must be drawn from its atlas too.
    if (scale <= 0 || &ctx.GetBackend() != GetWorld().Get<Backend>()) return;
    EnsureQuads(ctx.GetBackend(), scale);
    if (builtPieces_.size() != layout_.Pieces().size()) return;

    const std::vector<TextLine>& lines = layout_.Lines();
    const std::vector<TextPiece>& pieces = layout_.Pieces();
    // Whole screen pixels keep the glyphs sharp.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    // Draw pixels to canvas pixels.
    const float kx = frame.scale.x / scale, ky = frame.scale.y / scale;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        if (line.pieceCount == 0) continue;
        const UIRect rect = LineRect(i, frame);
        const float top = snap(rect.y + rect.h);
        for (uint32_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p) {
            const BuiltPiece& built = builtPieces_[p];
            if (built.quadCount == 0) continue;
            const TextSpan& span = spans_[pieces[p].span];
            Color tint = color;
            // A span's colour replaces the graphic's, but its alpha is multiplied by the
            // graphic's, so fading the graphic fades coloured spans as well.
            if (span.hasColor) tint = {span.color.r, span.color.g, span.color.b, span.color.a * color.a};
            tint.a *= alpha;
            // Each piece starts from its laid-out x, so width differences between layout size and
            // draw size do not add up from piece to piece.
            const float left = snap(rect.x + pieces[p].x * frame.scale.x);
            for (uint32_t g = built.firstQuad; g < built.firstQuad + built.quadCount; ++g) {
                const GlyphQuad& q = quads_[g];
                const float w = q.w * kx, h = q.h * ky;
                // The canvas runs upwards and the quads downwards, so the offset and the height
                // are both taken off the line's top.
                ctx.DrawRect({left + q.x * kx, top - q.y * ky - h, w, h}, q.texture, q.srcX, q.srcY, q.w, q.h, tint);
            }
        }
    }
}

}  // namespace lf
