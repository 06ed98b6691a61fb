// The engine of one run, the program's composition root: it makes the platform back-end, the
// clock, the world of objects, tasks, delayed calls and tweens, scenes, triggers, input,
// sound, the play clock, drawing, assets, fonts and the preference store, gives them to the world
// as its services, and drives them in a fixed order each frame:
//   (clock advance, the sound device's and the song clock's advance, background scene loading)
//   1 input, then the UI pointer step (button presses and clicks: onClick handlers run here)
//   2 triggers  3 Start then Update  4 tasks, then delayed calls  5 LateUpdate
//   6 tweens  7 drawing (sprites, then the UI canvases)  8 end-of-frame tasks
//   9 removal of destroyed objects
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/play_clock.h"
#include "engine/backend/backend.h"
#include "engine/data/assets.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_preload.h"
#include "engine/scene/scene_manager.h"
#include "engine/task/invoke_scheduler.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/game_clock.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_system.h"

namespace lf {

struct EngineOptions {
    std::filesystem::path assetsDir;
    std::filesystem::path generatedDir;  // the art the build makes ("generated/..." asset paths)
    std::filesystem::path dataDir;  // where the preference store lives
    uint64_t seed = 0;
    bool seeded = false;
    // Opens the sound device; without one the run keeps time on a silent device (headless).
    AudioSystem::DeviceOpener openAudio;
    // Pictures being decoded ahead (the art's atlas pages), made into textures as they are ready.
    std::shared_ptr<TexturePreload> preload;
};

// A step run once a frame at a fixed place of the frame (the tween step, for one).
using FrameStep = std::function<void()>;

// Sees what each frame takes from outside the game: what a recording of the run keeps.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // At step 1, as the frame takes its events: its real length (the back-end's, or the one
    // given), the song clock's advance when play runs and it is not the frame's play time (the
    // sound moved it), and the events in the order the frame takes them.
    virtual void FrameTaken(double realSeconds, std::optional<double> songAdvance,
                            std::span<const PlatformEvent> events) = 0;
    // After step 9.
    virtual void FrameEnded() = 0;
};

class Engine {
public:
    Engine(std::unique_ptr<Backend> backend, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame.
    void Frame();
    // Application-level events, as the platform sends them.
    void SetBackground(bool background);
    bool InBackground() const { return background_; }
    void Quit(int exitCode = 0) { world_.Quit(exitCode); }
    bool QuitRequested() const { return world_.QuitRequested(); }
    int ExitCode() const { return world_.ExitCode(); }

    Backend& GetBackend() { return *backend_; }
    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    TaskScheduler& Tasks() { return tasks_; }
    InvokeScheduler& Invokes() { return invokes_; }
    TweenRunner& Tweens() { return tweens_; }
    World& GetWorld() { return world_; }
    Assets& GetAssets() { return assets_; }
    SceneManager& Scenes() { return scenes_; }
    Physics2D& Physics() { return physics_; }
    Input& GetInput() { return input_; }
    Renderer& Render() { return renderer_; }
    UISystem& UI() { return ui_; }
    Haptics& GetHaptics() { return haptics_; }
    AudioSystem& Audio() { return audio_; }
    PlayClock& Play() { return playClock_; }
    PrefStore& Prefs() { return prefs_; }
    FontLibrary& Fonts() { return fonts_; }
    Random& GetRandom() { return random_; }
    const EngineOptions& Options() const { return options_; }

    // Extra per-frame work at step 6 (tweens).
    void AddTweenStep(FrameStep step) { tweenSteps_.push_back(std::move(step)); }
    // Events injected by the driver this frame, after the platform's own.
    void PushEvent(const PlatformEvent& e) { injected_.push_back(e); }
    // The next frame as a recording gives it: `realSeconds` long, whatever the back-end's clock
    // says, and the song clock advancing by `songAdvance` (none: by the frame's play time)
    // instead of following the sound.
    void GiveNextFrame(double realSeconds, std::optional<double> songAdvance) {
        givenSeconds_ = realSeconds;
        givenAdvance_ = songAdvance;
    }
    // Null: none.
    void SetFrameWatcher(FrameWatcher* watcher) { watcher_ = watcher; }

private:
    std::unique_ptr<Backend> backend_;
    EngineOptions options_;
    GameClock clock_;
    TaskScheduler tasks_;
    InvokeScheduler invokes_;
    TweenRunner tweens_;  // before the world: components may kill tweens while it is torn down
    Assets assets_;
    Physics2D physics_;
    Input input_;
    Renderer renderer_;
    UISystem ui_;  // before the world: canvases and buttons leave it as the world shuts down
    Haptics haptics_;
    AudioSystem audio_;  // before the world: audio sources give back their voices as it shuts down
    PlayClock playClock_;
    PrefStore prefs_;
    FontLibrary fonts_;
    Random random_;
    World world_;
    SceneManager scenes_;
    std::vector<FrameStep> tweenSteps_;
    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> injected_;
    bool background_ = false;
    std::optional<double> givenSeconds_;
    std::optional<double> givenAdvance_;
    FrameWatcher* watcher_ = nullptr;
};

}  // namespace lf
