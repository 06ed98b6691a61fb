// The query parameters of an app link: every "?name=value" or "&name=value" of the address
// (a name of one or more characters other than '&' and '='; a value of characters other than
// '&', '=' and '#'), found left to right, each part unescaped from percent-encoding. Read by
// our own scan, in one pass, so that a link of any length costs its length.
#pragma once
#include <map>
#include <string>
#include <string_view>

class AppLinkParams {
public:
    using Params = std::map<std::string, std::string>;

    // False when a name comes twice (after unescaping): such an address is not read further.
    static bool Read(std::string_view uri, Params& out);
    // "%XX" (two hexadecimal digits) becomes that byte; anything else stays as it is.
    static std::string Unescaped(std::string_view text);
};
