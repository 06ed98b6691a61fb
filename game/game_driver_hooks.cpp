#include "game/game_driver_hooks.h"

#include "engine/app/engine.h"
#include "engine/io/json_reader.h"
#include "engine/render/camera.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/ui/loading_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/panel_inspector.h"

void GameDriverHooks::Snapshot(lf::Json& out) {
    GUIManager* gui = engine_.GetWorld().FindObjectOfType<GUIManager>();
    if (gui) PanelInspector(*gui).SnapshotPanels(out);
    lf::Json context = lf::Json::object();
    context["isPlaying"] = Context::Current().isPlaying;
    context["isFreePlay"] = Context::Current().isFreePlay;
    context["selectedSong"] = Context::Current().selectedSong;
    context["selectedDiff"] = std::string(lf::EnumName(Context::Current().selectedDiff));
    out["context"] = std::move(context);
    // The record as it is stored: the store's text when there is one, else the record in memory.
    // (Read through the guarded reader: a stored text nested too deep to copy is not shown.)
    lf::PrefStore& prefs = engine_.Prefs();
    lf::Json data;
    std::string error;
    if (prefs.HasKey("GameData") && lf::JsonReader::Parse(prefs.GetString("GameData"), data, error)) {
        out["data"] = std::move(data);
    } else if (GameManager* gm = engine_.GetWorld().FindObjectOfType<GameManager>()) {  // never creates one
        out["data"] = lf::ToJson(gm->Data);
    }
    if (gui) PanelInspector(*gui).SnapshotWidgets(out);
}

bool GameDriverHooks::StartupDone() {
    if (engine_.QuitRequested()) return true;
    if (engine_.Scenes().ActiveBuildIndex() != 1) return false;
    LoadingManager* loader = LoadingManager::Instance();
    return !loader || !loader->IsLoading();
}

bool GameDriverHooks::FindButton(std::string_view path, lf::Vec2& screen, std::string& error) {
    GUIManager* gui = engine_.GetWorld().FindObjectOfType<GUIManager>();
    if (!gui) {
        error = "there is no panel manager";
        return false;
    }
    return PanelInspector(*gui).FindButton(path, screen, error);
}

lf::Vec2 GameDriverHooks::TouchPoint(float worldX) {
    lf::Camera* cam = lf::Camera::Main(engine_.GetWorld());
    if (!cam) return {0, 0};
    return cam->WorldToScreenPoint({worldX, kCatcherY, 0});
}

bool GameDriverHooks::SetAutoplay(bool, std::string& error) {
    error = "there is no play to automate yet";
    return false;
}
