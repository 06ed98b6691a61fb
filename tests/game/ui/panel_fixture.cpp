/*
 * Turns PanelLayout records into JSON files and starts a headless game on them. Each layout
 * becomes a template file, an index lists the template files, and a small scene holds the
 * GUIManager with its canvas and layers. The PanelWorld constructor writes all of this into its
 * temporary folder first, then registers the test panel classes, and only then loads the scene and
 * looks up the manager. The object builders return plain JSON, so a test can still alter a layout
 * before it hands it to PanelWorld.
 */
#include "tests/game/ui/panel_fixture.h"

#include <fstream>

#include "engine/data/component_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"

namespace paneltest {

namespace fs = std::filesystem;

namespace {

// Anchors at the parent's two opposite corners plus a zero sizeDelta make the rectangle exactly as
// large as its parent, whatever that size is.
lf::Json Stretch() {
    return lf::Json{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

// The one source of a panel's name: the default template file, the default object name and the
// "Test" component type are all derived from it, so they agree with each other.
std::string IdName(UI_PANEL id) { return std::string(lf::EnumName(id)); }

lf::Json Layer(const std::string& name) {
    return lf::Json{{"name", name}, {"components", {Stretch(), {{"type", "Canvas"}}}}};
}

}  // namespace

// Each name must be "Test" followed by the enumerator's name, because TemplateJson composes the
// component type that way: UI_PANEL::PopupPause gives "TestPopupPause".
void RegisterTestPanels() {
    lf::ComponentRegistry::Register<MainPanel>("TestMainScreen");
    lf::ComponentRegistry::Register<StoryPanel>("TestStoryModeScreen");
    lf::ComponentRegistry::Register<FreePlayPanel>("TestFreePlayScreen");
    lf::ComponentRegistry::Register<PausePopup>("TestPopupPause");
    lf::ComponentRegistry::Register<StartPopup>("TestPopupStart");
    lf::ComponentRegistry::Register<WarningPopup>("TestPopupWarning");
}

PanelLayout LayoutOf(UI_PANEL id, lf::Json settings, bool alphaGroup) {
    PanelLayout s;
    s.id = id;
    s.settings = std::move(settings);
    s.alphaGroup = alphaGroup;
    return s;
}

lf::Json MainContent() {
    return lf::Json::array({ButtonObject("btnX", {0, -300}, {400, 160}, "OnClickX", "txtX", "Go")});
}

std::vector<PanelLayout> AllPanels() {
    std::vector<PanelLayout> out;
    // Tests pick layouts by position as well as by id, for example 0 for the main screen, 1 for
    // the story screen and 4 for the start popup, so a new id belongs at the end.
    for (UI_PANEL id : {UI_PANEL::MainScreen, UI_PANEL::StoryModeScreen, UI_PANEL::FreePlayScreen, UI_PANEL::PopupPause,
                        UI_PANEL::PopupStart, UI_PANEL::PopupWarning}) {
        out.push_back(LayoutOf(id));
    }
    out[0].content = MainContent();
    return out;
}

lf::Json ButtonObject(const std::string& name, lf::Vec2 position, lf::Vec2 size, const std::string& call,
                      const std::string& labelName, const std::string& labelText) {
    lf::Json button = {{"type", "Button"}};
    // With an empty call the onClick key is left out altogether, which gives a button that can be
    // pressed but is bound to nothing.
    if (!call.empty()) button["onClick"] = lf::Json::array({{{"call", call}}});
    // The order of the components matters to callers: the Button is at index 2, after the
    // RectTransform and the Image, and tests edit it there to change its settings.
    lf::Json o = {
        {"name", name},
        {"position", {position.x, position.y, 0}},
        {"components", {{{"type", "RectTransform"}, {"sizeDelta", {size.x, size.y}}}, {{"type", "Image"}}, button}}};
    if (!labelName.empty()) o["children"] = lf::Json::array({LabelObject(labelName, labelText)});
    return o;
}

lf::Json LabelObject(const std::string& name, const std::string& text) {
    return lf::Json{{"name", name}, {"components", {Stretch(), {{"type", "Text"}, {"text", text}, {"fontSize", 40}}}}};
}

lf::Json BlockerObject(const std::string& name) {
    return lf::Json{{"name", name}, {"components", {Stretch(), {{"type", "Image"}, {"color", {0, 0, 0, 0.5}}}}}};
}

lf::Json TemplateJson(const PanelLayout& layout) {
    const std::string name = IdName(layout.id);
    lf::Json panel = {{"type", "Test" + name}, {"Root", "Root"}};
    // Without the group neither this reference nor the CanvasGroup below is written, and
    // GroupAlpha then reports -1.
    if (layout.alphaGroup) panel["RootGraphic"] = "Root";
    if (layout.completionCalls) {
        panel["animInCompletedEvent"] = lf::Json::array({{{"call", "OnInDone"}}});
        panel["animOutCompletedEvent"] = lf::Json::array({{{"call", "OnOutDone"}}});
    }
    // Settings are copied last, so one with the same key as an entry above, such as
    // animInCompletedEvent, replaces it.
    for (auto it = layout.settings.begin(); it != layout.settings.end(); ++it) panel[it.key()] = it.value();
    lf::Json rootComponents = {Stretch(), {{"type", "Canvas"}}};
    if (layout.alphaGroup) rootComponents.push_back({{"type", "CanvasGroup"}});
    lf::Json root = {{"name", "Root"}, {"components", rootComponents}, {"children", layout.content}};
    return lf::Json{{"name", layout.objectName.empty() ? name : layout.objectName},
                    {"layer", "UI"},
                    {"components", {Stretch(), panel}},
                    {"children", lf::Json::array({root})}};
}

// Creates the missing parent folders first. The stream is a temporary that closes at the end of
// its statement, so the text is on disk before the caller goes on.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

PanelWorld::PanelWorld(const std::vector<PanelLayout>& panels) {
    lf::Json files = lf::Json::array();
    for (const PanelLayout& layout : panels) {
        // Two layouts with the same id need different file values; with the default name the
        // second would overwrite the first and the index would list one path twice.
        std::string file = layout.file.empty() ? "panels/" + IdName(layout.id) + ".json" : layout.file;
        WriteFile(assets_.Path() / file, lf::JsonDump(TemplateJson(layout)));
        files.push_back(file);
    }
    WriteFile(assets_.Path() / "panels/panel_instance.json", lf::JsonDump(lf::Json{{"Instances", files}}));
    // The layer paths start below the GUIManager object and must match the names of the canvas and
    // its children written next.
    lf::Json gui = {{"type", "GUIManager"},
                    {"Root", "Canvas"},
                    {"LayerScreen", "Canvas/LayerScreen"},
                    {"LayerPopup", "Canvas/LayerPopup"},
                    {"LayerNotify", "Canvas/LayerNotify"},
                    {"LayerLoading", "Canvas/LayerLoading"},
                    {"Templates", "panels/panel_instance.json"}};
    lf::Json canvas = {
        {"name", "Canvas"},
        {"layer", "UI"},
        {"components", {Stretch(), {{"type", "Canvas"}, {"isRoot", true}}}},
        {"children", {Layer("LayerScreen"), Layer("LayerPopup"), Layer("LayerNotify"), Layer("LayerLoading")}}};
    lf::Json scene = {
        {"name", "Panels"},
        {"objects", lf::Json::array({lf::Json{{"name", "GUIManager"},
                                              {"components", lf::Json::array({gui})},
                                              {"children", lf::Json::array({canvas})}},
                                     lf::Json{{"name", "Main Camera"},
                                              {"position", {0, 0, -10}},
                                              {"components", lf::Json::array({lf::Json{{"type", "Camera"}}})}}})}};
    WriteFile(assets_.Path() / "scenes/panels.json", lf::JsonDump(scene));

    game_ = std::make_unique<lf::test::HeadlessGame>(lf::test::HeadlessOptions{.assetsDir = assets_.Path()});
    // Has to come before LoadScene, so that the type names in the templates are known by the time
    // components are made from them.
    RegisterTestPanels();
    game_->Eng().Scenes().SetBuildList({"scenes/panels.json"});
    // Started just before the load and read right after it, so LoadLog holds what was logged while
    // the scene loaded.
    lf::LogCapture log;
    loaded_ = game_->Eng().Scenes().LoadScene(0);
    loadLog_ = log.Dump();
    gui_ = game_->GetWorld().FindObjectOfType<GUIManager>();
    // A scene without a manager counts as not loaded. Tests must check Loaded() first, since
    // Gui(), Screens() and Popups() use the pointer without a check.
    if (!gui_) loaded_ = false;
}

std::vector<std::string> PanelWorld::Screens() const {
    std::vector<std::string> out;
    // An entry whose panel no longer exists keeps its place as "(gone)", so the other positions in
    // the stack still compare correctly.
    for (const auto& p : gui_->ScreenStack) out.push_back(p ? IdName(p->GetID()) : "(gone)");
    return out;
}

std::vector<std::string> PanelWorld::Popups() const {
    std::vector<std::string> out;
    for (const auto& p : gui_->showingPopups) out.push_back(p ? IdName(p->GetID()) : "(gone)");
    return out;
}

std::string Text(lf::Vec3 v) {
    std::ostringstream os;
    os << "{" << v.x << ", " << v.y << ", " << v.z << "}";
    return os.str();
}

std::string Text(const std::vector<std::string>& names) {
    std::string out = "[";
    // The separator goes before each name but the first: A and B give "[A, B]", and an empty list
    // gives "[]".
    for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out + "]";
}

lf::Vec3 RootPosition(const UIPanel& panel) { return panel.Root->GetTransform().LocalPosition(); }
lf::Vec3 RootScale(const UIPanel& panel) { return panel.Root->GetTransform().LocalScale(); }
float GroupAlpha(const UIPanel& panel) { return panel.RootGraphic ? panel.RootGraphic->alpha : -1.0f; }
// Asks for the state in the hierarchy, so a panel below an inactive parent counts as not shown
// even if its own object is active.
bool Shown(const UIPanel& panel) { return panel.Object().ActiveInHierarchy(); }

}  // namespace paneltest
