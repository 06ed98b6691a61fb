// art_gen OUTDIR: draws the game's art into PNG pictures, one folder per atlas
// (OUTDIR/stage/, OUTDIR/ui/, OUTDIR/figures/), and lists each folder's pictures in OUTDIR/<atlas>.list for
// atlas_pack, with the border of those that are drawn sliced. The build runs it; nothing it makes is kept in the sources.
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/art_gen/figure_art.h"
#include "tools/art_gen/font_file.h"
#include "tools/art_gen/free_play_art.h"
#include "tools/art_gen/play_stage_art.h"
#include "tools/art_gen/play_ui_art.h"
#include "tools/art_gen/portrait_art.h"
#include "tools/art_gen/stage_art.h"
#include "tools/art_gen/story_art.h"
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
        list += file;
        const std::array<int, 4>& b = piece.border;
        if (b != std::array<int, 4>{}) {
            list += " border=" + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]) + "," +
                    std::to_string(b[3]);
        }
        list += "\n";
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
    // The words are drawn from DejaVu Sans Bold.
    std::string tried;
    const std::string font = art::FindBoldFont(tried);
    if (font.empty()) {
        std::cerr << "art_gen: no DejaVu Sans Bold for the words; tried " << tried
                  << " (LANEFALL_FONTS may name a folder that holds DejaVuSans-Bold.ttf)\n";
        return 1;
    }
    std::string error;
    std::vector<art::ArtPiece> stage = art::StageArt();
    std::vector<art::ArtPiece> ui = art::UiArt();
    std::vector<art::ArtPiece> figures = art::FigureArt();
    art::AddStoryArt(ui);
    if (!art::AddPlayStageArt(font, stage, error) || !art::AddPlayUiArt(font, ui, error) ||
        !art::AddPortraitArt(figures, error)) {
        std::cerr << "art_gen: " << error << "\n";
        return 1;
    }
    art::AddFreePlayArt(ui);
    if (!WriteAtlasPictures(out, "stage", stage)) return 1;
    if (!WriteAtlasPictures(out, "ui", ui)) return 1;
    if (!WriteAtlasPictures(out, "figures", figures)) return 1;
    return 0;
}
