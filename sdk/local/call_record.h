// Every call the game made to a stand-in, in order, for tests: "Mediation.SetSdkKey", 
// "Analytics.LogEvent Login". Keys, tokens and ids are never part of a record: a stand-in
// compares them in memory and records only that the call was made. Safe from any thread.
#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class CallRecord {
public:
    void Add(std::string call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
