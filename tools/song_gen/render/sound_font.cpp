#include "tools/song_gen/render/sound_font.h"

#include <cstdlib>
#include <system_error>

namespace songgen {

bool SoundFont::Find(std::filesystem::path& out, std::string& error) {
    // A file named by the setting is the only one tried: a wrong setting is an error, never a
    // silent change of instruments.
    if (const char* named = std::getenv(kVariable); named != nullptr && *named != '\0') {
        std::error_code ec;
        if (std::filesystem::is_regular_file(named, ec)) {
            out = named;
            return true;
        }
        error = std::string("no sound font at \"") + named + "\" (named by " + kVariable + ")";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(kDebianPath, ec)) {
        out = kDebianPath;
        return true;
    }
    error = std::string("no General MIDI sound font: tried \"") + kDebianPath + "\" (" +
            (ec ? ec.message() : std::string("not there")) + "; " + kVariable +
            " is not set). Install musescore-general-soundfont-small (scripts/setup.sh) or set " + kVariable +
            " to an .sf2 or .sf3 file";
    return false;
}

}  // namespace songgen
