/*
 * Turns an atlas description into page paths and a map of regions that sprites look up by name.
 * LoadAsset goes through the pages first and keeps their sizes in a local list, because each
 * region is then checked against the size of the page it points to. A region carries its page's
 * path along with its rectangle, so whoever finds one needs nothing more from the atlas. One bad
 * entry refuses the whole description.
 */
#include "engine/render/texture_atlas.h"

#include <filesystem>

namespace lf {

// The map's std::less<> lets a string_view be looked up without building a string. The pointer
// leads into the map, so it must not outlive the atlas.
const TextureAtlas::Region* TextureAtlas::Find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, whatever order the description has them in.
std::vector<std::string> TextureAtlas::RegionNames() const {
    std::vector<std::string> names;
    names.reserve(regions_.size());
    for (const auto& [name, region] : regions_) names.push_back(name);
    return names;
}

namespace {

// Takes exactly `count` integers from 0 to 65536; 12.0 counts as a float and is refused. The bound
// keeps a sum of two values at 131072 or less, well inside int. On failure `out` may be partly
// written, so callers must not use it.
bool WholeNumbers(const Json& in, size_t count, int* out) {
    if (!in.is_array() || in.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!in[i].is_number_integer() || in[i].get<int64_t>() < 0 || in[i].get<int64_t>() > (1 << 16)) return false;
        out[i] = static_cast<int>(in[i].get<int64_t>());
    }
    return true;
}

}  // namespace

bool TextureAtlas::LoadAsset(const Json& data, TextureAtlas& out, AssetLoad& load, std::string& error) {
    if (!data.is_object()) return JsonExpected(error, "an atlas description with \"pages\" and \"regions\"", data);
    auto pages = data.find("pages");
    if (pages == data.end() || !pages->is_array() || pages->empty()) {
        error = "/pages: expected a list of page pictures, got " + (pages == data.end() ? "nothing" : JsonGot(*pages));
        return false;
    }
    // Page files are named beside the description; keep the path's own form ("generated/...").
    const std::string folder = std::filesystem::path(load.path).parent_path().generic_string();
    TextureAtlas read;
    std::vector<std::pair<int, int>> sizes;
    for (size_t i = 0; i < pages->size(); ++i) {
        const Json& page = (*pages)[i];
        const std::string where = "/pages/" + std::to_string(i);
        // For a page that is not an object, end() is only a placeholder: the test below looks at
        // is_object() first and stops there.
        auto file = page.is_object() ? page.find("file") : page.end();
        int size[2] = {0, 0};
        if (!page.is_object() || file == page.end() || !file->is_string() || file->get<std::string>().empty() ||
            !page.contains("size") || !WholeNumbers(page["size"], 2, size)) {
            error = where + ": expected {\"file\": \"...\", \"size\": [w, h]}, got " + JsonGot(page);
            return false;
        }
        const std::string name = file->get<std::string>();
        if (name.find('/') != std::string::npos || name == "..") {
            error = where + "/file: '" + name + "' is not a file beside the atlas";
            return false;
        }
        // A description at generated/stage.atlas.json with the file stage_0.png gives
        // generated/stage_0.png. The renderer and the preload match pictures by comparing this
        // string, so both must get it in the same form.
        read.pages_.push_back(folder.empty() ? name : folder + "/" + name);
        sizes.emplace_back(size[0], size[1]);
    }
    auto regions = data.find("regions");
    if (regions == data.end() || !regions->is_object()) {
        error = "/regions: expected an object of named regions, got " +
                (regions == data.end() ? "nothing" : JsonGot(*regions));
        return false;
    }
    for (auto it = regions->begin(); it != regions->end(); ++it) {
        const std::string where = "/regions/" + JsonPointerStep(it.key());
        const Json& r = it.value();
        int rect[4] = {0, 0, 0, 0};
        if (!r.is_object() || !r.contains("page") || !r["page"].is_number_integer() || !r.contains("rect") ||
            !WholeNumbers(r["rect"], 4, rect)) {
            error = where + ": expected {\"page\": n, \"rect\": [x, y, w, h]}, got " + JsonGot(r);
            return false;
        }
        const int64_t p = r["page"].get<int64_t>();
        // Checked while still signed: -1 turned into a size_t would be a huge index. With two
        // pages, only 0 and 1 pass.
        if (p < 0 || p >= static_cast<int64_t>(sizes.size())) {
            error = where + "/page: there is no page " + std::to_string(p) + " (the atlas has " +
                    std::to_string(sizes.size()) + ")";
            return false;
        }
        const auto page = static_cast<size_t>(p);
        const auto [pw, ph] = sizes[page];
        // WholeNumbers has already refused a negative x or y. On a page 256 wide, x 200 with w 56
        // ends at 256 and passes; w 57 is refused.
        if (rect[2] == 0 || rect[3] == 0 || rect[0] + rect[2] > pw || rect[1] + rect[3] > ph) {
            error = where + "/rect: [" + std::to_string(rect[0]) + ", " + std::to_string(rect[1]) + ", " +
                    std::to_string(rect[2]) + ", " + std::to_string(rect[3]) + "] is not a region of its " +
                    std::to_string(pw) + "x" + std::to_string(ph) + " page";
            return false;
        }
        Region region;
        region.texture = read.pages_[page];
        for (int k = 0; k < 4; ++k) region.rect[k] = static_cast<float>(rect[k]);
        if (auto border = r.find("border"); border != r.end()) {
            int b[4] = {0, 0, 0, 0};
            if (!WholeNumbers(*border, 4, b)) {
                error = where + "/border: expected [left, top, right, bottom] in whole texels, got " + JsonGot(*border);
                return false;
            }
            if (b[0] + b[2] > rect[2] || b[1] + b[3] > rect[3]) {
                error = where + "/border: [" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " +
                        std::to_string(b[2]) + ", " + std::to_string(b[3]) + "] does not fit in its " +
                        std::to_string(rect[2]) + "x" + std::to_string(rect[3]) + " rect";
                return false;
            }
            region.hasBorder = true;
            for (int k = 0; k < 4; ++k) region.border[k] = static_cast<float>(b[k]);
        }
        read.regions_.emplace(it.key(), std::move(region));
    }
    // `out` is untouched until here, so a failed read leaves it as it was.
    out = std::move(read);
    return true;
}

}  // namespace lf
