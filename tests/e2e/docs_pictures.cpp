// The README's pictures of the screens, from screenshots of the real window: each 1080x1920
// screenshot is shrunk to a quarter of its size (270x480, each pixel the mean of a 4x4 block) and
// written into the docs folder, unless the picture already there looks the same. The window runs
// in real time, so the figures of two runs stand a little apart, and a song's notes and effects
// more (its picture is taken on the frame of a catch, which a busy machine makes longer); a
// picture is written again only when more than that changed, so that the pictures stay current
// without changing at every run.
//   docs_pictures SHOTS_DIR DOCS_DIR [--moving] NAME...   (SHOTS_DIR/NAME.png into DOCS_DIR/NAME.png;
//                                                          the names after --moving show a song)
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tests/e2e/picture_diff.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShotWidth = 1080, kShotHeight = 1920, kShrink = 4;
// Two runs of the same screens: at most this share of the pixels moved, by this much on average.
// The menus come out the same to the pixel on an idle machine; with the machine busy, the figures'
// idle loops stand apart by up to some 0.9% of the pixels, 0.55 levels, and a song's picture by
// up to some 4.6%, 2.9 levels.
struct Sameness {
    double changedShare;
    double meanLevel;
};
constexpr Sameness kStill{0.025, 1.0};
constexpr Sameness kMoving{0.08, 4.0};

// The mean of each 4x4 block, as RGB; null (with the reason on standard error) when the
// screenshot cannot be read or is not of the view's size.
SDL_Surface* Shrunk(const fs::path& shot) {
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (loaded == nullptr) {
        std::cerr << "docs_pictures: cannot read " << shot << ": " << IMG_GetError() << "\n";
        return nullptr;
    }
    SDL_Surface* view = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (view == nullptr || view->w != kShotWidth || view->h != kShotHeight) {
        std::cerr << "docs_pictures: " << shot << ": expected a " << kShotWidth << "x" << kShotHeight
                  << " screenshot, got " << (view ? std::to_string(view->w) + "x" + std::to_string(view->h) : "none")
                  << "\n";
        if (view) SDL_FreeSurface(view);
        return nullptr;
    }
    const int w = kShotWidth / kShrink, h = kShotHeight / kShrink;
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y) {
        uint8_t* out = static_cast<uint8_t*>(small->pixels) + y * small->pitch;
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                const uint8_t* in = static_cast<const uint8_t*>(view->pixels) + (y * kShrink + dy) * view->pitch;
                for (int dx = 0; dx < kShrink; ++dx) {
                    for (int c = 0; c < 3; ++c) sum[c] += in[(x * kShrink + dx) * 3 + c];
                }
            }
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = static_cast<uint8_t>((sum[c] + 8) / 16);
        }
    }
    SDL_FreeSurface(view);
    return small;
}

// Whether the picture at `path` shows what `picture` shows, give or take a run's movements; what
// differs is put in `what`.
bool LooksTheSame(SDL_Surface* picture, const fs::path& path, const Sameness& same, std::string& what) {
    if (!fs::exists(path)) {
        what = "new";
        return false;
    }
    SDL_Surface* stored = IMG_Load(path.c_str());
    if (stored == nullptr) {
        what = "the old one unreadable";
        return false;
    }
    const lf::test::PictureDiff::Result r = lf::test::PictureDiff::Compare(picture, stored);
    SDL_FreeSurface(stored);
    if (!r.sameSize) {
        what = "of another size";
        return false;
    }
    const double share = static_cast<double>(r.changed) / (static_cast<double>(r.width) * r.height);
    what = std::to_string(r.changed) + " pixels changed (" + std::to_string(share * 100) + "%), mean difference " +
           std::to_string(r.meanLevel);
    return share <= same.changedShare && r.meanLevel <= same.meanLevel;
}

// Written beside its place and renamed over it, so that a picture is never half written.
bool Write(SDL_Surface* picture, const fs::path& path) {
    const fs::path temporary = path.string() + ".tmp";
    if (IMG_SavePNG(picture, temporary.c_str()) != 0) {
        std::cerr << "docs_pictures: cannot write " << temporary << ": " << IMG_GetError() << "\n";
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        std::cerr << "docs_pictures: cannot put " << path << " in place: " << ec.message() << "\n";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: docs_pictures SHOTS_DIR DOCS_DIR [--moving] NAME...\n";
        return 2;
    }
    const fs::path shots = argv[1], docs = argv[2];
    std::error_code ec;
    fs::create_directories(docs, ec);
    int failed = 0;
    Sameness same = kStill;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--moving") {
            same = kMoving;
            continue;
        }
        const std::string name = std::string(argv[i]) + ".png";
        SDL_Surface* picture = Shrunk(shots / name);
        if (picture == nullptr) {
            ++failed;
            continue;
        }
        const fs::path target = docs / name;
        std::string what;
        if (LooksTheSame(picture, target, same, what)) {
            std::cout << "docs_pictures: " << name << ": as it was (" << what << ")\n";
        } else if (Write(picture, target)) {
            std::cout << "docs_pictures: " << name << ": written, " << what << "\n";
        } else {
            ++failed;
        }
        SDL_FreeSurface(picture);
    }
    return failed == 0 ? 0 : 1;
}
