/*
 * Packs named pictures into as few atlas pages as a greedy fill gives, and writes the pages with a
 * JSON description of where each picture went. Run reads the arguments and the optional list,
 * loads the pictures and hands them to Pack. Pack checks them all before placing any, then fills
 * one page after another: PlaceOnPage finds the spots, BleedColours and Blit draw the pixels, and
 * what did not fit waits for the next page. Describe turns the result into JSON, which Run writes
 * after the page images.
 */
#include "tools/atlas_pack/atlas_packer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "tools/atlas_pack/skyline.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMinPageSize = 64;
// Colour travels at most this many pixels out from the visible ones; transparent pixels further
// away keep the colour they came with.
constexpr int kBleedSteps = 8;

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Page sizes to try, smallest first: powers of two per side, neither side more than twice
// the other, squares before the wide ones and those before the tall ones of the same area.
std::vector<std::pair<int, int>> PageSizes(int maxSize) {
    // For a `maxSize` of 128 the result is 64x64, 128x64, 64x128, 128x128. A limit that is not a
    // power of two is not in the list itself: 1000 ends at 512x512, and Pack falls back to
    // 1000x1000 when that is too small.
    std::vector<std::pair<int, int>> sizes;
    for (int w = kMinPageSize; w <= maxSize; w *= 2) {
        for (int h = kMinPageSize; h <= maxSize; h *= 2) {
            if (w <= 2 * h && h <= 2 * w) sizes.emplace_back(w, h);
        }
    }
    // A limit below 64 gives no power of two to try, so the limit itself becomes the only size.
    if (sizes.empty()) sizes.emplace_back(maxSize, maxSize);
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        // Multiplied as long long, since the area of two large sides can pass the range of int.
        const long long areaA = 1LL * a.first * a.second, areaB = 1LL * b.first * b.second;
        if (areaA != areaB) return areaA < areaB;
        const bool squareA = a.first == a.second, squareB = b.first == b.second;
        if (squareA != squareB) return squareA;
        return a.first > b.first;
    });
    return sizes;
}

// Fully transparent pixels take the colour of their visible neighbours, a pixel further at
// each step: filtering between a visible pixel and an invisible one then blends the
// colours that are there instead of darkening the edge towards black.
Picture BleedColours(const Picture& in) {
    Picture out = in;
    const int w = in.Width(), h = in.Height();
    // Marks the pixels whose colour may be spread: at first those with any alpha, later also those
    // filled in by earlier steps.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = in.At(x, y)[3] > 0;
    }
    std::vector<std::pair<int, int>> filled;
    for (int step = 0; step < kBleedSteps; ++step) {
        filled.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx]) continue;
                        const uint8_t* p = out.At(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                uint8_t* p = out.At(x, y);
                // The mean rounded to nearest: a sum of 5 over 2 neighbours gives (5 + 1) / 2 = 3.
                // Alpha is left alone, so the pixel stays invisible.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
                filled.emplace_back(x, y);
            }
        }
        // Nothing left to reach: the picture is wholly known, or has no visible pixel to start
        // from.
        if (filled.empty()) break;
        // Marked only after the whole sweep. Marking at once would let a colour run along the scan
        // direction through many pixels in a single step.
        for (const auto& [x, y] : filled) known[static_cast<size_t>(y) * w + x] = 1;
    }
    return out;
}

// Copies `picture` to (x, y) of `page` and repeats its edge pixels `padding` deep around it.
void Blit(const Picture& picture, int x, int y, int padding, Picture& page) {
    const int w = picture.Width(), h = picture.Height();
    for (int dy = -padding; dy < h + padding; ++dy) {
        // Positions in the padding read the nearest edge pixel: with a padding of 2, rows -2 and
        // -1 both copy row 0. The page must have room for the padding on all four sides, as
        // nothing is checked here.
        const int sy = std::clamp(dy, 0, h - 1);
        for (int dx = -padding; dx < w + padding; ++dx) {
            const int sx = std::clamp(dx, 0, w - 1);
            const uint8_t* from = picture.At(sx, sy);
            uint8_t* to = page.At(x + dx, y + dy);
            std::copy(from, from + 4, to);
        }
    }
}

// Where one picture landed; `input` is its index in the vector given to Pack.
struct Placement {
    size_t input;
    int x, y;  // of the padded rectangle
};

