/*
 * Turns asset path strings into files below one of two root folders, and holds the store's audio
 * clips and template roots. Resolve decides which root applies and which paths are refused;
 * ReadJson and Clip both pass through it before doing anything else. Clips are owned here, one per
 * path string, while templates are plain pointers to objects owned elsewhere.
 */
#include "engine/data/assets.h"

#include "engine/io/json_reader.h"
#include "engine/io/read_limits.h"

namespace lf {

Assets::Assets(std::filesystem::path root, std::filesystem::path generatedRoot)
    : root_(std::move(root)), generatedRoot_(std::move(generatedRoot)) {}

bool Assets::Resolve(std::string_view path, std::filesystem::path& out, std::string& error) const {
    const bool generated = path.starts_with(kGeneratedPrefix);
    const char* folder = generated ? "the generated folder" : "the assets folder";
    // The prefix only picks the root and is not part of the file's place: "generated/ui/a.json"
    // becomes "ui/a.json" below generatedRoot_.
    std::filesystem::path rel(generated ? path.substr(kGeneratedPrefix.size()) : path);
    if (rel.empty() || rel.is_absolute()) {
        error = "'" + std::string(path) + "' is not a path inside " + folder;
        return false;
    }
    // Whole components are compared, so "a/../b" is refused although it would end up inside, while
    // a name like "a..b" passes.
    for (const auto& part : rel) {
        if (part == "..") {
            error = "'" + std::string(path) + "' leaves " + folder;
            return false;
        }
    }
    if (generated) {
        std::error_code ec;
        // The error_code overload does not throw; a folder that cannot be examined counts as not
        // there.
        if (generatedRoot_.empty() || !std::filesystem::is_directory(generatedRoot_, ec)) {
            error = "'" + std::string(path) + "' is generated art, and " +
                    (generatedRoot_.empty() ? std::string("no generated folder was found")
                                            : "the generated folder '" + generatedRoot_.string() + "' is not there") +
                    " (the build makes it; LANEFALL_GENERATED names another)";
            return false;
        }
    }
    out = (generated ? generatedRoot_ : root_) / rel;
    return true;
}

bool Assets::ReadJson(std::string_view path, Json& out, std::string& error) const {
    std::filesystem::path file;
    if (!Resolve(path, file, error)) return false;
    return JsonReader::ReadFile(file, read_limits::kAssetBytes, out, error);
}

const AudioClip* Assets::Clip(std::string_view path, std::string& error) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second.get();
    std::filesystem::path file;
    // Only the path rules matter here: the resolved file is not used, so a clip is made even when
    // no such file exists.
    if (!Resolve(path, file, error)) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->path = std::string(path);
    clip->name = std::filesystem::path(path).stem().string();
    const AudioClip* raw = clip.get();
    // The map owns the clip through a unique_ptr, so the returned address stays good as more clips
    // are added.
    clips_.emplace(std::string(path), std::move(clip));
    return raw;
}

GameObject* Assets::Template(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

void Assets::PutTemplate(std::string path, GameObject* root) { templates_[std::move(path)] = root; }

}  // namespace lf
