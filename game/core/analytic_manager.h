// The one door to the analytics service: named events of the run's progress ("Play Free ...",
// "Win Story ..."). Until the remote services exist the events are only recorded for the run,
// in order, so that the driver's snapshot can show them.
#pragma once
#include <string>
#include <vector>

class AnalyticManager {
public:
    static void LogEvent(const std::string& eventName);
    // The events logged so far in this run, in order.
    static const std::vector<std::string>& Logged();
};
