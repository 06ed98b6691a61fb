// The scene loader: loads a scene in the background behind the loading overlay, then runs
// that scene's completion action and hides the overlay 0.05 s later.
#pragma once
#include <functional>
#include <map>

#include "engine/object/ref.h"
#include "engine/task/task.h"
#include "game/core/scene_index.h"
#include "game/core/singleton.h"

class UILoading;

class LoadingManager : public Singleton<LoadingManager> {
public:
    lf::Ref<UILoading> loading;
    std::map<SCENE_INDEX, std::function<void()>> SceneLoadedSpecialAction;

    template <class S>
    static void Settings(S& s) {
        s("loading", &LoadingManager::loading);
    }

    void SetSceneAction(SCENE_INDEX scene, std::function<void()> action);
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
};
