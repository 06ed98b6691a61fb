/*
 * Measures how far two pictures of the same size differ and, for a stored PNG, reports the verdict
 * and draws where they differ. Compare converts both to RGB24 and gathers the figures in a Result,
 * which Passes holds against the class's limits. CompareWithFile builds on both, then goes over
 * the pixels again to draw the differences.
 */
#include "tests/e2e/picture_diff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace lf::test {
namespace {

// Returns a new surface that the caller must free; `s` itself is left as it was.
SDL_Surface* AsRgb(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0); }

// Steps by the pitch, not by width * 3, because SDL may pad rows: 270 RGB pixels take 810 bytes,
// but a row may take 812.
const uint8_t* Row(const SDL_Surface* s, int y) { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch; }

}  // namespace

// Both limits must hold. At 1080x1920 the share allows 2073.6 pixels, so 2073 changed pass and
// 2074 fail.
bool PictureDiff::Result::Passes() const {
    const double pixels = static_cast<double>(width) * height;
    return sameSize && static_cast<double>(changed) <= kChangedShareLimit * pixels && meanLevel <= kMeanLevelLimit;
}

PictureDiff::Result PictureDiff::Compare(SDL_Surface* actual, SDL_Surface* expected) {
    Result r;
    r.width = expected->w;
    r.height = expected->h;
    r.sameSize = actual->w == expected->w && actual->h == expected->h;
    // The other figures stay at zero here, so check sameSize before reading them as a match.
    if (!r.sameSize) return r;
    SDL_Surface* a = AsRgb(actual);
    SDL_Surface* e = AsRgb(expected);
    long long total = 0;
    for (int y = 0; y < r.height; ++y) {
        const uint8_t* pa = Row(a, y);
        const uint8_t* pe = Row(e, y);
        for (int x = 0; x < r.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(pa[x * 3 + c] - pe[x * 3 + c]);
                // Differences within the tolerance count towards the mean too, so a faint shift of
                // the whole picture is caught: every channel off by 1 gives a mean of 1.0 with no
                // pixel changed.
                total += d;
                worst = std::max(worst, d);
            }
            r.largest = std::max(r.largest, worst);
            if (worst > kLevelTolerance) ++r.changed;
        }
    }
    r.meanLevel = static_cast<double>(total) / (3.0 * r.width * r.height);
    SDL_FreeSurface(a);
    SDL_FreeSurface(e);
    return r;
}

bool PictureDiff::CompareWithFile(SDL_Surface* actual, const std::filesystem::path& expectedPath,
                                  const std::filesystem::path& work, std::ostream& out, std::ostream& err) {
    const std::filesystem::path actualPath = work / "actual.png", diffPath = work / "differences.png";
    // Saved before the stored picture is loaded, so that a missing or unreadable one does not
    // prevent it.
    IMG_SavePNG(actual, actualPath.c_str());
    SDL_Surface* expected = IMG_Load(expectedPath.c_str());
    if (expected == nullptr) {
        err << "cannot read the stored picture " << expectedPath << ": " << IMG_GetError() << "\n";
        return false;
    }
    const Result r = Compare(actual, expected);
    if (!r.sameSize) {
        err << "expected a " << expected->w << "x" << expected->h << " picture, got " << actual->w << "x" << actual->h
            << "\n";
        SDL_FreeSurface(expected);
        return false;
    }

    SDL_Surface* a = AsRgb(actual);
    SDL_Surface* e = AsRgb(expected);
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < r.height; ++y) {
        const uint8_t* pa = Row(a, y);
        const uint8_t* pe = Row(e, y);
        uint8_t* pd = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch;
        for (int x = 0; x < r.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pa[x * 3 + c] - pe[x * 3 + c]));
            // The stored picture's green channel serves as its grey, quartered to at most 63. A
            // smaller difference adds faint red: green 200 and a difference of 10 give (90, 50,
            // 50). That red reaches at most 63 + 24 * 4 = 159, well short of a changed pixel's
            // 255.
            const uint8_t dim = static_cast<uint8_t>(pe[x * 3 + 1] / 4);
            pd[x * 3 + 0] = worst > kLevelTolerance ? 255 : static_cast<uint8_t>(std::min(255, dim + worst * 4));
            pd[x * 3 + 1] = worst > kLevelTolerance ? 0 : dim;
            pd[x * 3 + 2] = worst > kLevelTolerance ? 0 : dim;
        }
    }
    IMG_SavePNG(diff, diffPath.c_str());
    SDL_FreeSurface(diff);
    SDL_FreeSurface(a);
    SDL_FreeSurface(e);
    SDL_FreeSurface(expected);

    const long allowed = static_cast<long>(kChangedShareLimit * r.width * r.height);
    out << "pixels changed by more than " << kLevelTolerance << " levels: " << r.changed << " (at most " << allowed
        << "); largest difference " << r.largest << "; mean difference " << r.meanLevel << " levels (at most "
        << kMeanLevelLimit << ")\n";
    if (!r.Passes()) {
        err << "the labels do not look as they did: expected at most " << allowed << " changed pixels and a mean of "
            << kMeanLevelLimit << " levels, got " << r.changed << " and " << r.meanLevel << " (see " << actualPath
            << " and " << diffPath << ")\n";
        return false;
    }
    return true;
}

}  // namespace lf::test
