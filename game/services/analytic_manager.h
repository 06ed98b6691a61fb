// The one door to the analytics service: named events of the run's progress ("Play Free ...",
// "Win Story ..."). Until the remote services exist the events are only recorded for the run,
// in order, so that the driver's snapshot can show them.
#pragma once
#include <string>
#include <vector>

class AnalyticManager {
public:
    static void LogEvent(const std::string& eventName);
    // The event of the run the play context names: "<verb> Free <song> difficult <D>" or
    // "<verb> Story <chapter> difficult <D>" (verb "Play", "Win", "Lose"); empty, and nothing
    // logged, when the context names no song or chapter of the catalogue.
    static std::string RunEventName(const std::string& verb);
    static void LogRunEvent(const std::string& verb);
    // The events logged so far in this run, in order.
    static const std::vector<std::string>& Logged();
};
