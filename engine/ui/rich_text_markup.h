// Reads the markup of rich texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>
// and <b> ... </b>, nested. A tag that is not one of these, or that is never closed (or closes
// nothing), is text like any other and shows as written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/text_layout.h"

namespace lf {

// The text that shows, and its spans of one colour and weight (empty spans left out).
struct RichTextParse {
    std::string plain;
    std::vector<TextSpan> spans;
};

// `baseBold`: the weight outside <b> tags.
void ParseRichText(std::string_view markup, bool baseBold, RichTextParse& out);

// The text a rich text shows, without its tags.
std::string StripRichText(std::string_view markup);

// "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or one of the names white, black, red,
// green, blue, yellow, orange, cyan, magenta, grey (or gray), lime, purple.
bool ParseMarkupColor(std::string_view value, Color& out);

}  // namespace lf
