/*
 * Supplies two tables for reader tests: things on disk that cannot be opened as a file, and JSON
 * texts that cannot be parsed, each with a part of the message expected. Building the tables
 * touches no disk; an entry of the first kind appears only when a test calls its `make`.
 */
#include "tests/support/unreadable_inputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <ostream>

namespace lf::test {
namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state, so this one check covers it too.
    return static_cast<bool>(out);
}

}  // namespace

std::vector<UnopenableFile> UnopenableFiles() {
    // The lambdas capture nothing, which lets them convert to the plain function pointer `make`.
    // The path must be free beforehand: create_directories returns false when it makes nothing
    // new, and mkfifo and symlink fail on a taken name. The loop is a link whose target is its own
    // file name. The oversized file is one byte past the limit, so it also tests the boundary. The
    // superuser reads a file whatever its mode, hence the geteuid check.
    return {
        {"folder", "it is a folder, not a file",
         [](const fs::path& p, size_t) { return fs::create_directories(p / "inside"); }},
        {"named_pipe", "it is a named pipe (FIFO), not a regular file",
         [](const fs::path& p, size_t) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"link_to_nothing", "which does not exist",
         [](const fs::path& p, size_t) { return ::symlink((p.parent_path() / "nowhere").c_str(), p.c_str()) == 0; }},
        {"link_to_dev_zero", "it is a device, not a regular file",
         [](const fs::path& p, size_t) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
        {"link_loop", "Too many levels of symbolic links",
         [](const fs::path& p, size_t) { return ::symlink(p.filename().c_str(), p.c_str()) == 0; }},
        {"over_the_size_limit", "more than the",
         [](const fs::path& p, size_t maxBytes) {
             // Sparse: the size is there without the disk space.
             return WriteFile(p, "{}") && ::truncate(p.c_str(), static_cast<off_t>(maxBytes + 1)) == 0;
         }},
        {"no_read_permission", "Permission denied",
         [](const fs::path& p, size_t) { return ::geteuid() != 0 && WriteFile(p, "{}") && ::chmod(p.c_str(), 0) == 0; }},
    };
}

// gtest finds this overload by argument-dependent lookup and prints the case by its name.
void PrintTo(const UnopenableFile& file, std::ostream* out) { *out << file.name; }

// The innermost array is empty: depth 2 gives "[[]]", and depth 0 an empty string.
std::string NestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::vector<UnparsableText> UnparsableTexts() {
    std::string objects;
    // The count must match the closing braces below, so that depth is the only thing wrong with
    // the text. Two levels would read {"a":{"a":1}}.
    for (int i = 0; i < 65000; ++i) objects += "{\"a\":";
    objects += "1" + std::string(65000, '}');
    // Byte positions in the messages count from 1: in {"Gold": 1e400} the number starts at byte
    // 10. Texts with a raw NUL pass their length, because a string built from the bare literal
    // would stop at the NUL; the length must be changed along with the text. In the first of them,
    // 14 bytes, the NUL and 12 more make 27, and the NUL is byte 15.
    return {
        {"number_1e400", R"({"Gold": 1e400})", "the number 1e400 at /Gold (byte 10) is too large to read"},
        {"negative_number_1e400", R"([0, -1e400])", "the number -1e400 at /1 (byte 5) is too large to read"},
        {"integer_of_400_digits", "{\"a\": [" + std::string(400, '9') + "]}",
         "the number 9999999999999999999999999999999999999... at /a/0 (byte 8) is too large to read"},
        {"arrays_65000_deep", NestedArrays(65000), "nested deeper than 64 levels at /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
        {"objects_65000_deep", objects, "nested deeper than 64 levels at /a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a"},
        // A raw NUL is no end of the text: what comes after it would be lost without a word.
        {"nul_after_the_value", std::string("[{\"frames\":1}]\0[{\"jump\":1}]", 27),
         "not valid JSON at byte 15: a NUL byte outside a string, at the top"},
        {"nul_before_the_last_key", std::string("{\"Gold\": 5,\0 \"Runs\": 2}", 23),
         "not valid JSON at byte 12: a NUL byte outside a string, at the top"},
        {"nul_in_an_array", std::string("{\"a\": [1, \0 2]}", 15),
         "not valid JSON at byte 11: a NUL byte outside a string, at /a/1"},
        {"nul_in_a_string", std::string("{\"a\0b\": 1}", 10), "not valid JSON at byte 4: "},
    };
}

void PrintTo(const UnparsableText& text, std::ostream* out) { *out << text.name; }

}  // namespace lf::test
