/*
 * Shows, stacks and dismisses the game's panels. NewPanel is the centre: it finds or instantiates
 * a panel, files it by type as a screen, popup or notification, then activates it; going back pops
 * the screen stack and shows the new top through it again. Popup requests wait in QueuePopup until
 * CheckPopupQueue finds no popup left in showingPopups. The lists hold references that turn null
 * when a panel is destroyed, so their readers test each entry before using it.
 */
#include "game/ui/gui_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "game/core/event_global_manager.h"
#include "game/ui/loading_manager.h"
#include "game/ui/panel_instance.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_panel.h"
#include "game/util/game_helper.h"

void GUIManager::Handlers(lf::HandlersOf<GUIManager>& h) {
    h("GoBackLastScreen", &GUIManager::GoBackLastScreen);
    h("DismissTopPopup", &GUIManager::DismissTopPopup);
    h("CheckPopupQueue", &GUIManager::CheckPopupQueue);
    h("StartLoading", &GUIManager::StartLoading);
    h("EndLoading", &GUIManager::EndLoading);
    h("ShowGUI", &GUIManager::ShowGUI);
    h("HideGUI", &GUIManager::HideGUI);
    h("ClearGUI", &GUIManager::ClearGUI);
    h("ReloadScene", &GUIManager::ReloadScene);
}

void GUIManager::ClearLayers() {
    for (auto* layer : {LayerScreen.Get(), LayerPopup.Get(), LayerNotify.Get()}) {
        if (layer) DestroyChildren(&layer->GetTransform());
    }
}

namespace {
void ShowMain() {
    if (GUIManager::ShowMainScreen) GUIManager::ShowMainScreen();
}
}  // namespace

void GUIManager::Awake() {
    ClearLayers();
    Singleton<GUIManager>::Awake();
    // Both registrations are tied to this component, so the callbacks, which capture `this`, are
    // not handed out once it is gone. The overlay callback reads LoadingUI when a load asks for
    // it, not now.
    PanelHost::Register(*this, {[this](UIPanel* panel) { Dismiss(panel); }, [this] { CheckPopupQueue(); },
                                [this] { GoBackLastScreen(); }});
    LoadingManager::SetOverlaySource(*this, [this] { return LoadingUI.Get(); });
}

void GUIManager::Init() {
    ClearLayers();
    ReloadCamera();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        // Only the start of a load touches the overlay here; LoadingManager hides it itself, a
        // little after the finish event that refreshes the camera.
        hub->OnStartLoadScene.AddListener(this, &GUIManager::StartLoading);
        hub->OnFinishLoadScene.AddListener(this, &GUIManager::ReloadCamera);
    }
}

void GUIManager::DestroyChildren(lf::Transform* parent) {
    if (!parent) return;
    lf::World& world = parent->Object().GetWorld();
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves its parent
    // at once.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) world.Destroy(&parent->GetChild(i)->Object());
}

lf::Canvas* GUIManager::GetRootByType(PANEL_TYPE type) const {
    switch (type) {
        case PANEL_TYPE::SCREEN: return LayerScreen.Get();
        case PANEL_TYPE::POPUP: return LayerPopup.Get();
        case PANEL_TYPE::NOTIFICATION: return LayerNotify.Get();
        case PANEL_TYPE::LOADING: return LayerLoading.Get();
        default: return nullptr;
    }
}

UIPanel* GUIManager::GetPanel(UI_PANEL id) const {
    auto it = initiedPanels.find(id);
    return it == initiedPanels.end() ? nullptr : it->second.Get();
}

UIPanel* GUIManager::GetTemplate(UI_PANEL id) const {
    if (!Templates) return nullptr;
    UIPanel* found = nullptr;
    for (const auto& t : Templates->Instances) {  // the last one of the identifier wins
        if (t && t->GetID() == id) found = t.Get();
    }
    return found;
}

UIPanel* GUIManager::GetCurrentScreen() const { return ScreenStack.empty() ? nullptr : ScreenStack.back().Get(); }

