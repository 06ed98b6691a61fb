// The panel manager: creates every screen and popup once, from its template, on the layer
// canvas its identifier's name gives; keeps the screens in a stack (the top one is current),
// the shown popups in a list (the last is on top), a queue of deferred popup requests, and
// the loading overlay shown while a scene loads. Lives across scene loads.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/data/handlers.h"
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "engine/task/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/singleton.h"
#include "game/ui/panel_host.h"
#include "game/ui/panel_instance.h"
#include "game/ui/ui_panel.h"
#include "game/util/ui_panel_ids.h"

class UILabel;
class UILoading;

class GUIManager : public Singleton<GUIManager> {
public:
    // How the main screen is shown (going back past the first screen, reloading); the program
    // sets it with the screens, which this layer does not know.
    static inline void (*ShowMainScreen)() = nullptr;

    lf::Ref<lf::Canvas> Root;
    lf::Ref<lf::Camera> MainCamera;
    lf::Ref<lf::Canvas> LayerScreen;
    lf::Ref<lf::Canvas> LayerPopup;
    lf::Ref<lf::Canvas> LayerNotify;
    lf::Ref<lf::Canvas> LayerLoading;
    const PanelInstance* Templates = nullptr;
    std::map<UI_PANEL, lf::Ref<UIPanel>> initiedPanels;
    std::vector<lf::Ref<UIPanel>> showingPopups;
    std::vector<lf::Ref<UIPanel>> showingNotifications;
    std::deque<std::function<void()>> QueuePopup;
    std::vector<lf::Ref<UIPanel>> ScreenStack;  // bottom first; back() is the top
    lf::Ref<UILoading> LoadingUI;

    template <class S>
    static void Settings(S& s) {
        s("Root", &GUIManager::Root);
        s("MainCamera", &GUIManager::MainCamera);
        s("LayerScreen", &GUIManager::LayerScreen);
        s("LayerPopup", &GUIManager::LayerPopup);
        s("LayerNotify", &GUIManager::LayerNotify);
        s("LayerLoading", &GUIManager::LayerLoading);
        s("Templates", &GUIManager::Templates);
        s("LoadingUI", &GUIManager::LoadingUI);
    }
    static void Handlers(lf::HandlersOf<GUIManager>& h);

    UIPanel* NewPanel(UI_PANEL id);
    UIPanel* GetPanel(UI_PANEL id) const;
    UIPanel* GetTemplate(UI_PANEL id) const;
    lf::Canvas* GetRootByType(PANEL_TYPE type) const;
    UIPanel* GetCurrentScreen() const;
    UIPanel* GetTopPopup() const;
    // A copy of the stack (bottom first) with `objectTop` moved to the top, the others in order.
    static std::vector<lf::Ref<UIPanel>> MakeElementToTopStack(UIPanel* objectTop, const std::vector<lf::Ref<UIPanel>>& stack);
    void GoBackLastScreen();
    void Dismiss(UIPanel* panel);
    void DismissTopPopup();
    void DismissPanelByID(UI_PANEL id);
    void AddPopupQueue(std::function<void()> action);
    void CheckPopupQueue();
    void StartLoading();
    void EndLoading();
    void ShowGUI();
    void HideGUI();
    bool HasElementAtMousePos() const;
    void ClearGUI();
    void ReloadScene();
    void Init();
    void ReloadCamera();
    static void DestroyChildren(lf::Transform* parent);

    // Panels in the order they were created.
    const std::vector<lf::Ref<UIPanel>>& PanelsInOrder() const { return panelOrder_; }

    // Count-up tasks, to be started on an object of the caller's: a number label counting from
    // oldValue towards newValue, and an image's fill running from oldValue to newValue in about
    // a second, both in fixed steps of the engine's fixed step length.
    static lf::Task TextAnim(UILabel* label, int64_t oldValue, int64_t newValue);
    static lf::Task ProgressAnim(lf::Image* bar, float oldValue, float newValue);

protected:
    void Awake() override;

private:
    // Removes every panel object under the screen, popup and notification layers (the
    // loading layer keeps its overlay).
    void ClearLayers();
    std::vector<lf::Ref<UIPanel>> panelOrder_;
};

template <class T>
T* UIPanel::NewPanelAs(UI_PANEL id) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    // Refuse a panel of another class before it is filed and shown.
    UIPanel* probe = gui->GetPanel(id);
    if (!probe) probe = gui->GetTemplate(id);
    if (probe && !dynamic_cast<T*>(probe)) {
        LogWrongClass(id);
        return nullptr;
    }
    UIPanel* panel = gui->NewPanel(id);
    if (!panel) return nullptr;
    T* typed = dynamic_cast<T*>(panel);
    if (!typed) LogWrongClass(id);
    return typed;
}
