// A text with colour and weight markup (<color=...> ... </color>, <b> ... </b>; see
// rich_text_markup.h). Marked stretches keep their own colour, with the text's alpha; the rest
// is in the text's colour.
#pragma once
#include "engine/ui/rich_text_markup.h"
#include "engine/ui/text_graphic.h"

namespace lf {

class RichText : public TextGraphic {
public:
    using IndexedKind = RichText;
    KindMask Kinds() const override { return TextGraphic::Kinds() | KindBit<RichText>(); }

protected:
    void Style(std::string& shown, std::vector<TextSpan>& spans) const override;

private:
    mutable RichTextParse parse_;  // kept, so that reading the markup again allocates nothing
};

}  // namespace lf
