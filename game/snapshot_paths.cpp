/*
 * Answers one dotted path at a time: ValueAt picks a branch by the part before the first dot and
 * hands the remainder on as a key, a list index or a nested path. Most values are written into the
 * caller's scratch, while the stored record is answered with a pointer into data_. Absent says
 * that the branch has no such value; Unanswered leaves the path to the whole snapshot. The key
 * functions write one value and return false for a key they cannot serve, which ValueAt turns into
 * Absent.
 */
#include "game/snapshot_paths.h"

#include <charconv>

#include "engine/app/engine.h"
#include "engine/app/snapshot_query.h"
#include "engine/audio/play_clock.h"
#include "engine/io/json_reader.h"
#include "engine/object/world.h"
#include "game/audio/audio_assistant.h"
#include "game/core/analytic_manager.h"
#include "game/core/context.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/play_screen.h"
#include "game/ui/gui_manager.h"
#include "game/ui/panel_inspector.h"
#include "game/ui/widget_keys.h"

namespace {

using lf::PathAnswer;

// A string into `out`, in the room it already has.
void SetString(lf::Json& out, std::string_view text) {
    if (out.is_string()) out.get_ref<std::string&>().assign(text.data(), text.size());
    else out = std::string(text);
}

// The entry of a list of `count` that `index` ("2", "-1") names; false when it names none.
bool Entry(std::string_view index, size_t count, size_t& at) {
    long i = 0;
    auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), i);
    // The whole text has to be the number: "2x" stops before the 'x' and is refused, as is a
    // number too large for a long.
    if (ec != std::errc() || end != index.data() + index.size()) return false;
    // A negative index counts from the end: with 5 entries "-1" becomes 4 and "-5" becomes 0,
    // while "-6" stays at -1 and is refused on the next line. An empty list refuses every index.
    if (i < 0) i += static_cast<long>(count);
    if (i < 0 || static_cast<size_t>(i) >= count) return false;
    at = static_cast<size_t>(i);
    return true;
}

// A list of names (a panel list, the events, the shots) at `rest`: the whole list ("") or one
// entry ("-1"), as the snapshot lists them; `name(i, out)` writes entry i.
template <class Name>
PathAnswer ListAt(std::string_view rest, size_t count, lf::Json& scratch, const lf::Json*& value, Name name) {
    if (rest.empty()) {
        // An array left in scratch by an earlier call is kept and resized, so SetString can refill
        // its strings in place.
        if (!scratch.is_array()) scratch = lf::Json::array();
        auto& list = scratch.get_ref<lf::Json::array_t&>();
        list.resize(count);
        for (size_t i = 0; i < count; ++i) name(i, list[i]);
        value = &scratch;
        return PathAnswer::Found;
    }
    size_t at = 0;
    // A path that goes below an entry is not a list index; the whole snapshot has to decide what
    // it means.
    if (rest.find('.') != std::string_view::npos) return PathAnswer::Unanswered;
    if (!Entry(rest, count, at)) return PathAnswer::Absent;
    name(at, scratch);
    value = &scratch;
    return PathAnswer::Found;
}

// The panels of a list that are there (the snapshot leaves out the gone ones).
template <class List>
PathAnswer PanelsAt(const List& panels, std::string_view rest, lf::Json& scratch, const lf::Json*& value) {
    // The count and the lambda skip gone panels alike, so entry i is the i-th panel still there
    // and the index never points at a gap.
    size_t count = 0;
    for (const auto& p : panels) count += p ? 1 : 0;
    return ListAt(rest, count, scratch, value, [&panels](size_t i, lf::Json& out) {
        for (const auto& p : panels) {
            // Here i is a copy that counts down over the panels still there: for i = 1 the first
            // one lowers it to 0 and the second one matches. The test of p must stay first, or a
            // gone panel would use up a count.
            if (p && i-- == 0) return SetString(out, WidgetKeys::PanelName(*p));
        }
    });
}

// Whether play is paused (the pause menu), as the run's play clock says.
bool PlayPaused() {
    lf::World* world = lf::World::Current();
    // No world or no play clock reads as not paused.
    const lf::PlayClock* play = world ? world->Get<lf::PlayClock>() : nullptr;
    return play && play->Paused();
}

}  // namespace

