// The members of a JSON object's text, each value left as the text it was written with, so that
// each can be read (and refused) on its own: one bad value need not cost the others. Only the
// object's own structure is read here (its braces, keys, colons and commas, and where each value
// ends); what a value holds is for JsonReader.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class JsonMembers {
public:
    struct Member {
        std::string key;        // decoded
        std::string_view text;  // the value as written, without the white space around it
        size_t line = 1;        // the line of the file the key is on, from 1
    };

    // False with the problem in `error` when `text` is not an object whose members can be told
    // apart: "not valid JSON at byte N: <what>" (an object not closed, a key that is not a
    // string, a missing colon or comma, text after the end, a raw NUL byte between them, named
    // as "a NUL byte outside a string, at the top"). A text that does not begin with
    // "{" gives "not an object" in `error`, for the caller to read as a whole if it wants the
    // reason. A value is found by its brackets and strings alone: "[1, }" is one value (which
    // its reader refuses), but a bracket closed that was never opened ends the object.
    static bool Split(std::string_view text, std::vector<Member>& out, std::string& error);

    static constexpr std::string_view kNotAnObject = "not an object";
};

}  // namespace lf
