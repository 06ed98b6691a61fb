// art_gen OUTDIR: draws the game's art into PNG pictures, one folder per atlas
// (OUTDIR/stage/, OUTDIR/ui/), and lists each folder's pictures in OUTDIR/<atlas>.list for
// atlas_pack. The build runs it; nothing it makes is kept in the sources.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/art_gen/stage_art.h"
#include "tools/art_gen/ui_art.h"

namespace fs = std::filesystem;

namespace {

bool WriteAtlasPictures(const fs::path& out, const std::string& atlas, const std::vector<art::ArtPiece>& pieces) {
    std::error_code ec;
    fs::create_directories(out / atlas, ec);
    std::string list = "# The pictures of the '" + atlas + "' atlas, drawn by art_gen.\n";
    for (const art::ArtPiece& piece : pieces) {
        const std::string file = atlas + "/" + piece.name + ".png";
        std::string error;
        if (!piece.picture.Write((out / file).string(), error)) {
            std::cerr << "art_gen: " << error << "\n";
            return false;
        }
        list += file + "\n";
    }
    // The list last: once it is there, every picture it names is complete.
    const fs::path listFile = out / (atlas + ".list");
    std::ofstream stream(listFile, std::ios::binary | std::ios::trunc);
    stream << list;
    if (!stream.flush()) {
        std::cerr << "art_gen: " << listFile.string() << ": cannot write the list\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: art_gen OUTDIR\n";
        return 2;
    }
    const fs::path out = argv[1];
    if (!WriteAtlasPictures(out, "stage", art::StageArt())) return 1;
    if (!WriteAtlasPictures(out, "ui", art::UiArt())) return 1;
    return 0;
}
