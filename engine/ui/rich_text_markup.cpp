/*
 * Turns markup into plain text and style spans in three passes. FindTags lists the known tags with
 * their ranges, MatchTags pairs closing tags with open ones, and ParseRichText walks the list,
 * copying the text between matched tags in the weight and colour in force. Pairing comes before
 * copying because whether an opening tag shows as text depends on a closing tag further on. The
 * working arrays belong to the caller's RichTextParse and are cleared at the start of a parse, so
 * nothing carries over.
 */
#include "engine/ui/rich_text_markup.h"

#include "engine/json/enum_traits.h"

namespace lf {
namespace {

using TagKind = RichTextScratch::TagKind;
using Tag = RichTextScratch::Tag;

// Rgb(0xFFA500) gives red 255/255 = 1, green 165/255 (about 0.65) and blue 0, with alpha fixed at
// 1.
constexpr Color Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1};
}

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"white", Rgb(0xFFFFFF)}, {"black", Rgb(0x000000)},  {"red", Rgb(0xFF0000)},    {"green", Rgb(0x008000)},
    {"blue", Rgb(0x0000FF)},  {"yellow", Rgb(0xFFFF00)}, {"orange", Rgb(0xFFA500)}, {"cyan", Rgb(0x00FFFF)},
    {"magenta", Rgb(0xFF00FF)}, {"grey", Rgb(0x808080)}, {"gray", Rgb(0x808080)},   {"lime", Rgb(0x00FF00)},
    {"purple", Rgb(0x800080)},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The tag spelled by `inside` (what is between '<' and '>'), if it is one we know.
bool ReadTag(std::string_view inside, Tag& tag) {
    if (EqualsIgnoreCase(inside, "b")) {
        tag.kind = TagKind::OpenBold;
        return true;
    }
    if (EqualsIgnoreCase(inside, "/b")) {
        tag.kind = TagKind::CloseBold;
        return true;
    }
    if (EqualsIgnoreCase(inside, "/color")) {
        tag.kind = TagKind::CloseColor;
        return true;
    }
    constexpr std::string_view kColor = "color=";
    // The size test is strict, so "color=" with nothing after it is not a tag.
    if (inside.size() > kColor.size() && EqualsIgnoreCase(inside.substr(0, kColor.size()), kColor)) {
        std::string_view value = inside.substr(kColor.size());
        // The value may be quoted.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // A colour that cannot be read makes the whole tag unknown: it stays in the text, and no
        // closing colour tag can pair with it.
        if (!ParseMarkupColor(value, tag.color)) return false;
        tag.kind = TagKind::OpenColor;
        return true;
    }
    return false;
}

// Every tag we know, in order; a '<' that opens none is text.
void FindTags(std::string_view markup, std::vector<Tag>& tags) {
    size_t i = 0;
    while ((i = markup.find('<', i)) != std::string_view::npos) {
        size_t close = markup.find_first_of("<>", i + 1);
        // Neither '<' nor '>' occurs after this one, so no later tag can be complete either.
        if (close == std::string_view::npos) return;
        if (markup[close] == '<') {  // "a < b": that '<' opens no tag
            i = close;
            continue;
        }
        Tag tag{};
        if (ReadTag(markup.substr(i + 1, close - i - 1), tag)) {
            tag.begin = i;
            tag.end = close + 1;
            tags.push_back(tag);
            i = close + 1;
        } else {
            i = close + 1;
        }
    }
}

// A closing tag closes the latest open tag of its kind that is still open; bold and colour
// tags nest each on their own.
void MatchTags(std::vector<Tag>& tags, std::vector<size_t>& bold, std::vector<size_t>& color) {
    bold.clear();
    color.clear();
    for (size_t t = 0; t < tags.size(); ++t) {
        Tag& tag = tags[t];
        switch (tag.kind) {
            case TagKind::OpenBold: bold.push_back(t); break;
            case TagKind::OpenColor: color.push_back(t); break;
            case TagKind::CloseBold:
            case TagKind::CloseColor: {
                // Separate stacks let the two kinds overlap: open bold, open colour, close bold,
                // close colour matches both pairs.
                std::vector<size_t>& open = tag.kind == TagKind::CloseBold ? bold : color;
                // With nothing open the closing tag keeps matched false, and ParseRichText leaves
                // it in the text.
                if (open.empty()) break;
                tags[open.back()].matched = true;
                tag.matched = true;
                open.pop_back();
                break;
            }
        }
    }
}

}  // namespace

bool ParseMarkupColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Six digits fill three channels and leave alpha at 1: "#FF8000" gives 1, 128/255 (about
        // 0.5), 0 and 1. The result is written only after every digit has been read, so a bad
        // digit leaves `out` as it was.
        float channels[4] = {1, 1, 1, 1};
        for (size_t c = 0; c < hex.size() / 2; ++c) {
            const int hi = HexDigit(hex[2 * c]), lo = HexDigit(hex[2 * c + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, value)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

void ParseRichText(std::string_view markup, bool baseBold, RichTextParse& out) {
    out.plain.clear();
    out.spans.clear();
    std::vector<Tag>& tags = out.scratch.tags;
    tags.clear();
    FindTags(markup, tags);
    MatchTags(tags, out.scratch.openBold, out.scratch.openColor);

    int boldDepth = 0;
    std::vector<Color>& colors = out.scratch.colors;
    colors.clear();
    // Appends markup[from, to) in the style in force.
    auto append = [&](size_t from, size_t to) {
        // Neighbouring tags, or a tag at the very start or end, give an empty range; returning
        // here keeps empty spans out.
        if (to <= from) return;
        TextSpan style;
        style.bold = baseBold || boldDepth > 0;
        style.hasColor = !colors.empty();
        if (style.hasColor) style.color = colors.back();
        // Span offsets count bytes of the plain text, not of the markup, so they are taken just
        // before and just after the append.
        const auto at = static_cast<uint32_t>(out.plain.size());
        out.plain.append(markup.substr(from, to - from));
        const auto end = static_cast<uint32_t>(out.plain.size());
        if (!out.spans.empty()) {
            TextSpan& last = out.spans.back();
            // An unchanged style extends the last span: "a", an empty bold pair, then "b" gives
            // one span from 0 to 2. Colours are compared only when both have one.
            if (last.bold == style.bold && last.hasColor == style.hasColor &&
                (!style.hasColor || last.color == style.color)) {
                last.end = end;
                return;
            }
        }
        style.begin = at;
        style.end = end;
        out.spans.push_back(style);
    };

    size_t from = 0;
    for (const Tag& tag : tags) {
        if (!tag.matched) continue;  // stays in the text, as written
        append(from, tag.begin);
        from = tag.end;
        switch (tag.kind) {
            case TagKind::OpenBold: ++boldDepth; break;
            case TagKind::CloseBold: --boldDepth; break;
            case TagKind::OpenColor: colors.push_back(tag.color); break;
            // The stack cannot be empty here: unmatched tags were skipped above, and a matched
            // closing tag comes after the opening tag it was paired with.
            case TagKind::CloseColor: colors.pop_back(); break;
        }
    }
    // The text after the last matched tag, or the whole markup when no tag matched.
    append(from, markup.size());
}

std::string StripRichText(std::string_view markup) {
    RichTextParse parse;
    ParseRichText(markup, false, parse);
    return std::move(parse.plain);
}

}  // namespace lf
