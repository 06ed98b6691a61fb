/*
 * Appends event names to a list kept in the current world's state, so each run has its own log;
 * without a world, logging does nothing and reading gives an empty list.
 */
#include "game/core/analytic_manager.h"

#include "engine/object/world.h"

namespace {
struct LoggedEvents {
    std::vector<std::string> names;
};
}  // namespace

void AnalyticManager::LogEvent(const std::string& eventName) {
    if (lf::World* world = lf::World::Current()) world->State<LoggedEvents>().names.push_back(eventName);
}

const std::vector<std::string>& AnalyticManager::Logged() {
    static const std::vector<std::string> none;
    lf::World* world = lf::World::Current();
    return world ? world->State<LoggedEvents>().names : none;
}
