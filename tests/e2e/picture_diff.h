// Compares a picture with a stored one, within a small tolerance: a pixel counts as changed when
// a channel moved by more than a few levels, and few pixels may change, by little on the whole.
// Anti-aliased edges may shift by a level or two between renderers; a glyph moved by one pixel,
// or drawn in another weight or colour, changes far more than that.
#pragma once
#include <filesystem>
#include <iosfwd>

struct SDL_Surface;

namespace lf::test {

class PictureDiff {
public:
    static constexpr int kLevelTolerance = 24;          // of 255, per channel
    static constexpr double kChangedShareLimit = 0.001;  // of all pixels
    static constexpr double kMeanLevelLimit = 0.25;      // mean difference per channel, of 255

    struct Result {
        int width = 0, height = 0;
        long changed = 0;     // pixels with a channel off by more than kLevelTolerance
        int largest = 0;      // the largest difference of a channel
        double meanLevel = 0;  // over every channel of every pixel
        bool sameSize = false;
        bool Passes() const;
    };

    // Both pictures any format SDL can convert to RGB24.
    static Result Compare(SDL_Surface* actual, SDL_Surface* expected);

    // Compares `actual` with the PNG at `expectedPath`; says what differs on `err`. Writes
    // `actual` and a picture of the differences (changed pixels red, the rest dimmed) into `work`.
    static bool CompareWithFile(SDL_Surface* actual, const std::filesystem::path& expectedPath,
                                const std::filesystem::path& work, std::ostream& out, std::ostream& err);
};

}  // namespace lf::test
