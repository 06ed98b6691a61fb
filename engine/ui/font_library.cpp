/*
 * Opens fonts on demand and keeps them by face and pixel size. The first request for a face
 * searches the folders in order; the file that opens is remembered, and other sizes load from it
 * without a new search. Failures are remembered as well, per face when no file opens and per size
 * when a known file does not load, until SetFolders clears both records.
 */
#include "engine/ui/font_library.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/log/log.h"

namespace lf {
FontLibrary::FontLibrary(Backend& backend, std::vector<std::filesystem::path> folders)
    : backend_(backend), folders_(std::move(folders)) {}

// The order is the priority, since Find stops at the first file that opens. An empty variable
// counts as unset, and an empty assets root adds nothing, as it would otherwise name a "fonts"
// folder relative to the working directory.
std::vector<std::filesystem::path> FontLibrary::DefaultFolders(const std::filesystem::path& assetsRoot) {
    std::vector<std::filesystem::path> folders;
    if (const char* env = std::getenv(kFolderVariable); env != nullptr && *env != '\0') folders.emplace_back(env);
    if (!assetsRoot.empty()) folders.push_back(assetsRoot / "fonts");
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");  // Debian, Ubuntu
    folders.emplace_back("/usr/share/fonts/dejavu-sans-fonts");  // Fedora
    folders.emplace_back("/usr/share/fonts/TTF");                // Arch
    folders.emplace_back("/usr/share/fonts/dejavu");
    return folders;
}

const char* FontLibrary::FileName(FontFace face) {
    return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

const char* FontLibrary::FaceName(FontFace face) {
    return face == FontFace::Bold ? "DejaVu Sans Bold" : "DejaVu Sans";
}

void FontLibrary::SetFolders(std::vector<std::filesystem::path> folders) {
    folders_ = std::move(folders);
    // Clears the failed flags along with the paths, so a face that was missing gets a new search.
    for (FaceState& state : faces_) state = {};
    // Sizes not opened yet are looked for in the new folders.
    fonts_.clear();
}

FontId FontLibrary::Get(FontFace face, int pixelSize) {
    // Zero and negative sizes share the entry of size 1.
    pixelSize = std::max(pixelSize, 1);
    const std::pair<int, int> key{static_cast<int>(face), pixelSize};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;

    FaceState& state = faces_[static_cast<int>(face)];
    FontId font = 0;
    if (!state.failed) {
        if (state.path.empty()) {
            Find(face, pixelSize, state, font);
        } else {
            std::string error;
            // A failure here concerns this size alone: state.failed stays false, so other sizes
            // are still tried.
            font = backend_.LoadFont(state.path, pixelSize, error);
            if (font == 0) Log::Error("the font " + std::string(FaceName(face)) + " at " + std::to_string(pixelSize) +
                                      " pixels: " + error);
        }
    }
    fonts_[key] = font;  // a failure too: it is reported once
    return font;
}

bool FontLibrary::Find(FontFace face, int pixelSize, FaceState& state, FontId& opened) {
    std::string tried;
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path file = folder / FileName(face);
        if (!tried.empty()) tried += "; ";
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be read counts as not
        // found and the search goes on.
        if (!std::filesystem::is_regular_file(file, ec)) {
            tried += file.string() + " (not found)";
            continue;
        }
        std::string error;
        opened = backend_.LoadFont(file.string(), pixelSize, error);
        if (opened != 0) {
            state.path = file.string();
            return true;
        }
        // A file that exists but does not open does not end the search either; its error joins the
        // final message.
        tried += file.string() + " (" + error + ")";
    }
    state.failed = true;
    Log::Error("no font file for " + std::string(FaceName(face)) + ", so texts in it are not drawn; tried " +
               (tried.empty() ? std::string("no folders") : tried) + " (" + kFolderVariable +
               " may name a folder that holds " + FileName(face) + ")");
    return false;
}

}  // namespace lf
