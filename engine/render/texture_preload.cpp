/*
 * Decodes the pages of the listed atlases on background threads, which leaves the renderer only
 * the textures to make. Start gathers the pages from the atlas descriptions, and the constructor
 * runs one worker for each. A worker publishes its result under the mutex, and the renderer moves
 * it out through Take, with an index from NextDecoded after a frame or from Find when a sprite
 * needs the picture at once. When Done returns true the renderer lets the preload go.
 */
#include "engine/render/texture_preload.h"

#include "engine/data/assets.h"
#include "engine/render/texture_atlas.h"

namespace lf {

std::shared_ptr<TexturePreload> TexturePreload::Start(Assets& assets, const std::string& listPath,
                                                      std::string& error) {
    std::filesystem::path listFile;
    std::error_code ec;
    if (!assets.Resolve(listPath, listFile, error)) return nullptr;
    // A missing list is allowed: this branch writes no message, while the failures below put one
    // in `error`.
    if (!std::filesystem::exists(listFile, ec)) return nullptr;  // nothing to preload
    Json list;
    if (!assets.ReadJson(listPath, list, error)) return nullptr;
    const Json* atlases = list.is_object() && list.contains("atlases") ? &list["atlases"] : nullptr;
    if (atlases == nullptr || !atlases->is_array()) {
        error = listPath + ": /atlases: expected a list of atlas descriptions, got " +
                (atlases == nullptr ? std::string("nothing") : JsonGot(*atlases));
        return nullptr;
    }
    std::vector<Picture> pictures;
    for (size_t i = 0; i < atlases->size(); ++i) {
        const Json& name = (*atlases)[i];
        const std::string where = listPath + ": /atlases/" + std::to_string(i);
        if (!name.is_string()) {
            error = where + ": expected the path of an atlas description, got " + JsonGot(name);
            return nullptr;
        }
        const std::string atlasPath = name.get<std::string>();
        Json data;
        if (!assets.ReadJson(atlasPath, data, error)) {
            error = where + ": " + error;
            return nullptr;
        }
        // Only the page paths are wanted, so this atlas lasts for one pass of the loop. The path
        // in `load` supplies the folder they are joined to.
        TextureAtlas atlas;
        AssetLoad load{assets, atlasPath, nullptr};
        if (!TextureAtlas::LoadAsset(data, atlas, load, error)) {
            error = where + ": " + atlasPath + ": " + error;
            return nullptr;
        }
        for (const std::string& page : atlas.Pages()) {
            std::filesystem::path file;
            if (!assets.Resolve(page, file, error)) {
                error = where + ": " + error;
                return nullptr;
            }
            pictures.push_back({page, file.string()});
        }
    }
    return std::make_shared<TexturePreload>(std::move(pictures));
}

TexturePreload::TexturePreload(std::vector<Picture> pictures) {
    entries_.reserve(pictures.size());
    for (Picture& p : pictures) {
        Entry entry;
        entry.assetPath = std::move(p.assetPath);
        entry.file = std::move(p.file);
        entries_.push_back(std::move(entry));
    }
    ImageFile::PrepareDecoders();
    workers_.reserve(entries_.size());
    // The entries are complete before the first worker starts and the vector never changes size
    // afterwards, so a worker can keep an index and read its file name without the lock.
    for (size_t i = 0; i < entries_.size(); ++i) {
        workers_.emplace_back([this, i] {
            RgbaImage image;
            std::string error;
            // Runs outside the lock so that pages decode side by side. The result is not tested
            // here: Take recognises a failure by the empty image, and `decoded` is set either way,
            // or Take would wait forever.
            ImageFile::LoadRgba(entries_[i].file, image, error);
            ImageFile::EndWorkerThread();
            std::lock_guard<std::mutex> lock(mutex_);
            entries_[i].image = std::move(image);
            entries_[i].error = std::move(error);
            entries_[i].decoded = true;
            decodedOne_.notify_all();
        });
    }
}

TexturePreload::~TexturePreload() {
    // The workers use this object's members, so destruction blocks until the last decode has
    // ended.
    for (std::thread& worker : workers_) worker.join();
}

int TexturePreload::Find(const std::string& assetPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The picture may still be decoding; Take does the waiting.
        if (entries_[i].assetPath == assetPath) return entries_[i].taken ? -1 : static_cast<int>(i);
    }
    return -1;
}

int TexturePreload::NextDecoded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Gives the lowest index that is ready, not the first to finish, and does not wait for a
        // decode.
        if (entries_[i].decoded && !entries_[i].taken) return static_cast<int>(i);
    }
    return -1;
}

bool TexturePreload::Take(int index, RgbaImage& out, std::string& error) {
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
        error = "not a picture of the preload";
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.taken) {
        error = "'" + entry.assetPath + "' was already taken from the preload";
        return false;
    }
    // The wait releases the mutex while it sleeps, which lets the worker store its result.
    decodedOne_.wait(lock, [&] { return entry.decoded; });
    // Set for a failed decode too; otherwise NextDecoded would offer the same picture again and
    // Done would stay false.
    entry.taken = true;
    if (!entry.image) {
        error = entry.error;
        return false;
    }
    out = std::move(entry.image);
    return true;
}

// Counts what was taken, not what was decoded: with three pictures decoded and two taken it is
// still false. A preload without pictures is done at once.
bool TexturePreload::Done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& entry : entries_) {
        if (!entry.taken) return false;
    }
    return true;
}

void TexturePreload::WaitForDecodes() const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Failed decodes count as decoded. Nothing is taken here, so the pictures still have to be
    // fetched with Take.
    decodedOne_.wait(lock, [&] {
        for (const Entry& entry : entries_) {
            if (!entry.decoded) return false;
        }
        return true;
    });
}

}  // namespace lf
