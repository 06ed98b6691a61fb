// The analytics service, as the game calls it: an event with no parameter, with one string
// parameter or with a list of parameters, and a user property. Safe to call from any thread; the
// service reports nothing back.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
};

}  // namespace sdk
