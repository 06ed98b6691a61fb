/*
 * Hands the text on unchanged, as one span over all its bytes in the current weight.
 */
#include "engine/ui/text.h"

namespace lf {

void Text::Style(std::string& shown, std::vector<TextSpan>& spans) const {
    shown = text;
    spans.clear();
    if (shown.empty()) return;
    TextSpan span;
    span.end = static_cast<uint32_t>(shown.size());
    span.bold = bold;
    spans.push_back(span);
}

}  // namespace lf
