// Packs named pictures into atlas pages (at most a given size each) and describes where each
// one went, for the game's sprites to name. Largest first on a skyline; every picture keeps a
// border of `padding` pixels, filled with copies of its own edge, so that linear filtering
// at a region's edge never reads its neighbour.
#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/picture/picture.h"

// The texels of a picture's edges that a sliced image keeps at their size (rounded corners):
// left, top, right, bottom; all 0 for none.
using AtlasBorder = std::array<int, 4>;

struct AtlasInput {
    std::string name;  // the region's name, unique in one atlas
    Picture picture;
    AtlasBorder border{};
};

struct AtlasOptions {
    int maxPageSize = 2048;  // pages are powers of two on each side, at most this
    int padding = 2;
};

// Where one picture went: its page and its rectangle there, in pixels, without the padding.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
    AtlasBorder border{};
};

struct PackedAtlas {
    std::vector<Picture> pages;
    std::vector<AtlasRegion> regions;  // by name

    // The description the game reads: {"pages": [{"file": "<name>_0.png", "size": [w, h]}],
    // "padding": p, "regions": {"<region>": {"page": 0, "rect": [x, y, w, h]}, ...}}; a region
    // with a border has "border": [left, top, right, bottom] too.
    nlohmann::ordered_json Describe(const std::string& atlasName, int padding) const;
    static std::string PageFile(const std::string& atlasName, size_t page);
};

class AtlasPacker {
public:
    // The same inputs, in any order, give the same atlas. Refuses (with a message naming the
    // picture) an empty or repeated name, an empty picture and one too large for a page.
    static bool Pack(std::vector<AtlasInput> inputs, const AtlasOptions& options, PackedAtlas& out, std::string& error);

    // The command line:
    //   atlas_pack --name NAME --out DIR [--max-size N] [--padding N] (--list FILE | PICTURE.png ...)
    // A list names one picture a line (relative to the list's folder; # starts a comment),
    // optionally followed by its border, `ui/panel.png border=50,50,50,50` (left, top, right,
    // bottom). A region is named after its file without the extension. Writes DIR/NAME_0.png, ... and then
    // DIR/NAME.atlas.json, and removes pages of an earlier run that are no longer part of it.
    // Returns the exit status: 0 done, 1 a picture or output that failed, 2 a bad command line.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
