// The fonts texts are drawn in: DejaVu Sans and DejaVu Sans Bold, looked for in a folder named
// by LANEFALL_FONTS, then in the assets' fonts/ folder, then where the system keeps them; one
// font is opened per face and pixel size and kept for the run's life. One library per run, a
// service of its world, on the run's back-end.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/backend.h"

namespace lf {

enum class FontFace { Regular, Bold };

class FontLibrary {
public:
    static constexpr const char* kFolderVariable = "LANEFALL_FONTS";

    FontLibrary(Backend& backend, std::vector<std::filesystem::path> folders);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // LANEFALL_FONTS (when set), <assets>/fonts, then the system's font folders.
    static std::vector<std::filesystem::path> DefaultFolders(const std::filesystem::path& assetsRoot);
    static const char* FileName(FontFace face);  // "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"
    static const char* FaceName(FontFace face);  // "DejaVu Sans", "DejaVu Sans Bold"

    // The face at a size in pixels (at least 1). 0 when no file of the face can be opened: the
    // first time, an error names every file tried; texts in that face then draw nothing.
    FontId Get(FontFace face, int pixelSize);
    // The file the face was found in; empty before it is first asked for, or when it is missing.
    const std::string& FilePath(FontFace face) const { return faces_[static_cast<int>(face)].path; }
    // Searches these folders from now on (fonts already opened stay open).
    void SetFolders(std::vector<std::filesystem::path> folders);
    const std::vector<std::filesystem::path>& Folders() const { return folders_; }

private:
    struct FaceState {
        std::string path;  // the file found, once found
        bool failed = false;
    };

    bool Find(FontFace face, int pixelSize, FaceState& state, FontId& opened);

    Backend& backend_;
    std::vector<std::filesystem::path> folders_;
    FaceState faces_[2];
    std::map<std::pair<int, int>, FontId> fonts_;  // (face, pixel size)
};

}  // namespace lf
