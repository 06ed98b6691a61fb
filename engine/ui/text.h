// A plain text: its characters show exactly as written, in one colour and weight.
#pragma once
#include "engine/ui/text_graphic.h"

namespace lf {

class Text : public TextGraphic {
protected:
    void Style(std::string& shown, std::vector<TextSpan>& spans) const override;
};

}  // namespace lf
