/*
 * Turns free text into names gtest accepts and keeps them distinct within one instantiation.
 * UniqueCaseName sanitises first, then settles clashes against a static set that outlives the
 * call.
 */
#include "tests/support/case_names.h"

#include <set>

namespace lf::test {

std::string SanitisedCaseName(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char ch : name) {
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!plain) {
            gap = true;
            continue;
        }
        // Written only once a plain character follows, so a trailing gap adds nothing.
        if (gap && !out.empty()) out += '_';
        gap = false;
        out += ch;
    }
    return out.empty() ? "case" : out;
}

std::string UniqueCaseName(std::string_view name, size_t index) {
    // gtest asks for the names once, at registration, one instantiation after another.
    static std::set<std::string> taken;
    if (index == 0) taken.clear();
    const std::string base = SanitisedCaseName(name);
    std::string unique = base;
    // Numbered names enter the set too, so a case whose own text is "not_JSON_2" may become
    // "not_JSON_2_2".
    for (int n = 2; !taken.insert(unique).second; ++n) unique = base + "_" + std::to_string(n);
    return unique;
}

}  // namespace lf::test
