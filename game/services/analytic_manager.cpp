/*
 * Passes events and user properties to the analytics service, or drops them when there is none to
 * take them. Most calls find the service through Sink, which asks the registered game-services
 * object's gate afresh each time, so nothing here has to be set up or kept. LogRunEvent builds its
 * name from the current play context, which must therefore still describe the run being reported.
 */
#include "game/services/analytic_manager.h"

#include "engine/object/world.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/services/analytics_gate.h"
#include "game/services/game_services.h"

namespace {
// The analytics service while the run's services are up; null otherwise (and off the main thread).
sdk::Analytics* Sink() {
    const AnalyticsGate* gate = GameServices::Gate();
    return gate ? gate->Sink() : nullptr;
}
}  // namespace

void AnalyticManager::LogEvent(const std::string& eventName) {
    if (sdk::Analytics* sink = Sink()) sink->LogEvent(eventName);
}

void AnalyticManager::LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue) {
    if (sdk::Analytics* sink = Sink()) sink->LogEvent(eventName, paramName, paramValue);
}

void AnalyticManager::LogEvent(const std::string& eventName, const std::vector<sdk::AnalyticsParameter>& parameters) {
    if (sdk::Analytics* sink = Sink()) sink->LogEvent(eventName, parameters);
}

void AnalyticManager::SetFirebaseUserProperties(const std::string& name, const std::string& property) {
    if (sdk::Analytics* sink = Sink()) sink->SetUserProperty(name, property);
}

// Bypasses Sink and with it the registered object, so a caller that holds the gate needs no
// game-services object to exist.
void AnalyticManager::LogEvent(const AnalyticsGate& gate, const std::string& eventName) {
    if (sdk::Analytics* sink = gate.Sink()) sink->LogEvent(eventName);
}

std::string AnalyticManager::RunEventName(const std::string& verb) {
    const Context& context = Context::Current();
    const SongsManager* songs = GameManager::Catalogue();
    // An empty name is the sign for "no such run", which LogRunEvent checks before sending.
    if (!songs || context.selectedSong < 0) return {};
    const size_t index = static_cast<size_t>(context.selectedSong);
    std::string name;
    // The same index means a song in Free play and a chapter in Story, so each branch checks it
    // against its own list.
    if (context.isFreePlay) {
        if (index >= songs->songAudio.size()) return {};
        name = verb + " Free " + songs->songAudio[index].song;
    } else {
        if (index >= songs->storyData.size()) return {};
        name = verb + " Story " + songs->storyData[index].name;
    }
    return name + " difficult " + std::string(lf::EnumName(context.selectedDiff));
}

void AnalyticManager::LogRunEvent(const std::string& verb) {
    const std::string name = RunEventName(verb);
    if (!name.empty()) LogEvent(name);
}
