#include "engine/backend/atlas_packer.h"

#include <algorithm>

namespace lf {
namespace {

// A shelf much taller than a box would waste the room above it; such a box opens a new shelf
// while the page has room for one.
bool WastesShelf(int shelfHeight, int boxHeight) { return boxHeight * 4 < shelfHeight * 3; }

}  // namespace

bool AtlasPacker::PlaceOn(Page& page, int w, int h, Spot& spot) {
    if (w > page.width) return false;
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height < h || shelf.used + w > page.width) continue;
        if (best == nullptr || shelf.height < best->height) best = &shelf;
    }
    const bool roomBelow = page.shelvesBottom + h <= page.height;
    if (best == nullptr || (WastesShelf(best->height, h) && roomBelow)) {
        if (!roomBelow) return false;
        page.shelves.push_back({page.shelvesBottom, h, 0});
        page.shelvesBottom += h;
        best = &page.shelves.back();
    }
    spot.x = best->used + kPadding;
    spot.y = best->y + kPadding;
    best->used += w;
    return true;
}

bool AtlasPacker::PlaceOnPage(int page, int width, int height, Spot& spot) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return false;
    spot = {};
    if (!PlaceOn(pages_[static_cast<size_t>(page)], width + 2 * kPadding, height + 2 * kPadding, spot)) return false;
    spot.page = page;
    return true;
}

AtlasPacker::Spot AtlasPacker::Place(int width, int height) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    Spot spot;
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (PlaceOn(pages_[p], w, h, spot)) {
            spot.page = static_cast<int>(p);
            return spot;
        }
    }
    Page page;
    page.width = std::max(kPageSize, w);
    page.height = std::max(kPageSize, h);
    page.shelves.reserve(64);
    pages_.push_back(std::move(page));
    PlaceOn(pages_.back(), w, h, spot);  // an empty page of at least the box's size always has room
    spot.page = static_cast<int>(pages_.size()) - 1;
    spot.newPage = true;
    return spot;
}

}  // namespace lf
