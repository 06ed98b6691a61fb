// The one door to the analytics service: events with no, one or a list of parameters, and user
// properties, forwarded unchanged once the remote services have started (GameServices) and
// dropped without a trace before, or when there is no game-services object (or the run is
// quitting). Calls on the main thread read the registered game-services object, never look for
// one or make one; the services' own start logs "Login" through their gate from whichever thread
// completes it. The run events' names are made here too: "Play Free <song> difficult <D>".
#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/analytics.h"

class AnalyticsGate;

class AnalyticManager {
public:
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::vector<sdk::AnalyticsParameter>& parameters);
    static void SetFirebaseUserProperties(const std::string& name, const std::string& property);
    // The same through `gate`, on any thread.
    static void LogEvent(const AnalyticsGate& gate, const std::string& eventName);

    // The event of the run the play context names: "<verb> Free <song> difficult <D>" or
    // "<verb> Story <chapter> difficult <D>" (verb "Play", "Win", "Lose"); empty, and nothing
    // logged, when the context names no song or chapter of the catalogue.
    static std::string RunEventName(const std::string& verb);
    static void LogRunEvent(const std::string& verb);
};
