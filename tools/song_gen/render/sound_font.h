// Where the General MIDI sound font of the instrumentals is: the file LANEFALL_SOUNDFONT names,
// else MuseScore's small General font at its Debian path (musescore-general-soundfont-small).
#pragma once
#include <filesystem>
#include <string>

namespace songgen {

class SoundFont {
public:
    static constexpr const char* kVariable = "LANEFALL_SOUNDFONT";
    static constexpr const char* kDebianPath = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

    // False with `error` naming every place tried and why each failed.
    static bool Find(std::filesystem::path& out, std::string& error);
};

}  // namespace songgen
