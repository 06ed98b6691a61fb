// What a player's disk can hold in place of a file a reader wants, for the tests of every
// reader: things at the file's name that are not a readable file (a folder, a named pipe, a
// link to nothing or to a device, a file over the size limit, ...) and JSON texts that no value
// may be parsed from (numbers a double cannot hold, nesting 65,000 deep, a raw NUL byte).
#pragma once
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace lf::test {

struct UnopenableFile {
    std::string name;    // the test case's name
    std::string reason;  // a part of the message that names the reason
    // Puts the thing at `path` for a reader whose size limit is `maxBytes`; false when it
    // cannot be made here (no permission can be taken from the superuser).
    bool (*make)(const std::filesystem::path& path, size_t maxBytes);
};
std::vector<UnopenableFile> UnopenableFiles();
void PrintTo(const UnopenableFile& file, std::ostream* out);

struct UnparsableText {
    std::string name;
    std::string text;
    std::string problem;  // a part of the message
};
std::vector<UnparsableText> UnparsableTexts();
void PrintTo(const UnparsableText& text, std::ostream* out);

// "[[[...]]]" nested `depth` deep.
std::string NestedArrays(size_t depth);

}  // namespace lf::test
