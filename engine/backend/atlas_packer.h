// Finds room for boxes (glyphs) in square atlas pages, shelf by shelf: a box goes on the
// lowest-fitting shelf that still has room along it, else on a new shelf under the others, else
// on a new page. A box larger than a page gets a page of its own size. Only bookkeeping: the
// pages' textures are the caller's.
#pragma once
#include <vector>

namespace lf {

class AtlasPacker {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 1;  // empty texels around each box, so filtering never reaches a neighbour

    struct Spot {
        int page = 0;
        int x = 0, y = 0;       // the box's top-left corner in the page (inside its padding)
        bool newPage = false;   // the page was opened for this box
    };

    // Room for a `width` x `height` box (both above 0).
    Spot Place(int width, int height);
    // Room on page `page` only; false when it has none.
    bool PlaceOnPage(int page, int width, int height, Spot& spot);

    int Pages() const { return static_cast<int>(pages_.size()); }
    int PageWidth(int page) const { return pages_[page].width; }
    int PageHeight(int page) const { return pages_[page].height; }

private:
    struct Shelf {
        int y = 0;       // top
        int height = 0;  // padded
        int used = 0;    // width taken along it
    };
    struct Page {
        int width = 0, height = 0;
        int shelvesBottom = 0;
        std::vector<Shelf> shelves;
    };

    bool PlaceOn(Page& page, int w, int h, Spot& spot);

    std::vector<Page> pages_;
};

}  // namespace lf
