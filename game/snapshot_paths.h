// The game's part of the driver's snapshot, one path at a time: the same values the whole
// snapshot holds (GameDriverHooks::Snapshot builds its play, context and audio keys from the
// functions here), worked out into the caller's scratch without the rest of it. The stored
// record is parsed again only when its text changes, and a panel's widget keys only when its
// objects do (WidgetIndex), so an until step waiting on a few paths costs little per frame.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/app/driver_hooks.h"
#include "engine/json/json_codec.h"
#include "game/ui/widget_index.h"

class GUIManager;
namespace lf {
class AudioSource;
class Engine;
}

class SnapshotPaths {
public:
    explicit SnapshotPaths(lf::Engine& engine) : engine_(engine) {}

    lf::PathAnswer ValueAt(std::string_view path, lf::Json& scratch, const lf::Json*& value);

    // The keys of `play`, `context` and of each `audio` source, in the snapshot's order.
    static constexpr std::array<std::string_view, 14> kPlayKeys = {
        "score", "heart", "move", "maxMove", "perfect", "good", "miss", "isLose", "isUseEnemy2", "notesInFlight", "enable",
        "chartTime", "indexSong", "paused"};
    static constexpr std::array<std::string_view, 5> kContextKeys = {"isPlaying", "isFreePlay", "isTry", "selectedSong",
                                                                    "selectedDiff"};
    static constexpr std::array<std::string_view, 3> kSourceKeys = {"clip", "state", "time"};
    // One value of each, into `out`; false when the snapshot does not have it (no play, no such key).
    static bool Play(std::string_view key, lf::Json& out);
    static bool Context(std::string_view key, lf::Json& out);
    static bool Source(const lf::AudioSource* source, std::string_view key, lf::Json& out);
    // The audio assistant's source of that name (bgMusic, songMusic, voiceMusic); false when
    // there is no such name or no assistant.
    static bool SourceNamed(std::string_view name, const lf::AudioSource*& source);

private:
    lf::PathAnswer Data(std::string_view rest, const lf::Json*& value);
    // The panel manager the snapshot would find, kept between calls (finding it walks every
    // object); null when there is none (never creates one).
    GUIManager* Gui();

    lf::Engine& engine_;
    lf::Ref<GUIManager> gui_;
    WidgetIndex widgets_;
    std::string dataText_;  // the stored record's text that data_ was parsed from
    lf::Json data_;
    bool dataParsed_ = false;
};
