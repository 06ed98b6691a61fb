/*
 * Builds an engine on a headless back-end and steps it by hand. The constructor settles the data
 * folder, picks the back-end, fills empty asset paths with defaults, hands the back-end to the
 * engine and then registers the game's components. TempDir supplies the data folder when the
 * options name none.
 */
#include "tests/support/headless_game.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "game/game_components.h"

namespace lf::test {
namespace {

// Frames of the lengths a test gives, as a window's clock would measure them.
class TimedBackend : public HeadlessBackend {
public:
    explicit TimedBackend(std::function<double()> seconds) : seconds_(std::move(seconds)) {}
    double RealDeltaSeconds() override { return seconds_(); }

private:
    std::function<double()> seconds_;
};

}  // namespace

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter keeps apart
    // the folders of one process.
    path_ = std::filesystem::temp_directory_path() /
            ("lanefall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An ended process's id can come round again, so a folder left under this name is cleared
    // first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceAssets() {
    if (const char* env = std::getenv("LANEFALL_ASSETS")) return env;
    return std::filesystem::path(LANEFALL_SOURCE_DIR) / "assets";
}

std::filesystem::path GeneratedArt() {
    // A variable set to an empty string counts as not set.
    if (const char* env = std::getenv("LANEFALL_GENERATED"); env && *env) return env;
    return LANEFALL_GENERATED_DIR;
}

HeadlessGame::HeadlessGame(HeadlessOptions options) {
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->Path();
    } else {
        dataDir_ = options.dataDir;
    }
    std::unique_ptr<HeadlessBackend> backend;
    if (options.frameSeconds) backend = std::make_unique<TimedBackend>(std::move(options.frameSeconds));
    else backend = std::make_unique<HeadlessBackend>();
    // Taken before ownership moves into the engine; the pointer is good only while the engine
    // keeps the back-end.
    backend_ = backend.get();
    EngineOptions eo;
    eo.assetsDir = options.assetsDir.empty() ? SourceAssets() : options.assetsDir;
    eo.generatedDir = options.generatedDir.empty() ? GeneratedArt() : options.generatedDir;
    eo.dataDir = dataDir_;
    eo.seed = options.seed;
    eo.seeded = true;
    engine_ = std::make_unique<Engine>(std::move(backend), eo);
    RegisterGameComponents();
}

// The engine ends before temp_ removes the data folder under it.
HeadlessGame::~HeadlessGame() { engine_.reset(); }

void HeadlessGame::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame();
}

void HeadlessGame::RunFor(double seconds) { RunFrames(FramesFor(seconds)); }

GameObject* HeadlessGame::CreateObject(const std::string& name, Transform* parent) {
    return engine_->GetWorld().CreateObject(name, parent);
}

}  // namespace lf::test
