// What plain and rich texts share: the settings, the layout in the element's rectangle, and
// a quad per glyph from the back-end's glyph atlas, built again only when the text, its size,
// weight or pieces, or the draw scale change. Colour is a tint when drawing, and the position is
// applied as the quads are drawn, so neither rebuilds them; building makes no texture, and
// reuses the arrays of the last build.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace lf {

class TextGraphic : public Graphic {
public:
    using IndexedKind = TextGraphic;
    KindMask Kinds() const override { return Graphic::Kinds() | KindBit<TextGraphic>(); }

    std::string text;  // UTF-8; "\n" starts a new line
    float fontSize = 36;  // canvas pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // between words, at the rectangle's width
    float lineSpacing = 1;  // times the font's line distance
    // Characters whose glyphs go into the atlas as soon as the text's font is known (a score's
    // digits), so that changing the text later, in play, rasterises nothing.
    std::string glyphsAhead;

    TextGraphic();
    ~TextGraphic() override;
    TextGraphic(const TextGraphic&) = delete;
    TextGraphic& operator=(const TextGraphic&) = delete;

    template <class S>
    static void Settings(S& s) {
        s("text", &TextGraphic::text);
        s("color", &TextGraphic::color);
        s("fontSize", &TextGraphic::fontSize);
        s("bold", &TextGraphic::bold);
        s("alignment", &TextGraphic::alignment);
        s("wrap", &TextGraphic::wrap);
        s("lineSpacing", &TextGraphic::lineSpacing);
        s("glyphsAhead", &TextGraphic::glyphsAhead);
        s("raycastTarget", &TextGraphic::raycastTarget);
    }

    void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
    const std::string& GetText() const { return text; }
    void SetColor(Color value) { color = value; }
    void SetFontSize(float value) { fontSize = value; }
    void SetBold(bool value) { bold = value; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    void SetWrap(bool value) { wrap = value; }
    void SetLineSpacing(float value) { lineSpacing = value; }

    // The text as it shows (for a rich text, without its tags).
    const std::string& ShownText();

    struct LineInfo {
        std::string text;
        UIRect rect;  // canvas pixels: the line's own width, one line's height
    };
    // The lines as they are laid out now in the element's rectangle. None without a font.
    std::vector<LineInfo> LayoutLines();
    // The widest line and the height of all lines, in the element's own pixels (wrapped at its
    // width when wrapping).
    Vec2 PreferredSize();
    // Times this text has built its glyph quads so far.
    int BuildCount() const { return buildCount_; }

    void DrawUI(UIDrawContext& ctx, float alpha) override;

protected:
    // The text that shows and its spans, from `text` and `bold`.
    virtual void Style(std::string& shown, std::vector<TextSpan>& spans) const = 0;

private:
    // The element's rectangle: in its own pixels, and on the canvas.
    struct Frame {
        Vec2 size;
        UIRect world;
        Vec2 scale{1, 1};  // canvas pixels per own pixel
    };
    // What the quads were built for, piece by piece.
    struct BuiltPiece {
        uint32_t begin = 0, end = 0, span = 0;
        uint32_t firstQuad = 0, quadCount = 0;
    };
    // One glyph in draw pixels: its box from the piece's left edge and the line's top (y down),
    // and its region of the atlas page.
    struct GlyphQuad {
        TextureId texture = 0;
        float srcX = 0, srcY = 0;
        float x = 0, y = 0, w = 0, h = 0;
    };

    Frame CurrentFrame() const;
    void EnsureStyled();
    // False when there is nothing to lay out in (no engine, no font).
    bool EnsureLayout(float wrapWidth);
    UIRect LineRect(size_t index, const Frame& frame) const;
    void EnsureQuads(Backend& backend, float scale);
    // Appends the quads of one piece.
    void BuildPiece(Backend& backend, FontId font, std::string_view part);

    // Styled from these.
    std::string styledSource_;
    bool styledBold_ = false;
    bool styled_ = false;
    std::string shown_;
    std::vector<TextSpan> spans_;
    uint64_t styleVersion_ = 0;

    // Laid out from these.
    uint64_t layoutStyleVersion_ = 0;
    int layoutPixels_ = 0;
    float layoutWrapWidth_ = -1;
    bool laidOut_ = false;
    FontId fonts_[2] = {0, 0};  // regular, bold (each standing in for the other when missing)
    FontId aheadFont_ = 0;      // the font glyphsAhead were put in the atlas for
    float lineHeight_ = 0;
    float lineSkip_ = 0;
    TextLayout layout_;
    uint64_t layoutVersion_ = 0;

    // Built from these.
    uint64_t quadsLayoutVersion_ = 0;
    uint64_t quadsStyleVersion_ = 0;
    int quadPixels_ = 0;
    Backend* quadBackend_ = nullptr;
    bool quadsBuilt_ = false;
    std::vector<BuiltPiece> builtPieces_;
    std::vector<GlyphQuad> quads_;
    int buildCount_ = 0;
};

}  // namespace lf
