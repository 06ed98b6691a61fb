#include "engine/io/json_members.h"

#include "engine/json/json_codec.h"

namespace lf {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Walks the text once, counting lines as it goes.
class Walk {
public:
    explicit Walk(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return text_[at_]; }
    size_t At() const { return at_; }
    size_t Line() const { return line_; }

    void Step() {
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) Step();
    }

    // From an opening quote to just past its closing one; false when the text ends first.
    bool SkipString() {
        Step();
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\\') {
                Step();
                if (AtEnd()) return false;
            } else if (c == '"') {
                Step();
                return true;
            }
            Step();
        }
        return false;
    }

    // A raw NUL where the object's own structure was expected is named as such, as every reader
    // of the game names it, whatever was expected there.
    bool Fail(std::string& error, const std::string& what) const {
        const bool nul = !AtEnd() && Peek() == '\0';
        error = "not valid JSON at byte " + std::to_string(at_ + 1) + ": " +
                (nul ? std::string("a NUL byte outside a string, at the top") : what);
        return false;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    size_t line_ = 1;
};

}  // namespace

bool JsonMembers::Split(std::string_view text, std::vector<Member>& out, std::string& error) {
    out.clear();
    Walk walk(text);
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        for (size_t i = 0; i < kByteOrderMark.size(); ++i) walk.Step();
    }
    walk.SkipSpace();
    if (walk.AtEnd() || walk.Peek() != '{') {
        error = std::string(kNotAnObject);
        return false;
    }
    walk.Step();
    walk.SkipSpace();
    bool closed = false;
    if (!walk.AtEnd() && walk.Peek() == '}') {
        walk.Step();
        closed = true;
    }
    while (!closed) {
        walk.SkipSpace();
        if (walk.AtEnd()) return walk.Fail(error, "the object is not closed");
        if (walk.Peek() != '"') return walk.Fail(error, "expected a key in quotes");
        Member member;
        member.line = walk.Line();
        const size_t keyStart = walk.At();
        if (!walk.SkipString()) return walk.Fail(error, "a key is not closed");
        try {
            member.key = Json::parse(text.substr(keyStart, walk.At() - keyStart)).get<std::string>();
        } catch (const Json::parse_error& e) {
            // The parser counts its byte within the key: named here at its place in the whole text.
            error = "not valid JSON at byte " + std::to_string(keyStart + e.byte) + ": the key is not a valid string";
            return false;
        } catch (const Json::exception&) {
            error = "not valid JSON at byte " + std::to_string(keyStart + 1) + ": the key is not a valid string";
            return false;
        }
        walk.SkipSpace();
        if (walk.AtEnd() || walk.Peek() != ':') return walk.Fail(error, "expected a colon after the key");
        walk.Step();
        walk.SkipSpace();
        // The value runs to the first comma or closing brace outside its strings and brackets.
        const size_t valueStart = walk.At();
        size_t valueEnd = valueStart;
        int depth = 0;
        for (;;) {
            if (walk.AtEnd()) return walk.Fail(error, "the object is not closed");
            const char c = walk.Peek();
            if (c == '"') {
                if (!walk.SkipString()) return walk.Fail(error, "a string is not closed");
                valueEnd = walk.At();
                continue;
            }
            if (depth == 0 && (c == ',' || c == '}')) break;
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) return walk.Fail(error, "a bracket closed that was never opened");
                --depth;
            }
            walk.Step();
            if (!IsSpace(c)) valueEnd = walk.At();
        }
        member.text = text.substr(valueStart, valueEnd - valueStart);
        out.push_back(std::move(member));
        if (walk.Peek() == '}') {
            closed = true;
        }
        walk.Step();
    }
    walk.SkipSpace();
    if (!walk.AtEnd()) return walk.Fail(error, "text after the end of the object");
    return true;
}

}  // namespace lf
