// What the headless driver asks of the game: its part of the snapshot, whether start-up
// has finished, and the actions that need the game's own knowledge (buttons, the catcher
// line, the autoplay bot).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_codec.h"
#include "engine/math/vec.h"
#include "engine/object/ref.h"
#include "engine/ui/button.h"

namespace lf {

// Where the driver presses a button. A button in a list, outside the visible part of it, is
// first brought into view by a drag of the list (the driver runs it through the real pointer
// and asks again): `needsScroll`, with the drag's start and end, in screen pixels.
struct ButtonSpot {
    Vec2 screen;  // the button's centre, screen pixels
    Ref<Button> button;  // the button aimed at: the press fails unless it takes the click
    bool needsScroll = false;
    Vec2 dragFrom, dragTo;
};

// How the game answers one path of the snapshot on its own (see DriverHooks::ValueAt).
enum class PathAnswer { Found, Absent, Unanswered };

class DriverHooks {
public:
    virtual ~DriverHooks() = default;
    // Adds the game's keys to the snapshot (after frame, time and timeScale; log comes last).
    virtual void Snapshot(Json& out) = 0;
    // Start-up has run to its end: the game scene is in and the loading overlay is hidden.
    virtual bool StartupDone() = 0;
    // Where to press the button (or the drag that brings it into view first); false with the
    // reason when it is not there, not active, not interactable or covered.
    virtual bool FindButton(std::string_view path, ButtonSpot& spot, std::string& error) = 0;
    // The screen point of a world point; without a y, on the catcher's line.
    virtual Vec2 TouchPoint(float worldX, std::optional<float> worldY) = 0;
    virtual bool SetAutoplay(bool on, std::string& error) = 0;
    // Starts play of `song` at `diff` (empty: the default) as the game's own menus would; false
    // with a message naming what is not in the game.
    virtual bool StartPlay(const std::string& song, const std::string& diff, std::string& error) = 0;
    // Before every frame the driver runs (the autoplay bot's touch).
    virtual void BeforeFrame() {}
    // One value of the game's part of the snapshot, worked out without the rest of it (what an
    // until step compares every frame): `path` is a dotted path whose first part is one of the
    // game's keys. Found: `value` points at it, in `scratch` (whose room is kept from one call
    // to the next) or in the hooks' own keeping until the next call; Absent: the snapshot would
    // not have it; Unanswered: the driver looks it up in the whole snapshot.
    virtual PathAnswer ValueAt(std::string_view /*path*/, Json& /*scratch*/, const Json*& /*value*/) {
        return PathAnswer::Unanswered;
    }
};

}  // namespace lf
