// Rich-text markup read into runs of one colour and weight: colour by hex (with or without
// alpha) and by name, bold, nesting, and tags we do not know, that are malformed or that are
// never closed, which show as written.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace {

// A run as the tests compare it, holding its own text instead of offsets. No colour means that no
// tag set one, which is different from a tag that set white.
struct StyledRun {
    std::string text;
    bool bold = false;
    std::optional<lf::Color> color;
    bool operator==(const StyledRun&) const = default;
};

// Takes channels from 0 to 255 and gives them from 0 to 1, so 128 becomes about 0.502; without the
// last argument the colour is opaque.
constexpr lf::Color Rgba(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// Parses the markup and copies each span out as a run, checking on the way that the spans leave no
// gap and do not overlap. Their offsets count in the plain text, where the tags are gone:
// "a<b>b</b>c" becomes "abc" with spans 0 to 1, 1 to 2 and 2 to 3.
std::vector<StyledRun> Runs(const std::string& markup, bool baseBold = false) {
    lf::RichTextParse parse;
    lf::ParseRichText(markup, baseBold, parse);
    std::vector<StyledRun> runs;
    uint32_t expectedBegin = 0;
    for (const auto& span : parse.spans) {
        EXPECT_EQ(span.begin, expectedBegin) << "\"" << markup << "\": expected the spans to follow each other";
        expectedBegin = span.end;
        StyledRun run{parse.plain.substr(span.begin, span.end - span.begin), span.bold, std::nullopt};
        // The span's colour counts only when hasColor is set; otherwise the run keeps none.
        if (span.hasColor) run.color = span.color;
        runs.push_back(run);
    }
    // Catches text left over after the last span. Empty markup passes with no spans, as both sides
    // are 0.
    EXPECT_EQ(expectedBegin, parse.plain.size()) << "\"" << markup << "\": expected the spans to cover the text";
    return runs;
}

std::string Show(const std::vector<StyledRun>& runs) {
    std::string s;
    for (const StyledRun& r : runs) {
        s += "{\"" + r.text + "\"" + (r.bold ? " bold" : "");
        if (r.color) {
            s += " rgba(" + std::to_string(r.color->r) + "," + std::to_string(r.color->g) + "," +
                 std::to_string(r.color->b) + "," + std::to_string(r.color->a) + ")";
        }
        // Each run ends in a space, which is why the failure message below can put "got" straight
        // after the expected runs.
        s += "} ";
    }
    return s;
}

TEST(RichTextMarkup, ReadsRunsOfOneColourAndWeight) {
    const lf::Color red = Rgba(255, 0, 0), blue = Rgba(0, 0, 255), green = Rgba(0, 128, 0);
    struct Case {
        const char* markup;
        std::vector<StyledRun> runs;
    };
    // A closing tag ends the innermost open tag of its own kind: after the blue part the text is
    // red again, and in the orange case the bold ends while the colour opened inside it goes on.
    // With two colours opened and one closed, the close goes to blue, so the red tag shows as text
    // and "A" has no colour. An opening tag that is not accepted leaves its closing tag as text
    // too. Neighbours of one style merge, as in "xyz".
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"", {}},
        {"<color=green>Firebase Inited Successfully!</color>", {{"Firebase Inited Successfully!", false, green}}},
        {"a<b>b</b>c", {{"a"}, {"b", true}, {"c"}}},
        {"<color=#FF000080>half</color>", {{"half", false, Rgba(255, 0, 0, 128)}}},
        {"<color=#1a2B3c>x</color>", {{"x", false, Rgba(0x1A, 0x2B, 0x3C)}}},
        {"<color=\"red\">q</color>", {{"q", false, red}}},
        {"<COLOR=Yellow>y</COLOR>", {{"y", false, Rgba(255, 255, 0)}}},
        {"<color=red>r<color=blue>b</color>r<b>R</b></color>",
         {{"r", false, red}, {"b", false, blue}, {"r", false, red}, {"R", true, red}}},
        {"<b><color=orange>o</b>p</color>", {{"o", true, Rgba(255, 165, 0)}, {"p", false, Rgba(255, 165, 0)}}},
        {"<b>x<b>y</b>z</b>", {{"xyz", true}}},
        {"<b></b>", {}},
        {"line\n<b>bold</b>", {{"line\n"}, {"bold", true}}},
        {"<color=red>a</color><color=#ff0000>b</color>", {{"ab", false, red}}},  // same style: one run
        // Shown as written: unknown tags, malformed values, tags that close or open nothing.
        {"<i>x</i>", {{"<i>x</i>"}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>"}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>"}}},
        {"<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>"}}},
        {"<color=>x</color>", {{"<color=>x</color>"}}},
        {"<b>unclosed", {{"<b>unclosed"}}},
        {"closes </b> nothing", {{"closes </b> nothing"}}},
        {"<color=red>A<color=blue>B</color>", {{"<color=red>A"}, {"B", false, blue}}},
        {"a < b <b>c</b> >", {{"a < b "}, {"c", true}, {" >"}}},
        {"<b", {{"<b"}}},
    };
    for (const Case& c : cases) {
        const std::vector<StyledRun> got = Runs(c.markup);
        EXPECT_EQ(got, c.runs) << "\"" << c.markup << "\": expected " << Show(c.runs) << "got " << Show(got);
    }
}

TEST(RichTextMarkup, BaseWeightAppliesOutsideBoldTags) {
    // A closing bold tag goes back to the base weight and not to regular, so "c" stays bold; "a"
    // and "b" are then alike and join in one run.
    EXPECT_EQ(Runs("a<b>b</b><color=red>c</color>", true),
              (std::vector<StyledRun>{{"ab", true}, {"c", true, Rgba(255, 0, 0)}}));
}

TEST(RichTextMarkup, NamedColours) {
    struct Case {
        const char* name;
        lf::Color color;
    };
    // Both spellings of grey must give the same colour, and green is 0, 128, 0 rather than full
    // green.
    const Case cases[] = {
        {"white", Rgba(255, 255, 255)}, {"black", Rgba(0, 0, 0)},       {"red", Rgba(255, 0, 0)},
        {"green", Rgba(0, 128, 0)},     {"blue", Rgba(0, 0, 255)},      {"yellow", Rgba(255, 255, 0)},
        {"orange", Rgba(255, 165, 0)},  {"cyan", Rgba(0, 255, 255)},    {"magenta", Rgba(255, 0, 255)},
        {"grey", Rgba(128, 128, 128)},  {"gray", Rgba(128, 128, 128)},
    };
    for (const Case& c : cases) {
        lf::Color got;
        // Stops at the first name not known, since the colour would not have been read from it.
        ASSERT_TRUE(lf::ParseMarkupColor(c.name, got)) << "expected \"" << c.name << "\" to be a colour";
        EXPECT_EQ(got, c.color) << c.name;
    }
}

TEST(RichTextMarkup, StripLeavesTheTextThatShows) {
    EXPECT_EQ(lf::StripRichText("<color=green>Firebase Inited Successfully!</color>"), "Firebase Inited Successfully!");
    // Only tags that took effect go; the line feed is text and stays.
    EXPECT_EQ(lf::StripRichText("<b>12,345</b> gold\n<color=#FFFFFF80>x</color>"), "12,345 gold\nx");
    // Three things stay here for different reasons: a bold tag never closed, a tag that is not
    // known, and a bare "<" that starts no tag.
    EXPECT_EQ(lf::StripRichText("<b>open <i>it</i> 3 < 4"), "<b>open <i>it</i> 3 < 4")
        << "expected tags that do nothing kept";
}

}  // namespace
