// Test assets folders of large inputs: a copy of the shipped assets with song 1's HARD chart
// replaced by one of `notes` notes all at one time, or with the player's figure (drawn in the
// menus) and the catch flash (an object per part in the world) replaced by a figure of `parts`
// parts: named only, or `full`, each part under another (a tree), with its place, turn and size, turning
// in the idle animation. The largest chart is as many notes as fit in the most the game reads of
// one file; the largest figure has the most parts a figure may have, full.
#pragma once
#include <filesystem>
#include <string>

namespace bench {

class BigInputs {
public:
    static constexpr int kChartSong = 1;  // the song whose HARD chart is replaced

    // The most notes a file the game takes can hold (each written as tightly as the format
    // allows), and the most parts a figure may have.
    static int LargestChart();
    static int LargestFigure();
    // The folder, written into `dir`; false with the reason. Returns the file's size in `bytes`.
    static bool WriteChart(const std::filesystem::path& dir, int notes, size_t& bytes, std::string& error);
    static bool WriteFigure(const std::filesystem::path& dir, int parts, bool full, size_t& bytes, std::string& error);
    // The text of such a chart and figure.
    static std::string ChartText(int notes);
    static std::string FigureText(int parts, bool full);
};

}  // namespace bench
