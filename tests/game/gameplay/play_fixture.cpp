/*
 * Builds a small set of game assets on disk, starts a headless game on them, and lets tests drive
 * that game as a player would. The constructor turns note times into chart files, lists them in
 * the catalogue and runs start-up. A test then calls StartFree or StartStory, runs the count-down,
 * and alternates CatcherTo with Frames before reading notes, screens or popups. Context,
 * GUIManager and the event manager are reached through global accessors, not held by the fixture.
 */
#include "tests/game/gameplay/play_fixture.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/render/camera.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/gameplay/play_starter.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/sound_files.h"

namespace lf::test {

namespace {
constexpr double kTrackSeconds = 60;
}  // namespace

Json MakeChart(const std::string& song, const std::vector<ChartSection>& sections, double speed) {
    Json notes = Json::array();
    for (const ChartSection& s : sections) {
        // Starting from an array keeps a section without notes an empty list.
        Json data = Json::array();
        for (const ChartNote& n : s.notes) data.push_back({{"timeStart", n.time}, {"pos", n.pos}, {"length", n.length}});
        notes.push_back({{"mustHitSection", s.mustHit}, {"sectionData", data}});
    }
    return Json{{"song", song}, {"bpm", 120}, {"speed", speed}, {"diff", "EASY"}, {"notes", notes}};
}

PlayFixture::PlayFixture(std::vector<std::vector<ChartSection>> charts, std::vector<Json> moreChapters) {
    const std::vector<std::string> songs = {"Tutorial", "Solo", "Duo", "Trio"};
    // Sizes the list to exactly three: with one chart given, songs 2 and 3 get the default tap,
    // and a fourth would be dropped.
    charts.resize(3, {ChartSection{true, {{1.0, 0, 0}}}});
    Json catalogue = SmallCatalogueFile(songs);
    std::map<std::string, Json> files;
    Json chartList = Json::array();
    for (size_t i = 0; i < songs.size(); ++i) {
        // The tutorial has no entry in `charts`, so the index shifts by one: song 1, "Solo", reads
        // charts[0].
        const std::vector<ChartSection> sections = i == 0 ? std::vector<ChartSection>{{true, {{1.0, 0, 0}}}} : charts[i - 1];
        for (Difficult d : {Difficult::EASY, Difficult::NORMAL, Difficult::HARD}) {
            Json chart = MakeChart(songs[i], sections);
            // MakeChart always writes EASY, so each copy gets its own difficulty here; four songs
            // at three difficulties make twelve files.
            chart["diff"] = std::string(EnumName(d));
            const std::string path = "charts/" + songs[i] + "_" + std::string(EnumName(d)) + ".json";
            files[path] = chart;
            chartList.push_back(path);
        }
        catalogue["songAudio"][i]["clipSong"] = "audio/inst.wav";
        catalogue["songAudio"][i]["clipVoice"] = "audio/voice.wav";
        catalogue["songAudio"][i]["avatar"] = 0;
    }
    catalogue["charts"] = chartList;
    catalogue["storyData"] = Json::array({Json{{"name", "Warm Up"}, {"avatar", {0}}, {"lsSong", {"Tutorial"}}},
                                          Json{{"name", "Trio"}, {"avatar", {4, 4, 7}}, {"lsSong", {"Solo", "Duo", "Trio"}}}});
    for (Json& chapter : moreChapters) catalogue["storyData"].push_back(std::move(chapter));
    // The charts and both tones must be on disk before the game is created and start-up reads the
    // folder.
    WriteAssets(assets_.Path(), catalogue, files);
    // Tracks of their own, shared by every song and long enough for every test.
    WriteTone(assets_.Path() / "audio/inst.wav", kTrackSeconds);
    WriteTone(assets_.Path() / "audio/voice.wav", kTrackSeconds);
    game_ = std::make_unique<HeadlessGame>(HeadlessOptions{.assetsDir = assets_.Path()});
    std::string error;
    // RunStartup runs only once the scene has loaded, and the throw keeps a test from going on
    // with a half-started game.
    if (!LoadStartupScene(*game_, error) || !RunStartup(*game_)) throw std::runtime_error("start-up failed: " + error);
}

void PlayFixture::StartFree(int song, Difficult diff) { PlayStarter::StartFreePlay(song, diff); }

void PlayFixture::StartStory(int chapter, Difficult diff) {
    // In story mode selectedSong holds the chapter's index, and it is set before the dispatch so
    // that listeners find the new choice.
    Context& c = Context::Current();
    c.isFreePlay = false;
    c.selectedSong = chapter;
    c.selectedDiff = diff;
    PlayScreen::Show(true);
    EventGlobalManager::Instance()->OnStartPlay.Dispatch();
}

void PlayFixture::RunCountDown() { game_->RunFrames(FramesFor(4.0)); }

std::vector<ObjectMove*> PlayFixture::NotesOut() {
    std::vector<ObjectMove*> out;
    for (const Ref<ObjectMove>& m : Controller().lsObjectMove)
        if (m && m->Object().ActiveSelf()) out.push_back(m.Get());
    // Notes at equal heights come in no fixed order.
    std::sort(out.begin(), out.end(),
              [](ObjectMove* a, ObjectMove* b) { return a->GetTransform().Position().y < b->GetTransform().Position().y; });
    return out;
}

void PlayFixture::CatcherTo(float x) {
    Camera* cam = Camera::Main(game_->GetWorld());
    // Projects the world point to the screen, as touches arrive in screen coordinates; a frame has
    // to run afterwards for the catcher to respond.
    const Vec2 p = cam->WorldToScreenPoint({x, -3.5f, 0});
    game_->Eng().PushEvent({PlatformEvent::Kind::PointerDown, p});
    game_->Eng().PushEvent({PlatformEvent::Kind::PointerMove, p});
}

std::string PlayFixture::TopScreen() {
    GUIManager* gui = GUIManager::Instance();
    UIPanel* top = gui ? gui->GetCurrentScreen() : nullptr;
    return top ? std::string(EnumName(top->GetID())) : std::string();
}

bool PlayFixture::PauseShown() {
    GUIManager* gui = GUIManager::Instance();
    UIPanel* pause = gui ? gui->GetPanel(UI_PANEL::PopupPause) : nullptr;
    if (!pause || !pause->Object().ActiveSelf()) return false;
    for (const Ref<UIPanel>& p : gui->showingPopups)
        if (p.Get() == pause) return true;
    return false;
}

}  // namespace lf::test
