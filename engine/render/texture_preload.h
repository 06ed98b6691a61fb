// The pictures a run draws from its first frames, decoded ahead on worker threads: the pages of
// the atlases a preload list names, started at launch (before the window is made, even), so
// that no frame waits for a decode. The renderer makes each into a texture on the main thread
// (the only one that talks to the back-end) as soon as it is decoded, or when a sprite asks for
// it first, waiting then for its decode alone; the decoded pixels go as soon as the texture has
// them.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/image_file.h"

namespace lf {

class Assets;

class TexturePreload {
public:
    // The preload list: {"atlases": ["generated/stage.atlas.json", ...]}, whose pages are
    // decoded. A list that is not there preloads nothing (null, no error); one that cannot be
    // read, or that names an atlas that cannot, gives null with a message naming the file and
    // the place.
    static std::shared_ptr<TexturePreload> Start(Assets& assets, const std::string& listPath, std::string& error);
    // The pictures at these asset paths (with their files), each decoded on a thread of its own.
    struct Picture {
        std::string assetPath;
        std::string file;
    };
    explicit TexturePreload(std::vector<Picture> pictures);
    ~TexturePreload();
    TexturePreload(const TexturePreload&) = delete;
    TexturePreload& operator=(const TexturePreload&) = delete;

    // The index of the picture at this asset path when it is the preload's and not yet taken;
    // else -1.
    int Find(const std::string& assetPath) const;
    // The first picture decoded and not yet taken, if any: its index, else -1 (never waits).
    int NextDecoded() const;
    // The picture at this index, waiting for its decode; false with the reason when it could
    // not be decoded. Either way it is no longer the preload's.
    bool Take(int index, RgbaImage& out, std::string& error);
    const std::string& AssetPath(int index) const { return entries_[static_cast<size_t>(index)].assetPath; }
    // Whether every picture has been taken.
    bool Done() const;
    // Waits until every picture is decoded (or has failed).
    void WaitForDecodes() const;

private:
    struct Entry {
        std::string assetPath;
        std::string file;
        RgbaImage image;
        std::string error;
        bool decoded = false;
        bool taken = false;
    };

    std::vector<Entry> entries_;
    mutable std::mutex mutex_;
    mutable std::condition_variable decodedOne_;
    std::vector<std::thread> workers_;
};

}  // namespace lf
