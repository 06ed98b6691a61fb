/*
 * Runs one scene load at a time as a task, from the start event to hiding the overlay. LoadScene
 * settles the overlay and the stored action, stops an older task and starts LoadSceneAsync, which
 * does the waiting. The two share load_, through which a newer call can release the load of the
 * task it stops.
 */
#include "game/ui/loading_manager.h"

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/scene/async_load.h"
#include "engine/scene/scene_manager.h"
#include "game/core/event_global_manager.h"
#include "game/ui/ui_loading.h"

void LoadingManager::SetOverlaySource(lf::Component& owner, std::function<UILoading*()> source) {
    owner.GetWorld().State<OverlaySource>() = {&owner, std::move(source)};
}

void LoadingManager::SetSceneAction(SCENE_INDEX scene, std::function<void()> action) {
    SceneLoadedSpecialAction[scene] = std::move(action);
}

void LoadingManager::LoadScene(SCENE_INDEX type, std::function<void()> action, bool overrideNullAction, bool additive) {
    if (!loading) {
        const OverlaySource& source = GetWorld().State<OverlaySource>();
        loading = source.owner && source.get ? source.get() : nullptr;
    }
    // A null action with overrideNullAction set clears the one stored for the scene; without it
    // the stored action stays and runs again.
    if (action || overrideNullAction) SetSceneAction(type, std::move(action));
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnStartLoadScene.Dispatch();
    if (IsTaskRunning(loadTask_)) {
        StopTask(loadTask_);
        // The stopped task can no longer allow activation, so its load would stay held back. load_
        // is still null if that task was in its first wait.
        if (load_) load_->SetAllowSceneActivation(true);
    }
    load_ = nullptr;
    loadTask_ = StartTask(LoadSceneAsync(type, additive));
}

bool LoadingManager::IsLoading() const { return IsTaskRunning(loadTask_); }

lf::Task LoadingManager::LoadSceneAsync(SCENE_INDEX index, bool additive) {
    co_await Wait(0.25);
    lf::SceneManager* scenes = GetWorld().Get<lf::SceneManager>();
    if (!scenes) co_return;
    auto load = scenes->LoadSceneAsync(static_cast<int>(index), additive);
    load_ = load;
    load->SetAllowSceneActivation(false);
    load->SetPriority(0);
    while (!load->IsDone()) {
        // Activation is held back until progress reaches 0.9, then the loop goes on until the load
        // is done.
        if (load->Progress() >= 0.9f) load->SetAllowSceneActivation(true);
        co_await NextFrame();
    }
    if (load->Failed()) {
        // The game cannot go on without its scene; the reason has been logged.
        GetWorld().Quit(1);
        co_return;
    }
    // Nothing to collect here: assets stay shared until the end of the run.
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    auto it = SceneLoadedSpecialAction.find(index);
    if (it != SceneLoadedSpecialAction.end() && it->second) it->second();
    co_await Wait(0.05);
    if (loading) loading->Object().SetActive(false);
}
