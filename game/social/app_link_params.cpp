/*
 * Cuts a link into name and value pairs in one scan, splitting before decoding, so an escaped '&'
 * or '=' stays part of its name or value.
 */
#include "game/social/app_link_params.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// On false `out` still holds the pairs read before the repeat.
bool AppLinkParams::Read(std::string_view uri, Params& out) {
    out.clear();
    const size_t n = uri.size();
    size_t i = 0;
    while (i < n) {
        if (uri[i] != '?' && uri[i] != '&') {
            ++i;
            continue;
        }
        size_t nameEnd = i + 1;
        while (nameEnd < n && uri[nameEnd] != '&' && uri[nameEnd] != '=') ++nameEnd;
        if (nameEnd == i + 1 || nameEnd == n || uri[nameEnd] != '=') {
            // No parameter starts here, nor at any '?' before nameEnd: their names run to the
            // same '&' or to the end, where no '=' follows.
            i = nameEnd > i + 1 ? nameEnd : i + 1;
            continue;
        }
        size_t valueEnd = nameEnd + 1;
        while (valueEnd < n && uri[valueEnd] != '&' && uri[valueEnd] != '=' && uri[valueEnd] != '#') ++valueEnd;
        std::string name = Unescaped(uri.substr(i + 1, nameEnd - i - 1));
        if (!out.emplace(std::move(name), Unescaped(uri.substr(nameEnd + 1, valueEnd - nameEnd - 1))).second) return false;
        // The scan resumes on the character that ended the value, since an '&' there opens the
        // next pair.
        i = valueEnd;
    }
    return true;
}

std::string AppLinkParams::Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, the letter 'A'; "%4" is too short and "%zz" has no
        // hexadecimal digits, so both are copied unchanged.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