UIPanel* GUIManager::GetTopPopup() const { return showingPopups.empty() ? nullptr : showingPopups.back().Get(); }

std::vector<lf::Ref<UIPanel>> GUIManager::MakeElementToTopStack(UIPanel* objectTop,
                                                                const std::vector<lf::Ref<UIPanel>>& stack) {
    // Top first, move every entry equal to objectTop to the front, keeping the others' order.
    std::vector<lf::Ref<UIPanel>> topFirst(stack.rbegin(), stack.rend());
    // With the stack A, B, C (C on top) and A asked for, topFirst is C, B, A; at i = 2 the two
    // before it shift up and A goes in front, giving A, C, B, which is returned reversed as B, C,
    // A.
    for (size_t i = 0; i < topFirst.size(); ++i) {
        if (topFirst[i] == objectTop) {
            for (size_t k = i; k >= 1; --k) topFirst[k] = topFirst[k - 1];
            topFirst[0] = objectTop;
        }
    }
    return {topFirst.rbegin(), topFirst.rend()};
}

UIPanel* GUIManager::NewPanel(UI_PANEL id) {
    const std::string name(lf::EnumName(id));
    PANEL_TYPE type = GameHelper::GetPanelType(name);
    UIPanel* panel = GetPanel(id);
    // GetPanel gives null both for a panel never made and for one since destroyed, so a destroyed
    // panel is made anew. Its old entry in panelOrder_ stays behind as a null reference.
    if (!panel) {
        UIPanel* templ = GetTemplate(id);
        lf::Canvas* parent = GetRootByType(type);
        if (!templ || !parent) {
            lf::Log::Error("The panel '" + (name.empty() ? std::to_string(static_cast<int>(id)) : name) +
                           "' cannot be created: " + (!parent ? "its identifier names no layer with a canvas" : "there is no template for it"));
            return nullptr;
        }
        lf::GameObject* copy = GetWorld().Instantiate(templ->Object(), &parent->GetTransform());
        panel = copy->GetComponent<UIPanel>();
        initiedPanels[id] = panel;
        panelOrder_.emplace_back(panel);
    }
    lf::Ref<UIPanel> keep(panel);
    if (type == PANEL_TYPE::NOTIFICATION) {
        // A notification shown again keeps its place in the list, whereas a popup shown again
        // moves to the end and so becomes the top one.
        if (std::find(showingNotifications.begin(), showingNotifications.end(), keep) == showingNotifications.end())
            showingNotifications.push_back(keep);
    } else if (type == PANEL_TYPE::POPUP) {
        std::erase(showingPopups, keep);
        showingPopups.push_back(keep);
    } else {
        UIPanel* current = GetCurrentScreen();
        // The current screen is closed even when it is the very panel asked for; that panel is
        // then activated again below.
        if (current && current->Object().ActiveSelf()) current->Close(false);
        if (std::find(ScreenStack.begin(), ScreenStack.end(), keep) != ScreenStack.end())
            ScreenStack = MakeElementToTopStack(panel, ScreenStack);
        else
            ScreenStack.push_back(keep);
    }
    if (!keep) return nullptr;  // a close above destroyed it
    panel->Object().GetTransform().SetAsLastSibling();
    panel->Object().SetActive(true);
    return panel;
}

// With Main, A, B on the stack, going back closes B and shows A through NewPanel, which finds A
// already on top and leaves Main, A. Going back once more uncovers Main, which is shown by
// ShowMain instead, as is the case when nothing usable is left.
void GUIManager::GoBackLastScreen() {
    if (ScreenStack.empty()) {
        lf::Log::Warning("GoBackLastScreen with no screen on the stack: showing the main screen");
        ShowMain();
        return;
    }
    lf::Ref<UIPanel> top = ScreenStack.back();
    ScreenStack.pop_back();
    if (top) top->Close(false);
    UIPanel* now = GetCurrentScreen();
    if (!now || now->GetID() == UI_PANEL::MainScreen) {
        ShowMain();
        return;
    }
    // The qualified call runs UIPanel's own OnAppear, not an override in the panel's class.
    if (UIPanel* shown = NewPanel(now->GetID())) shown->UIPanel::OnAppear(0);
}

