/*
 * Builds the services of a run, hands them to the world by type, and steps them once per Frame.
 * The constructor wires them together, so components can find them before the first frame. Frame
 * first fixes the times for clock, sound and song, then gathers events, and only then lets game
 * code run, so that all of it sees the same time and input.
 */
#include "engine/app/engine.h"

#include <random>
#include <utility>

#include "engine/app/engine_components.h"
#include "engine/data/component_registry.h"
#include "engine/math/random.h"

namespace lf {

// Members are built in the order the header declares them, not the order of this list. backend_,
// options_ and clock_ come first there because the later ones are built from them.
Engine::Engine(std::unique_ptr<Backend> backend, EngineOptions options)
    : backend_(std::move(backend)),
      options_(std::move(options)),
      tasks_(clock_),
      invokes_(clock_),
      tweens_(clock_),
      assets_(options_.assetsDir, options_.generatedDir),
      renderer_(*backend_, assets_),
      ui_(*backend_, renderer_),
      haptics_(*backend_),
      audio_(options_.openAudio),
      playClock_(clock_, audio_),
      prefs_(options_.dataDir.empty() ? PrefStore() : PrefStore::Open(options_.dataDir)),
      fonts_(*backend_, FontLibrary::DefaultFolders(assets_.Root())),
      world_(clock_, tasks_, invokes_),
      scenes_(world_, assets_) {
    RegisterEngineComponents();
    world_.SetComponentCopier(&ComponentRegistry::Copier());
    world_.Work().Add(tweens_);
    world_.AddAimedWork(tweens_);
    assets_.SetWorld(&world_);
    world_.Provide<Backend>(backend_.get());
    world_.Provide<TweenRunner>(&tweens_);
    world_.Provide<Assets>(&assets_);
    world_.Provide<Physics2D>(&physics_);
    world_.Provide<Input>(&input_);
    world_.Provide<Renderer>(&renderer_);
    world_.Provide<UISystem>(&ui_);
    world_.Provide<Haptics>(&haptics_);
    // The callback keeps `this`, which stays valid because an Engine can be neither copied nor
    // moved.
    audio_.SetClipResolver([this](std::string_view path, std::filesystem::path& file, std::string& error) {
        return assets_.Resolve(path, file, error);
    });
    world_.Provide<AudioSystem>(&audio_);
    world_.Provide<PlayClock>(&playClock_);
    world_.Provide<PrefStore>(&prefs_);
    world_.Provide<FontLibrary>(&fonts_);
    world_.Provide<SceneManager>(&scenes_);
    // Unseeded runs (the window) draw differently each time; the driver and tests seed.
    random_.Seed(options_.seeded ? options_.seed : std::random_device{}());
    world_.Provide<Random>(&random_);
    renderer_.SetPreload(options_.preload);
    options_.preload = nullptr;  // the renderer's alone, so that it goes once it is done
    events_.reserve(64);
    injected_.reserve(64);
}

// Members go in reverse order of declaration: scenes and world first, while the tweens, UI and
// audio their components still use are alive.
Engine::~Engine() = default;

// Only a change is passed on, so repeated background events send the world a single pause.
void Engine::SetBackground(bool background) {
    if (background_ == background) return;
    background_ = background;
    world_.SendApplicationPause(background);
}

void Engine::Frame() {
    double realSeconds = backend_->RealDeltaSeconds();  // asked every frame: the back-end paces by it
    const bool given = givenSeconds_.has_value();
    // The exchange empties the given length as it is read, so it holds for one frame and the next
    // goes back to the back-end's clock.
    if (given) realSeconds = *std::exchange(givenSeconds_, std::nullopt);
    clock_.Advance(realSeconds);
    audio_.Advance(clock_.RealDeltaTimeD());  // the time-keeping device's voices move with the frame
    // The song clock, once, for the whole frame.
    if (given) playClock_.BeginGivenFrame(std::exchange(givenAdvance_, std::nullopt));
    else playClock_.BeginFrame(backend_->PresentDelaySeconds());
    std::optional<double> songAdvance;
    // Left empty when the song clock moved by exactly the frame's play time, since a replay
    // assumes that by default.
    if (playClock_.Playing() && playClock_.FrameAdvance() != clock_.PlayDeltaTimeD()) songAdvance = playClock_.FrameAdvance();
    scenes_.Process();

    events_.clear();
    backend_->PollEvents(events_);
    // Injected events come after the platform's. One pushed later in this frame, by a component's
    // update for instance, waits for the next frame because the list is emptied here.
    events_.insert(events_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    for (const auto& e : events_) {
        // Quit only records the request; the rest of the frame still runs.
        if (e.kind == PlatformEvent::Kind::Quit) Quit(0);
        if (e.kind == PlatformEvent::Kind::Background) SetBackground(true);
        if (e.kind == PlatformEvent::Kind::Foreground) SetBackground(false);
    }
    // Told before any game code of steps 1 to 9 runs, with the raw length that was handed to the
    // clock.
    if (watcher_) watcher_->FrameTaken(realSeconds, songAdvance, events_);
    input_.BeginFrame(events_);                 // 1
    ui_.ProcessPointer(events_);                //   then the UI pointer step (button clicks)
    physics_.Step();                            // 2
    world_.RunStarts();                         // 3
    world_.RunUpdates();
    tasks_.RunDue();                            // 4
    invokes_.RunDue();
    world_.RunLateUpdates();                    // 5
    tweens_.Step();                             // 6
    for (auto& step : tweenSteps_) step();
    renderer_.Draw();                           // 7
    tasks_.RunEndOfFrame();                     // 8
    world_.FlushDestroyed();                    // 9
    if (watcher_) watcher_->FrameEnded();
}

}  // namespace lf
