// Reads a whole file into memory, refusing anything but a regular file of at most a given
// size: a named pipe would block the reader for ever and a device (a link to /dev/zero) would
// never end. Every refusal names the path and the reason.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace lf {

class FileReader {
public:
    enum class Status {
        Read,     // `text` holds the whole file
        Missing,  // there is nothing at the path (a link to nothing is not missing: it is refused)
        Refused,  // there is something, but it cannot be read: `error` says why
    };

    // `error` reads `cannot read "<path>": <reason>` when the status is not Read.
    static Status Read(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& error);
    // Standard input to its end, at most `maxBytes` (a pipe or a terminal is fine here).
    static bool ReadStandardInput(size_t maxBytes, std::string& text, std::string& error);
};

}  // namespace lf
