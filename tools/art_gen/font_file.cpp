/*
 * Tries a list of folders in order and returns the first path that holds the font as a regular
 * file.
 */
#include "tools/art_gen/font_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace art {

std::string FindBoldFont(std::string& tried) {
    std::vector<std::filesystem::path> folders;
    // An unset or empty variable adds no folder; a set one comes first and so wins over the
    // system's.
    if (const char* env = std::getenv("LANEFALL_FONTS"); env != nullptr && *env != '\0') folders.emplace_back(env);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");  // Debian, Ubuntu
    folders.emplace_back("/usr/share/fonts/dejavu-sans-fonts");  // Fedora
    folders.emplace_back("/usr/share/fonts/TTF");                // Arch
    folders.emplace_back("/usr/share/fonts/dejavu");
    tried.clear();
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / "DejaVuSans-Bold.ttf";
        // With an error_code, a folder that can't be read counts as a miss instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
        tried += (tried.empty() ? "" : ", ") + file.string();
    }
    return "";
}

}  // namespace art
