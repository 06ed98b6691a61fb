// Scenes by number, built from the scene files of the build list (assets/scenes/scenes.json).
// A load replaces the loaded scenes (objects kept across loads stay) or adds to them; a
// background load builds its objects over several frames and can hold its switch.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/async_load.h"

namespace lf {

class Assets;
class World;

class SceneManager {
public:
    SceneManager(World& world, Assets& assets);
    ~SceneManager();

    // Reads the build list: a JSON array of scene file paths, index = scene number.
    bool LoadBuildList(const std::string& path, std::string& error);
    void SetBuildList(std::vector<std::string> files) { buildList_ = std::move(files); }
    int SceneCount() const { return static_cast<int>(buildList_.size()); }

    // Loads at once. False (with the reason logged) when the scene cannot be built.
    bool LoadScene(int buildIndex, bool additive = false);
    // Starts a background load; the frame loop advances it.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex, bool additive = false);
    // Frame step: builds a few objects of each background load, and switches when allowed.
    void Process();
    bool IsLoading() const { return !loads_.empty(); }

    // The build index of the active scene, -1 when none.
    int ActiveBuildIndex() const;

    // Objects a background load builds a frame at its lowest priority (each step of priority
    // adds as many): a scene of the game's size in one frame, a few milliseconds of work, so
    // that a load behind the loading overlay takes two frames rather than eight.
    static constexpr int kObjectsPerFrameLowest = 32;

private:
    bool Begin(AsyncLoad& load);
    void Switch(AsyncLoad& load);
    void Fail(AsyncLoad& load, std::string error);

    World& world_;
    Assets& assets_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<AsyncLoad>> loads_;
};

}  // namespace lf