// Only takes the panel off the popup and notification lists; it neither closes it nor touches the
// screen stack, and a panel on neither list is left as it is.
void GUIManager::Dismiss(UIPanel* panel) {
    lf::Ref<UIPanel> ref(panel);
    if (auto it = std::find(showingPopups.begin(), showingPopups.end(), ref); it != showingPopups.end()) showingPopups.erase(it);
    if (auto it = std::find(showingNotifications.begin(), showingNotifications.end(), ref); it != showingNotifications.end())
        showingNotifications.erase(it);
}

void GUIManager::DismissTopPopup() {
    if (UIPanel* top = GetTopPopup()) {
        top->Close();
        Dismiss(top);
    }
}

void GUIManager::DismissPanelByID(UI_PANEL id) {
    if (UIPanel* panel = GetPanel(id)) {
        panel->Close();
        Dismiss(panel);
    }
}

void GUIManager::AddPopupQueue(std::function<void()> action) {
    // An empty action must not get in: CheckPopupQueue stops at an empty front entry, so
    // everything queued behind it would be stuck.
    if (!action) {
        lf::Log::Warning("AddPopupQueue was given no action; nothing is queued");
        return;
    }
    QueuePopup.push_back(std::move(action));
    // With no popup showing, the front of the queue runs before this returns.
    CheckPopupQueue();
}

void GUIManager::CheckPopupQueue() {
    // References to destroyed popups would otherwise keep the list from being empty and hold the
    // queue back for good.
    std::erase_if(showingPopups, [](const lf::Ref<UIPanel>& p) { return !p; });
    if (!showingPopups.empty() || QueuePopup.empty() || !QueuePopup.front()) return;
    // The action leaves the queue before it runs, so one that queues another popup or checks the
    // queue again cannot start itself twice. One action runs per call; the next waits for another
    // check.
    std::function<void()> action = std::move(QueuePopup.front());
    QueuePopup.pop_front();
    action();
}

void GUIManager::StartLoading() {
    if (LoadingUI) LoadingUI->Object().SetActive(true);
}

void GUIManager::EndLoading() {
    if (LoadingUI) LoadingUI->Object().SetActive(false);
}

void GUIManager::ShowGUI() {
    // Only the canvases are switched, so panels stay active and listed; the notification and
    // loading layers are left alone.
    if (LayerPopup) LayerPopup->SetEnabled(true);
    if (LayerScreen) LayerScreen->SetEnabled(true);
}

void GUIManager::HideGUI() {
    if (LayerPopup) LayerPopup->SetEnabled(false);
    if (LayerScreen) LayerScreen->SetEnabled(false);
}

bool GUIManager::HasElementAtMousePos() const {
    lf::UISystem* ui = GetWorld().Get<lf::UISystem>();
    const lf::Input* input = GetWorld().Get<lf::Input>();
    return ui && input && ui->HasElementOnLayer(input->TouchPosition(), lf::Layers::UI);
}

void GUIManager::ClearGUI() {
    // Works on a copy, as a panel created during a close would grow panelOrder_ under the loop.
    // The test for null covers panels that an earlier close destroyed.
    std::vector<lf::Ref<UIPanel>> panels = panelOrder_;
    for (auto& p : panels) {
        if (p) p->CloseImmediately();
    }
}

void GUIManager::ReloadScene() {
    // The null action with no override leaves any action stored for the Splash scene in place. The
    // load runs on in its own task, so the panels are closed and the main screen is shown without
    // waiting for it.
    if (LoadingManager* loader = LoadingManager::Instance()) loader->LoadScene(SCENE_INDEX::Splash, nullptr, false, false);
    ClearGUI();
    ShowMain();
}

void GUIManager::ReloadCamera() {
    // A camera that is still alive is kept; the lookup runs only when there is none, as after the
    // scene that held it was unloaded.
    if (!MainCamera) MainCamera = lf::Camera::Main(GetWorld());
    if (Root) Root->worldCamera = MainCamera;
}
