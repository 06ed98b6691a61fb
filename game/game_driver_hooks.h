// The game's side of the headless driver: the snapshot's game keys (whole, or one path at a
// time), the end of start-up, buttons and the catcher's line.
#pragma once
#include "engine/app/driver_hooks.h"
#include "game/autoplay_bot.h"
#include "game/snapshot_paths.h"

namespace lf {
class Engine;
}

class GameDriverHooks : public lf::DriverHooks {
public:
    explicit GameDriverHooks(lf::Engine& engine) : engine_(engine), paths_(engine) {}

    void Snapshot(lf::Json& out) override;
    bool StartupDone() override;
    bool FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) override;
    lf::Vec2 TouchPoint(float worldX, std::optional<float> worldY) override;
    bool SetAutoplay(bool on, std::string& error) override;
    bool StartPlay(const std::string& song, const std::string& diff, std::string& error) override;
    void BeforeFrame() override { bot_.BeforeFrame(engine_); }
    lf::PathAnswer ValueAt(std::string_view path, lf::Json& scratch, const lf::Json*& value) override;

private:
    void SnapshotPlay(lf::Json& out);
    void SnapshotAudio(lf::Json& out);
    // The object pools: per template name, the objects made and those waiting.
    void SnapshotPools(lf::Json& out);

    lf::Engine& engine_;
    AutoplayBot bot_;
    SnapshotPaths paths_;
};
