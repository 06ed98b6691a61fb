// A plain text: its characters show exactly as written, in one colour and weight.
#pragma once
#include "engine/ui/text_graphic.h"

namespace lf {

class Text : public TextGraphic {
public:
    using IndexedKind = Text;
    KindMask Kinds() const override { return TextGraphic::Kinds() | KindBit<Text>(); }

protected:
    void Style(std::string& shown, std::vector<TextSpan>& spans) const override;
};

}  // namespace lf
