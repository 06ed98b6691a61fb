/*
 * Answers the headless driver from the live game: it writes the game's state as JSON, finds
 * buttons, turns world positions into touch points and starts songs. Objects are looked up again
 * at each call rather than kept, so the calls also work while scenes change or before a manager
 * exists, leaving out keys or returning an error. Snapshot builds the whole output, with
 * SnapshotPlay and SnapshotAudio adding their parts, while ValueAt passes a single path on to
 * SnapshotPaths.
 */
#include "game/game_driver_hooks.h"

#include <charconv>
#include <optional>

#include "engine/app/engine.h"
#include "engine/io/json_reader.h"
#include "engine/render/camera.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/play_screen.h"
#include "game/gameplay/play_starter.h"
#include "game/ui/loading_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/panel_inspector.h"
#include "game/snapshot_paths.h"
#include "sdk/analytics/local_analytics.h"

void GameDriverHooks::Snapshot(lf::Json& out) {
    GUIManager* gui = engine_.GetWorld().FindObjectOfType<GUIManager>();
    if (gui) PanelInspector(*gui).SnapshotPanels(out);
    lf::Json context = lf::Json::object();
    // Indexing creates the key before Context fills it, so each context key appears in the output
    // even if nothing is written to it.
    for (std::string_view key : SnapshotPaths::kContextKeys) SnapshotPaths::Context(key, context[std::string(key)]);
    out["context"] = std::move(context);
    // The record as it is stored: the store's text when there is one, else the record in memory.
    // (Read through the guarded reader: a stored text nested too deep to copy is not shown.)
    lf::PrefStore& prefs = engine_.Prefs();
    lf::Json data;
    std::string error;
    // A stored text that does not parse also falls through to the record in memory; with no
    // GameManager either, "data" is left out.
    if (prefs.HasKey("GameData") && lf::JsonReader::Parse(prefs.GetString("GameData"), data, error)) {
        out["data"] = std::move(data);
    } else if (GameManager* gm = engine_.GetWorld().FindObjectOfType<GameManager>()) {  // never creates one
        out["data"] = lf::ToJson(gm->Data);
    }
    if (gui) PanelInspector(*gui).SnapshotWidgets(out);
    SnapshotPlay(out);
    SnapshotAudio(out);
    if (const auto* analytics = engine_.GetWorld().Get<sdk::LocalAnalytics>()) out["events"] = analytics->Entries();
}

void GameDriverHooks::SnapshotPlay(lf::Json& out) {
    lf::Json play = lf::Json::object();
    lf::Json value;
    for (std::string_view key : SnapshotPaths::kPlayKeys) {
        // Unlike the context keys, a play key appears only when Play reports a value for it, and
        // "play" itself is left out when none does.
        if (SnapshotPaths::Play(key, value)) play[std::string(key)] = std::move(value);
    }
    if (!play.empty()) out["play"] = std::move(play);
}

void GameDriverHooks::SnapshotAudio(lf::Json& out) {
    if (!AudioAssistant::instance()) return;
    lf::Json audio = lf::Json::object();
    for (const char* name : {"bgMusic", "songMusic", "voiceMusic"}) {
        // Starts as null for each name, so a name that is not found cannot show the source of the
        // one before it.
        const lf::AudioSource* source = nullptr;
        SnapshotPaths::SourceNamed(name, source);
        lf::Json j = lf::Json::object();
        for (std::string_view key : SnapshotPaths::kSourceKeys) SnapshotPaths::Source(source, key, j[std::string(key)]);
        audio[name] = std::move(j);
    }
    lf::Json shots = lf::Json::array();
    for (TYPE_SOUND t : AudioAssistant::ShotsPlayed()) shots.push_back(std::string(lf::EnumName(t)));
    audio["shots"] = std::move(shots);
    out["audio"] = std::move(audio);
}

lf::PathAnswer GameDriverHooks::ValueAt(std::string_view path, lf::Json& scratch, const lf::Json*& value) {
    return paths_.ValueAt(path, scratch, value);
}

bool GameDriverHooks::StartupDone() {
    // A quit counts as done, so that a wait for start-up ends even if the scene with build index 1
    // is never reached.
    if (engine_.QuitRequested()) return true;
    if (engine_.Scenes().ActiveBuildIndex() != 1) return false;
    LoadingManager* loader = LoadingManager::Instance();
    // A missing loading manager counts as finished loading.
    return !loader || !loader->IsLoading();
}

bool GameDriverHooks::FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) {
    GUIManager* gui = engine_.GetWorld().FindObjectOfType<GUIManager>();
    if (!gui) {
        error = "there is no panel manager";
        return false;
    }
    return PanelInspector(*gui).FindButton(path, spot, error);
}

lf::Vec2 GameDriverHooks::TouchPoint(float worldX, std::optional<float> worldY) {
    lf::Camera* cam = lf::Camera::Main(engine_.GetWorld());
    // Without a main camera the answer is {0, 0}, which a caller cannot tell from a real point at
    // that place.
    if (!cam) return {0, 0};
    // With no height given, the point lies on the target line that the catcher moves along.
    return cam->WorldToScreenPoint({worldX, worldY.value_or(ObjectMove::kTargetY), 0});
}

bool GameDriverHooks::SetAutoplay(bool on, std::string&) {
    bot_.SetOn(on);
    return true;
}

bool GameDriverHooks::StartPlay(const std::string& song, const std::string& diff, std::string& error) {
    GameManager* gm = engine_.GetWorld().FindObjectOfType<GameManager>();
    const SongsManager* songs = gm ? gm->songManager : nullptr;
    // Stays 0 without a manager or a catalogue, so the range check below refuses any index then;
    // that is why gm can be used further down without a null check.
    const size_t count = songs ? songs->songAudio.size() : 0;
    int32_t index = -1;
    auto [end, ec] = std::from_chars(song.data(), song.data() + song.size(), index);
    // The whole text must be one number: "2x" stops before its end and "" gives an error. The sign
    // is tested before the cast to size_t, which would make -1 huge. With 3 songs, "2" passes and
    // "3" is refused.
    if (ec != std::errc() || end != song.data() + song.size() || index < 0 || static_cast<size_t>(index) >= count) {
        // The test for 0 keeps count - 1 from wrapping round to the largest size_t; the message
        // for an empty catalogue then replaces this one.
        error = "there is no song \"" + song + "\" in the catalogue (songs are numbered 0 to " +
                std::to_string(count == 0 ? 0 : count - 1) + ")";
        if (count == 0) error = "there is no song \"" + song + "\": the catalogue has no songs";
        return false;
    }
    // An empty difficulty means EASY, while an unknown name is refused before any play starts.
    Difficult level = Difficult::EASY;
    if (!diff.empty()) {
        const std::optional<Difficult> parsed = lf::EnumFromName<Difficult>(diff);
        if (!parsed) {
            error = "there is no difficulty \"" + diff + "\" (EASY, NORMAL or HARD)";
            return false;
        }
        level = *parsed;
    }
    // A song not bought plays as a try: nothing of it is recorded or paid.
    if (gm->Data.IsUnlocked(index)) PlayStarter::StartFreePlay(index, level);
    else PlayStarter::StartTry(index, level);
    return true;
}
