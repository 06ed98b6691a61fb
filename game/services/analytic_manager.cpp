#include "game/core/analytic_manager.h"

#include "engine/object/world.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"

namespace {
struct LoggedEvents {
    std::vector<std::string> names;
};
}  // namespace

void AnalyticManager::LogEvent(const std::string& eventName) {
    if (lf::World* world = lf::World::Current()) world->State<LoggedEvents>().names.push_back(eventName);
}

std::string AnalyticManager::RunEventName(const std::string& verb) {
    const Context& context = Context::Current();
    const SongsManager* songs = GameManager::Catalogue();
    if (!songs || context.selectedSong < 0) return {};
    const size_t index = static_cast<size_t>(context.selectedSong);
    std::string name;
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

const std::vector<std::string>& AnalyticManager::Logged() {
    static const std::vector<std::string> none;
    lf::World* world = lf::World::Current();
    return world ? world->State<LoggedEvents>().names : none;
}
