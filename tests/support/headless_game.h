// A whole engine on the headless back-end for tests: fixed 1/60 s frames stepped by hand,
// a fresh data folder of its own, and the shipped assets.
#pragma once
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"

namespace lf::test {

// A folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The assets folder of the source tree.
std::filesystem::path SourceAssets();
// The art the build made: LANEFALL_GENERATED, else the build's own generated folder.
std::filesystem::path GeneratedArt();

struct HeadlessOptions {
    std::filesystem::path dataDir;    // empty: a fresh temporary folder
    std::filesystem::path assetsDir;  // empty: the shipped assets
    std::filesystem::path generatedDir;  // empty: the build's generated art
    uint64_t seed = 1;
    // The real length of each frame, asked once a frame as the window's clock is (empty: 1/60 s).
    std::function<double()> frameSeconds;
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessOptions options = {});
    ~HeadlessGame();

    Engine& Eng() { return *engine_; }
    World& GetWorld() { return engine_->GetWorld(); }
    HeadlessBackend& Backend() { return *backend_; }
    const GameClock& Clock() { return engine_->Clock(); }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void RunFrames(int frames);
    // Frames for `seconds` of 1/60 s frames, rounded up (as the driver's "wait").
    void RunFor(double seconds);
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path dataDir_;
    HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

inline int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)); }

}  // namespace lf::test
