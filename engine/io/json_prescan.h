// A quick walk over JSON text before the parser sees it, looking for the two things a parsed
// value must not hold: arrays and objects nested deeper than allowed (every later walk of the
// value would recurse that deep) and numbers too large for a double; and for a raw NUL byte
// outside a string, which the parser would take for the end of the text. The problem says
// where it is as a JSON pointer. Other text that is not JSON is left for the parser to report.
#pragma once
#include <string>
#include <string_view>

namespace lf {

class JsonPrescan {
public:
    // "" when the text is within bounds; otherwise the problem, e.g.
    //   nested deeper than 64 levels at /song/notes/3 (byte 5120)
    //   the number 1e400 at /Gold (byte 9) is too large to read
    //   not valid JSON at byte 15: a NUL byte outside a string, at the top
    static std::string Check(std::string_view text, int maxDepth);
};

}  // namespace lf
