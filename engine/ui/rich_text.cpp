/*
 * Parses the markup into the kept parse_, then copies text and spans out.
 */
#include "engine/ui/rich_text.h"

namespace lf {

void RichText::Style(std::string& shown, std::vector<TextSpan>& spans) const {
    ParseRichText(text, bold, parse_);
    shown.assign(parse_.plain);
    spans.assign(parse_.spans.begin(), parse_.spans.end());
}

}  // namespace lf
