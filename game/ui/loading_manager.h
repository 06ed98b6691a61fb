// The scene loader: loads a scene in the background behind the loading overlay, then runs
// that scene's completion action and hides the overlay 0.05 s later.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/object/ref.h"
#include "engine/task/task.h"
#include "game/core/scene_index.h"
#include "game/core/singleton.h"

class UILoading;
namespace lf {
class AsyncLoad;
}

class LoadingManager : public Singleton<LoadingManager> {
public:
    lf::Ref<UILoading> loading;
    std::map<SCENE_INDEX, std::function<void()>> SceneLoadedSpecialAction;

    template <class S>
    static void Settings(S& s) {
        s("loading", &LoadingManager::loading);
    }

    void SetSceneAction(SCENE_INDEX scene, std::function<void()> action);
    // A load started while another is still running supersedes it: the older task ends where it
    // is (its scene still goes live), so that it cannot hide the overlay of the newer one.
    void LoadScene(SCENE_INDEX type, std::function<void()> action, bool overrideNullAction, bool additive);
    lf::Task LoadSceneAsync(SCENE_INDEX index, bool additive);

    // Whether a load started here is still running (its task has not ended).
    bool IsLoading() const;

    // Where a load takes its overlay when `loading` is unset (or destroyed): the panel manager
    // gives its own here when it is created, so that the loader needs nothing of it.
    static void SetOverlaySource(lf::Component& owner, std::function<UILoading*()> source);

private:
    struct OverlaySource {
        lf::Ref<lf::Component> owner;
        std::function<UILoading*()> get;
    };
    lf::TaskHandle loadTask_;
    std::shared_ptr<lf::AsyncLoad> load_;  // the scene load of the running task
};
