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

// The tags found while reading markup, and the open ones while matching them.
struct RichTextScratch {
    enum class TagKind { OpenBold, CloseBold, OpenColor, CloseColor };
    struct Tag {
        TagKind kind = TagKind::OpenBold;
        size_t begin = 0;  // '<' in the markup
        size_t end = 0;    // one past '>'
        Color color;
        bool matched = false;
    };
    std::vector<Tag> tags;
    std::vector<size_t> openBold, openColor;  // indices into tags
    std::vector<Color> colors;                // the colours in force, innermost last
};

// The text that shows, and its spans of one colour and weight (empty spans left out). Read
// into the same one again, it keeps its arrays: a text changed every frame allocates nothing.
struct RichTextParse {
    std::string plain;
    std::vector<TextSpan> spans;
    RichTextScratch scratch;
};

// `baseBold`: the weight outside <b> tags.
void ParseRichText(std::string_view markup, bool baseBold, RichTextParse& out);

// The text a rich text shows, without its tags.
std::string StripRichText(std::string_view markup);

// "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or one of the names white, black, red,
// green, blue, yellow, orange, cyan, magenta, grey (or gray), lime, purple.
bool ParseMarkupColor(std::string_view value, Color& out);

}  // namespace lf
