#include "engine/ui/rich_text.h"

namespace lf {

void RichText::Style(std::string& shown, std::vector<TextSpan>& spans) const {
    RichTextParse parse;
    ParseRichText(text, bold, parse);
    shown = std::move(parse.plain);
    spans = std::move(parse.spans);
}

}  // namespace lf
