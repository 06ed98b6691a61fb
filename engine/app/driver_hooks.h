// What the headless driver asks of the game: its part of the snapshot, whether start-up
// has finished, and the actions that need the game's own knowledge (buttons, the catcher
// line, the autoplay bot).
#pragma once
#include <string>
#include <string_view>

#include "engine/json/json_codec.h"
#include "engine/math/vec.h"

namespace lf {

class DriverHooks {
public:
    virtual ~DriverHooks() = default;
    // Adds the game's keys to the snapshot (after frame, time and timeScale; log comes last).
    virtual void Snapshot(Json& out) = 0;
    // Start-up has run to its end: the game scene is in and the loading overlay is hidden.
    virtual bool StartupDone() = 0;
    // The button's centre on the screen, in screen pixels; false with the reason when it is not
    // there, not active, not interactable or covered.
    virtual bool FindButton(std::string_view path, Vec2& screen, std::string& error) = 0;
    // The screen point of world x on the catcher's line.
    virtual Vec2 TouchPoint(float worldX) = 0;
    virtual bool SetAutoplay(bool on, std::string& error) = 0;
    // Starts play of `song` at `diff` (empty: the default) as the game's own menus would; false
    // with a message naming what is not in the game.
    virtual bool StartPlay(const std::string& song, const std::string& diff, std::string& error) = 0;
    // Before every frame the driver runs (the autoplay bot's touch).
    virtual void BeforeFrame() {}
};

}  // namespace lf
