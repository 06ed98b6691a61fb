/*
 * Takes a scene from its number in the build list to a live scene in the world. Both kinds of load
 * go through the same stages: Begin reads and parses the file and creates a scene that is not
 * live, the builder fills it, and Switch makes it live. LoadScene runs them in one call, while
 * LoadSceneAsync only begins and leaves the rest to repeated Process calls. An error at any stage
 * ends in Fail, which finishes the load and removes its scene.
 */
#include "engine/scene/scene_manager.h"

#include "engine/data/assets.h"
#include "engine/data/tree_builder.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

namespace lf {

SceneManager::SceneManager(World& world, Assets& assets) : world_(world), assets_(assets) {}
SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList(const std::string& path, std::string& error) {
    Json list;
    if (!assets_.ReadJson(path, list, error)) return false;
    std::vector<std::string> files;
    if (!JsonCodec<std::vector<std::string>>::Read(list, files, error)) {
        error = path + ": " + JsonErrorText(error);
        return false;
    }
    buildList_ = std::move(files);
    return true;
}

int SceneManager::ActiveBuildIndex() const {
    SceneInfo* s = world_.GetScene(world_.ActiveScene());
    return s ? s->buildIndex : -1;
}

bool SceneManager::Begin(AsyncLoad& load) {
    if (load.buildIndex_ < 0 || load.buildIndex_ >= SceneCount()) {
        Fail(load, "there is no scene number " + std::to_string(load.buildIndex_) + " in the build list");
        return false;
    }
    const std::string& file = buildList_[static_cast<size_t>(load.buildIndex_)];
    Json data;
    std::string error;
    if (!assets_.ReadJson(file, data, error)) {
        Fail(load, error);
        return false;
    }
    std::string name = data.is_object() && data.contains("name") && data["name"].is_string()
                           ? data["name"].get<std::string>()
                           : file;
    // The scene is created only after the parse succeeds, so a file that cannot be parsed leaves
    // no empty scene for Fail to unload.
    load.builder_ = std::make_unique<TreeBuilder>(world_, assets_, file);
    if (!load.builder_->Parse(data, error)) {
        Fail(load, error);
        return false;
    }
    load.scene_ = world_.CreateScene(name, load.buildIndex_, false);
    return true;
}

// Sets done_ as well as failed_, so Process drops the load from its list and a caller polling
// IsDone stops waiting.
void SceneManager::Fail(AsyncLoad& load, std::string error) {
    load.failed_ = true;
    load.done_ = true;
    load.error_ = std::move(error);
    Log::Error("Scene load failed: " + load.error_);
    if (load.scene_ >= 0) world_.UnloadScene(load.scene_);
    load.scene_ = -1;
}

void SceneManager::Switch(AsyncLoad& load) {
    std::string error;
    // Finish comes before anything is unloaded: if it fails, the scenes already loaded stay as
    // they were.
    if (!load.builder_->Finish(error)) {
        Fail(load, error);
        return;
    }
    if (!load.additive_) {
        for (int h : world_.LoadedScenes()) {
            if (h != load.scene_) world_.UnloadScene(h);
        }
    }
    world_.SetActiveScene(load.scene_);
    world_.BeginBatch();
    world_.SetSceneLive(load.scene_, true);
    world_.EndBatch();
    load.progress_ = 1;
    load.done_ = true;
    load.builder_.reset();
}

bool SceneManager::LoadScene(int buildIndex, bool additive) {
    AsyncLoad load;
    load.buildIndex_ = buildIndex;
    load.additive_ = additive;
    if (!Begin(load)) return false;
    std::string error;
    if (!load.builder_->BuildSome(load.scene_, nullptr, load.builder_->Total(), error)) {
        Fail(load, error);
        return false;
    }
    Switch(load);
    return !load.failed_;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
    auto load = std::make_shared<AsyncLoad>();
    load->buildIndex_ = buildIndex;
    load->additive_ = additive;
    // A load that fails in Begin is never listed; the caller gets it back already done, with its
    // error set.
    if (Begin(*load)) loads_.push_back(load);
    return load;
}

void SceneManager::Process() {
    for (size_t i = 0; i < loads_.size(); ++i) {
        AsyncLoad& load = *loads_[i];
        if (load.done_) continue;
        TreeBuilder& b = *load.builder_;
        if (!b.Done()) {
            // At the default priority of 2 this allows 32 * 3 = 96 objects. A scene of 200 then
            // shows 0.432, 0.864 and 0.9 over three calls, and can switch on the fourth.
            size_t perFrame = static_cast<size_t>(kObjectsPerFrameLowest * (1 + load.priority_));
            std::string error;
            if (!b.BuildSome(load.scene_, nullptr, perFrame, error)) {
                Fail(load, error);
                continue;
            }
            load.progress_ = b.Total() == 0 ? 0.9f : 0.9f * static_cast<float>(b.Built()) / static_cast<float>(b.Total());
            continue;  // the switch comes on a later frame at the earliest
        }
        load.progress_ = 0.9f;
        // A held load stays in the list at 0.9 and is asked again on each call until activation is
        // allowed.
        if (load.allowActivation_) Switch(load);
    }
    std::erase_if(loads_, [](const std::shared_ptr<AsyncLoad>& l) { return l->done_; });
}

}  // namespace lf
