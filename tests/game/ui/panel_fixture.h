// Panels for the tests of the panel manager and panel base: small panel classes that count
// what happens to them, their layouts written into a temporary assets folder, and a scene
// with the panel manager, its root canvas and its four layers, on a headless engine.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/handlers.h"
#include "engine/json/json_codec.h"
#include "engine/math/vec.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_panel.h"
#include "tests/support/headless_game.h"

namespace paneltest {

// A panel of identifier Id. Its own appear operation counts and then runs the base one; the
// handlers below can be bound in its layout.
template <UI_PANEL Id>
class TestPanel : public UIPanel {
public:
    static constexpr UI_PANEL kId = Id;

    int ownAppears = 0;  // runs of this class's own OnAppear (not the base's alone)
    int disappears = 0;
    int clicks = 0;
    int inDone = 0;
    int outDone = 0;
    uint64_t inDoneFrame = 0;  // the frame of the last in- and out-completion callback
    uint64_t outDoneFrame = 0;

    UI_PANEL GetID() const override { return Id; }

    // The show pattern of every panel class: the manager's panel, then its own appearance.
    static TestPanel* Show(float dismissTimer = 0) {
        TestPanel* panel = UIPanel::NewPanelAs<TestPanel>(Id);
        if (panel) panel->OnAppear(dismissTimer);
        return panel;
    }

    void OnAppear(float dismissTimer) override {
        ++ownAppears;
        UIPanel::OnAppear(dismissTimer);
    }
    void OnDisappear() override {
        ++disappears;
        UIPanel::OnDisappear();
    }
    void OnClickX() { ++clicks; }
    void OnInDone() {
        ++inDone;
        inDoneFrame = Clock().FrameCount();
    }
    void OnOutDone() {
        ++outDone;
        outDoneFrame = Clock().FrameCount();
    }

    static void Handlers(lf::HandlersOf<TestPanel>& h) {
        UIPanel::PanelHandlers(h);
        h("OnClickX", &TestPanel::OnClickX);
        h("OnInDone", &TestPanel::OnInDone);
        h("OnOutDone", &TestPanel::OnOutDone);
    }
};

using MainPanel = TestPanel<UI_PANEL::MainScreen>;
using StoryPanel = TestPanel<UI_PANEL::StoryModeScreen>;
using FreePlayPanel = TestPanel<UI_PANEL::FreePlayScreen>;
using PausePopup = TestPanel<UI_PANEL::PopupPause>;
using StartPopup = TestPanel<UI_PANEL::PopupStart>;
using WarningPopup = TestPanel<UI_PANEL::PopupWarning>;

// Registers the classes above as "TestMainScreen", "TestStoryModeScreen", ... (once).
void RegisterTestPanels();

// The layout of one panel template.
struct PanelLayout {
    UI_PANEL id = UI_PANEL::NONE;
    lf::Json settings = lf::Json::object();  // panel settings: animIn, animOut, times, ...
    bool alphaGroup = true;                  // a CanvasGroup on Root, as RootGraphic
    lf::Json content = lf::Json::array();    // the objects under Root
    std::string file;                        // empty: panels/<identifier>.json
    std::string objectName;                  // empty: the identifier's name
    // animInCompletedEvent and animOutCompletedEvent call OnInDone and OnOutDone.
    bool completionCalls = true;
};

PanelLayout LayoutOf(UI_PANEL id, lf::Json settings = lf::Json::object(), bool alphaGroup = true);
// One panel of every test class, without animations; the main screen holds MainContent().
std::vector<PanelLayout> AllPanels();
// The main screen's content: btnX (calls OnClickX) with a label txtX "Go".
lf::Json MainContent();

// Layout objects: a button of `size` at `position` (in its parent) calling `call` (none when
// empty), optionally with a label child; a label; a full-screen image that takes touches.
lf::Json ButtonObject(const std::string& name, lf::Vec2 position, lf::Vec2 size, const std::string& call,
                      const std::string& labelName = "", const std::string& labelText = "");
lf::Json LabelObject(const std::string& name, const std::string& text);
lf::Json BlockerObject(const std::string& name);

// The template file of a layout.
lf::Json TemplateJson(const PanelLayout& layout);

// A headless engine with the panel scene loaded: GUIManager / Canvas / LayerScreen,
// LayerPopup, LayerNotify, LayerLoading, and a main camera.
class PanelWorld {
public:
    explicit PanelWorld(const std::vector<PanelLayout>& panels);

    bool Loaded() const { return loaded_; }
    const std::string& LoadLog() const { return loadLog_; }

    lf::test::HeadlessGame& Game() { return *game_; }
    lf::Engine& Eng() { return game_->Eng(); }
    GUIManager& Gui() { return *gui_; }

    template <class P>
    P* Panel() {
        return dynamic_cast<P*>(gui_->GetPanel(P::kId));
    }
    void Frames(int n) { game_->RunFrames(n); }
    uint64_t FrameCount() const { return game_->Eng().Clock().FrameCount(); }
    // Names of the screen stack (bottom first) and of the popup list (oldest first).
    std::vector<std::string> Screens() const;
    std::vector<std::string> Popups() const;

private:
    lf::test::TempDir assets_;
    std::unique_ptr<lf::test::HeadlessGame> game_;
    GUIManager* gui_ = nullptr;
    bool loaded_ = false;
    std::string loadLog_;
};

void WriteFile(const std::filesystem::path& file, const std::string& text);

// "{x, y, z}" for messages, and a comparison with a tolerance.
std::string Text(lf::Vec3 v);
std::string Text(const std::vector<std::string>& names);
inline bool Near(lf::Vec3 a, lf::Vec3 b, float eps = 1e-3f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

// The root transform's position, scale and the alpha of a panel's group (-1 without one).
lf::Vec3 RootPosition(const UIPanel& panel);
lf::Vec3 RootScale(const UIPanel& panel);
float GroupAlpha(const UIPanel& panel);
bool Shown(const UIPanel& panel);

}  // namespace paneltest