// Places inputs `order` on one page of `w` x `h`, in that order. With `all`, stops at the
// first that does not fit and returns false; without, skips those that do not fit.
bool PlaceOnPage(const std::vector<AtlasInput>& inputs, const std::vector<size_t>& order, int padding, int w, int h,
                 bool all, std::vector<Placement>& placed) {
    // The caller reuses one vector for many attempts. After a false return it holds only the part
    // placed before the failure.
    placed.clear();
    Skyline skyline(w, h);
    for (size_t i : order) {
        const Picture& p = inputs[i].picture;
        int x = 0, y = 0;
        // The padding is reserved on both sides, so a 10x10 picture with a padding of 2 takes
        // 14x14.
        if (skyline.Place(p.Width() + 2 * padding, p.Height() + 2 * padding, x, y)) {
            placed.push_back({i, x, y});
        } else if (all) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Pages count from 0. Describe, the writing of the pages and the removal of old ones all take
// their file names from here, so they agree.
std::string PackedAtlas::PageFile(const std::string& atlasName, size_t page) {
    return atlasName + "_" + std::to_string(page) + ".png";
}

nlohmann::ordered_json PackedAtlas::Describe(const std::string& atlasName, int padding) const {
    nlohmann::ordered_json json;
    json["pages"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < pages.size(); ++i) {
        // A braced list of pairs that begin with a string becomes a JSON object, while the two
        // plain numbers of the size become an array.
        json["pages"].push_back({{"file", PageFile(atlasName, i)}, {"size", {pages[i].Width(), pages[i].Height()}}});
    }
    json["padding"] = padding;
    json["regions"] = nlohmann::ordered_json::object();
    for (const AtlasRegion& r : regions) {
        nlohmann::ordered_json& region = json["regions"][r.name];
        // The rectangle is the picture alone, without its padding.
        region = {{"page", r.page}, {"rect", {r.x, r.y, r.w, r.h}}};
        // A border of zeros is left out, so a reader must take a missing border as none.
        if (r.border != AtlasBorder{}) region["border"] = r.border;
    }
    return json;
}

// `out` is replaced only on success; on failure `error` names the first problem found.
bool AtlasPacker::Pack(std::vector<AtlasInput> inputs, const AtlasOptions& options, PackedAtlas& out,
                       std::string& error) {
    const int pad = options.padding;
    const int maxSize = options.maxPageSize;
    if (pad < 0 || maxSize < 1) {
        error = "the page size must be at least 1 and the padding at least 0";
        return false;
    }
    std::set<std::string> names;
    for (const AtlasInput& in : inputs) {
        if (in.name.empty()) {
            error = "a picture has no name";
            return false;
        }
        // Names become the keys of the description's regions, where a second picture of the same
        // name would replace the first.
        if (!names.insert(in.name).second) {
            error = "the name '" + in.name + "' is given to two pictures";
            return false;
        }
        if (in.picture.Empty()) {
            error = "the picture '" + in.name + "' is empty";
            return false;
        }
        const AtlasBorder& b = in.border;
        // The order is left, top, right, bottom, so entries 0 and 2 share the width and 1 and 3
        // the height. They may use it up exactly, leaving no middle.
        if (*std::min_element(b.begin(), b.end()) < 0 || b[0] + b[2] > in.picture.Width() ||
            b[1] + b[3] > in.picture.Height()) {
            error = "the border [" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " + std::to_string(b[2]) +
                    ", " + std::to_string(b[3]) + "] of the picture '" + in.name + "' does not fit in its " +
                    SizeText(in.picture.Width(), in.picture.Height());
            return false;
        }
        // The page loop below depends on this check: a picture too large even for an empty page
        // would stay in `remaining` and the loop would not end.
        const int w = in.picture.Width() + 2 * pad, h = in.picture.Height() + 2 * pad;
        if (w > maxSize || h > maxSize) {
            error = "the picture '" + in.name + "' (" + SizeText(in.picture.Width(), in.picture.Height()) +
                    ", " + SizeText(w, h) + " with its padding) does not fit on a page of at most " +
                    SizeText(maxSize, maxSize);
            return false;
        }
    }

    // Tallest first, then widest; the name settles the rest, so the order given never matters.
    std::vector<size_t> remaining(inputs.size());
    // Indices are sorted rather than the pictures, so no pixels move and a Placement can refer to
    // its input.
    for (size_t i = 0; i < inputs.size(); ++i) remaining[i] = i;
    std::sort(remaining.begin(), remaining.end(), [&](size_t a, size_t b) {
        const Picture& pa = inputs[a].picture;
        const Picture& pb = inputs[b].picture;
        if (pa.Height() != pb.Height()) return pa.Height() > pb.Height();
        if (pa.Width() != pb.Width()) return pa.Width() > pb.Width();
        return inputs[a].name < inputs[b].name;
    });

    PackedAtlas atlas;
    const auto sizes = PageSizes(maxSize);
    std::vector<Placement> placed;
    while (!remaining.empty()) {
        // The smallest page that holds all that is left; else a full page and more to come.
        int pageW = maxSize, pageH = maxSize;
        // Each size is tried from an empty page, and the first that takes everything left wins;
        // sizes are sorted by area, so none tried later is smaller.
        bool fitsAll = false;
        for (const auto& [w, h] : sizes) {
            if (PlaceOnPage(inputs, remaining, pad, w, h, true, placed)) {
                pageW = w;
                pageH = h;
                fitsAll = true;
                break;
            }
        }
        // Placed again from the start, because `placed` still holds the last attempt, cut short at
        // its first misfit. This time misfits are skipped, so smaller pictures further down can
        // fill the gaps.
        if (!fitsAll) PlaceOnPage(inputs, remaining, pad, maxSize, maxSize, false, placed);

        const int pageIndex = static_cast<int>(atlas.pages.size());
        Picture page(pageW, pageH);
        std::set<size_t> done;
        for (const Placement& p : placed) {
            const AtlasInput& in = inputs[p.input];
            // The placement is the padded rectangle's corner, so the picture starts `pad` further
            // in: placed at (14, 0) with a padding of 2, it is drawn and recorded at (16, 2).
            Blit(BleedColours(in.picture), p.x + pad, p.y + pad, pad, page);
            atlas.regions.push_back(
                {in.name, pageIndex, p.x + pad, p.y + pad, in.picture.Width(), in.picture.Height(), in.border});
            done.insert(p.input);
        }
        atlas.pages.push_back(std::move(page));
        // The erasure keeps the order of the rest, so the next page needs no new sort.
        std::erase_if(remaining, [&](size_t i) { return done.count(i) != 0; });
    }
    // Regions were added page by page; sorting by name makes the description's order independent
    // of the layout.
    std::sort(atlas.regions.begin(), atlas.regions.end(),
              [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    out = std::move(atlas);
    return true;
}

namespace {

// The whole text must be a number: "12px" stops after two characters and is refused, though `out`
// is then already 12. Negative numbers pass; Pack turns down those it cannot use. std::stoi throws
// on text without a number or out of range, which the catch turns into false.
bool ReadNumber(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

struct ListedPicture {
    std::string file;
    AtlasBorder border{};
};

// "L,T,R,B" into a border.
bool ReadBorder(const std::string& text, AtlasBorder& out) {
    std::istringstream in(text);
    std::string part;
    size_t n = 0;
    while (std::getline(in, part, ',')) {
        if (n >= out.size() || !ReadNumber(part, out[n])) return false;
        ++n;
    }
    // Too few parts fail here, too many in the loop above.
    return n == out.size();
}

// One picture per line, with an optional border after its path. `pictures` is added to, not
// cleared, so the list follows the files named on the command line.
bool ReadList(const fs::path& list, std::vector<ListedPicture>& pictures, std::string& error) {
    std::ifstream in(list);
    if (!in) {
        error = list.string() + ": cannot read the list of pictures";
        return false;
    }
    constexpr std::string_view kBorder = " border=";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A comment may start anywhere in a line, so a listed path cannot contain a '#'.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // Trimming '\r' as well lets a list with Windows line ends read the same.
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        ListedPicture picture;
        // The last " border=" counts, and paths may contain spaces. The space before the word is
        // part of the match, so a tab there would leave it in the path.
        if (const size_t at = line.rfind(kBorder); at != std::string::npos) {
            const std::string border = line.substr(at + kBorder.size());
            if (!ReadBorder(border, picture.border)) {
                error = list.string() + ":" + std::to_string(number) + ": expected border=LEFT,TOP,RIGHT,BOTTOM, got '" +
                        border + "'";
                return false;
            }
            // Cuts the border and the blanks before it. The line was trimmed, so some of the path
            // remains.
            line.erase(line.find_last_not_of(" \t", at) + 1);
        }
        fs::path file(line);
        // A relative path is taken from the list's own folder, not the working directory.
        picture.file = (file.is_absolute() ? file : list.parent_path() / file).string();
        pictures.push_back(std::move(picture));
    }
    return true;
}

}  // namespace

// Returns 0 on success, 2 for arguments that cannot be used and 1 when reading, packing or writing
// fails.
int AtlasPacker::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "usage: atlas_pack --name NAME --out DIR [--max-size N] [--padding N] (--list FILE | PICTURE.png ...)\n";
    std::string name, outDir, list;
    AtlasOptions options;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it. `a` still refers to
        // the option, so the message below names that and not its value.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string number;
        bool ok = true;
        if (a == "--name") ok = value(name);
        else if (a == "--out") ok = value(outDir);
        else if (a == "--list") ok = value(list);
        else if (a == "--max-size") ok = value(number) && ReadNumber(number, options.maxPageSize);
        else if (a == "--padding") ok = value(number) && ReadNumber(number, options.padding);
        else if (!a.empty() && a[0] == '-') ok = false;
        else files.push_back(a);
        if (!ok) {
            err << "atlas_pack: cannot read the argument '" << a << "'\n" << usage;
            return 2;
        }
    }
    if (name.empty() || outDir.empty() || (list.empty() && files.empty())) {
        err << "atlas_pack: a name, an output folder and some pictures are needed\n" << usage;
        return 2;
    }
    std::string error;
    std::vector<ListedPicture> pictures;
    for (const std::string& file : files) pictures.push_back({file, {}});
    if (!list.empty() && !ReadList(list, pictures, error)) {
        err << "atlas_pack: " << error << "\n";
        return 1;
    }

    std::vector<AtlasInput> inputs;
    for (const ListedPicture& listed : pictures) {
        AtlasInput in;
        // The region's name is the file name without folder or extension, so a/star.png and
        // b/star.png clash and Pack refuses them.
        in.name = fs::path(listed.file).stem().string();
        in.border = listed.border;
        if (!Picture::Read(listed.file, in.picture, error)) {
            err << "atlas_pack: " << error << "\n";
            return 1;
        }
        inputs.push_back(std::move(in));
    }
    PackedAtlas atlas;
    if (!Pack(std::move(inputs), options, atlas, error)) {
        err << "atlas_pack: " << name << ": " << error << "\n";
        return 1;
    }

    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the writes into it fail next
    // and report it.
    fs::create_directories(outDir, ec);
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        if (!atlas.pages[i].Write((fs::path(outDir) / PackedAtlas::PageFile(name, i)).string(), error)) {
            err << "atlas_pack: " << error << "\n";
            return 1;
        }
    }
    const fs::path description = fs::path(outDir) / (name + ".atlas.json");
    // The description is written beside its final place and renamed when complete, so a failed
    // write leaves an earlier description whole. It comes after the pages, so it does not name one
    // still to be written.
    const fs::path temporary = description.string() + ".tmp";
    {
        std::ofstream json(temporary, std::ios::binary | std::ios::trunc);
        json << atlas.Describe(name, options.padding).dump(1) << "\n";
        // Flushed by hand so that a full disk shows up here; the destructor would close the stream
        // without reporting it. The block ends before the rename, so the file is closed by then.
        if (!json.flush()) {
            err << "atlas_pack: " << temporary.string() << ": cannot write the description\n";
            fs::remove(temporary, ec);
            return 1;
        }
    }
    fs::rename(temporary, description, ec);
    if (ec) {
        err << "atlas_pack: " << description.string() << ": cannot put the description in place: " << ec.message()
            << "\n";
        return 1;
    }
    // Pages of an earlier, larger run of the same atlas would only mislead.
    for (size_t i = atlas.pages.size();; ++i) {
        // Page numbers have no gaps, so the first missing file ends the search. With 2 pages now
        // and 4 before, pages 2 and 3 are removed and the loop stops at 4.
        if (!fs::remove(fs::path(outDir) / PackedAtlas::PageFile(name, i), ec)) break;
    }
    out << "atlas_pack: " << name << ": " << atlas.regions.size() << " pictures on " << atlas.pages.size()
        << (atlas.pages.size() == 1 ? " page" : " pages") << "\n";
    return 0;
}
