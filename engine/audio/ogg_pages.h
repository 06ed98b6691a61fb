// Walks the pages of an Ogg file by their headers alone, to say what is wrong with a file whose
// end the decoder cannot find: a page cut short by the end of the file.
#pragma once
#include <string>
#include <string_view>

namespace lf {

class OggPages {
public:
    // "" when no page is cut short (bytes that are no page are passed over, as the decoder does);
    // otherwise, e.g.
    //   "it is cut short: its page at byte 8587 takes 2345 bytes, and the file ends 10 bytes into it"
    static std::string CutPage(std::string_view bytes);
};

}  // namespace lf