// The first group of keys needs the play screen and the second the controller, and each is looked
// for on its own, so "score" can be answered while "enable" cannot. A key whose owner is missing
// falls through to false, just like an unknown key.
bool SnapshotPaths::Play(std::string_view key, lf::Json& out) {
    const PlayScreen* screen = PlayScreen::Instance();
    GameplayController* controller = GameplayController::Current();
    if (screen) {
        if (key == "score") return (out = screen->score), true;
        if (key == "heart") return (out = screen->heart), true;
        if (key == "move") return (out = screen->move), true;
        if (key == "maxMove") return (out = screen->maxMove), true;
        if (key == "perfect") return (out = screen->perfect), true;
        if (key == "good") return (out = screen->good), true;
        if (key == "miss") return (out = screen->miss), true;
        if (key == "isLose") return (out = screen->isLose), true;
        if (key == "isUseEnemy2") return (out = screen->isUseEnemy2), true;
    }
    if (controller) {
        if (key == "notesInFlight") return (out = controller->NotesInFlight()), true;
        if (key == "enable") return (out = controller->enable), true;
        if (key == "chartTime") return (out = lf::FloatForJson(controller->time)), true;
        if (key == "indexSong") return (out = controller->indexSong), true;
        if (key == "paused") return (out = PlayPaused()), true;
    }
    return false;
}

bool SnapshotPaths::Context(std::string_view key, lf::Json& out) {
    const ::Context& context = ::Context::Current();
    if (key == "isPlaying") return (out = static_cast<bool>(context.isPlaying)), true;
    if (key == "isFreePlay") return (out = context.isFreePlay), true;
    if (key == "isTry") return (out = context.isTry), true;
    if (key == "selectedSong") return (out = context.selectedSong), true;
    if (key == "selectedDiff") return SetString(out, lf::EnumName(context.selectedDiff)), true;
    return false;
}

// True says that the name is known, not that `source` is non-null; Source is written to take a
// null one. On false `source` is left as it was.
bool SnapshotPaths::SourceNamed(std::string_view name, const lf::AudioSource*& source) {
    AudioAssistant* assistant = AudioAssistant::instance();
    if (!assistant) return false;
    if (name == "bgMusic") source = assistant->bgMusic();
    else if (name == "songMusic") source = assistant->songMusic();
    else if (name == "voiceMusic") source = assistant->voiceMusic();
    else return false;
    return true;
}

// A null source still has all three values: a null clip, the stopped state and time 0.0. False
// therefore means that the key is unknown, never that the source is missing.
bool SnapshotPaths::Source(const lf::AudioSource* s, std::string_view key, lf::Json& out) {
    if (key == "clip") {
        const lf::AudioClip* clip = s ? s->Clip() : nullptr;
        if (clip) SetString(out, clip->name);
        else out = nullptr;
        return true;
    }
    if (key == "state") {
        const lf::VoiceState state = s ? s->State() : lf::VoiceState::Stopped;
        // A source that never played reads as stopped.
        SetString(out, lf::VoiceStateName(state == lf::VoiceState::Initial ? lf::VoiceState::Stopped : state));
        return true;
    }
    if (key == "time") return (out = s ? s->Time() : 0.0), true;
    return false;
}

PathAnswer SnapshotPaths::Data(std::string_view rest, const lf::Json*& value) {
    // The record as stored, parsed again only when its text has changed; without a stored text
    // (or one the snapshot cannot read) the whole snapshot answers.
    const std::string* text = engine_.Prefs().FindString("GameData");
    if (!text) return PathAnswer::Unanswered;
    if (!dataParsed_ || *text != dataText_) {
        std::string error;
        // This copy is what the next call compares the stored text with, so it must change
        // together with data_.
        dataText_.assign(*text);
        dataParsed_ = lf::JsonReader::Parse(dataText_, data_, error);
        // While dataParsed_ is false the comparison above is skipped, so the next call tries to
        // parse again even if the text is the same.
        if (!dataParsed_) {
            dataText_.clear();
            return PathAnswer::Unanswered;
        }
    }
    if (rest.empty()) {
        // This points into data_ and not into scratch, so it holds only until a changed text is
        // parsed over it.
        value = &data_;
        return PathAnswer::Found;
    }
    std::string error;
    value = lf::SnapshotQuery::LookUp(data_, rest, error);
    // A failed look-up is plain absence here; its error text is dropped.
    return value ? PathAnswer::Found : PathAnswer::Absent;
}

GUIManager* SnapshotPaths::Gui() {
    // The kept manager serves as long as it exists and is active in the hierarchy. Otherwise the
    // world is searched again, and with no manager to find that search is repeated on each call.
    if (!gui_ || !gui_->Object().ActiveInHierarchy()) gui_ = engine_.GetWorld().FindObjectOfType<GUIManager>();
    return gui_.Get();
}

PathAnswer SnapshotPaths::ValueAt(std::string_view path, lf::Json& scratch, const lf::Json*& value) {
    const size_t dot = path.find('.');
    // "popups.-1" splits into the head "popups" and the rest "-1". Without a dot the whole path is
    // the head and the rest is empty, which the list branches take as a request for the whole
    // list.
    const std::string_view head = path.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    const bool leaf = !rest.empty() && rest.find('.') == std::string_view::npos;  // one part after the head
    auto found = [&] {
        value = &scratch;
        return PathAnswer::Found;
    };
    // The manager is fetched just for the heads that read it, so the other paths never cause a
    // search of the world.
    GUIManager* gui = head == "screens" || head == "popups" || head == "active" || head == "texts" || head == "buttons"
                          ? Gui()
                          : nullptr;
    if (head == "screens" || head == "popups" || head == "active") {
        if (!gui) return PathAnswer::Unanswered;
        if (head == "screens") return PanelsAt(gui->ScreenStack, rest, scratch, value);
        if (head == "popups") return PanelsAt(gui->showingPopups, rest, scratch, value);
        size_t count = 0;
        // The same filter, there and active, is used for this count and for the entries below, and
        // the lambda again counts i down over the matching panels. Changing one filter without the
        // other would leave entries unwritten or make the last panels unreachable.
        for (const auto& p : gui->PanelsInOrder()) count += p && p->Object().ActiveInHierarchy() ? 1 : 0;
        return ListAt(rest, count, scratch, value, [gui](size_t i, lf::Json& out) {
            for (const auto& p : gui->PanelsInOrder()) {
                if (p && p->Object().ActiveInHierarchy() && i-- == 0) return SetString(out, WidgetKeys::PanelName(*p));
            }
        });
    }
    if (head == "texts" || head == "buttons") {
        if (!gui) return PathAnswer::Unanswered;
        if (!leaf) return PathAnswer::Unanswered;  // the whole list, or a key with a dot in it
        if (head == "texts") {
            // The index gives the widget for its key, and the text is read from it on each call,
            // so a changed label is seen even when the keys have not changed.
            lf::TextGraphic* text = widgets_.Text(*gui, rest);
            if (!text) return PathAnswer::Absent;
            SetString(scratch, text->ShownText());
            return found();
        }
        lf::Button* button = widgets_.Button(*gui, rest);
        if (!button) return PathAnswer::Absent;
        scratch = PanelInspector::Reacts(*button);
        return found();
    }
    if (head == "context") {
        if (!leaf) return PathAnswer::Unanswered;
        return Context(rest, scratch) ? found() : PathAnswer::Absent;
    }
    if (head == "play") {
        if (!leaf) return PathAnswer::Unanswered;
        return Play(rest, scratch) ? found() : PathAnswer::Absent;
    }
    if (head == "data") return Data(rest, value);
    if (head == "audio") {
        // Without the assistant each audio path is Absent, "audio.shots" included, although the
        // list of shots is reached without an instance.
        if (!AudioAssistant::instance()) return PathAnswer::Absent;
        const size_t dot2 = rest.find('.');
        const std::string_view name = rest.substr(0, dot2);
        const std::string_view field = dot2 == std::string_view::npos ? std::string_view{} : rest.substr(dot2 + 1);
        if (name == "shots") {
            const auto& shots = AudioAssistant::ShotsPlayed();
            return ListAt(field, shots.size(), scratch, value,
                          [&shots](size_t i, lf::Json& out) { SetString(out, lf::EnumName(shots[i])); });
        }
        const lf::AudioSource* source = nullptr;
        // Just the form "name.field" is answered, such as "bgMusic.time". A bare source name, a
        // deeper path or an unknown name is left to the whole snapshot, while an unknown field of
        // a known source is Absent.
        if (field.empty() || field.find('.') != std::string_view::npos || !SourceNamed(name, source))
            return PathAnswer::Unanswered;
        return Source(source, field, scratch) ? found() : PathAnswer::Absent;
    }
    if (head == "events") {
        const auto& events = AnalyticManager::Logged();
        return ListAt(rest, events.size(), scratch, value, [&events](size_t i, lf::Json& out) { SetString(out, events[i]); });
    }
    // An unlisted head is no proof of absence, so the whole snapshot is left to decide.
    return PathAnswer::Unanswered;
}
