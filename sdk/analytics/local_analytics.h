// The analytics service kept on the device: each call becomes one JSON line appended to a file
// (`analytics.jsonl` in the data folder), and an entry in memory that the driver's snapshot shows
// as its `events`. An event without parameters is its name; one with parameters
// {"event": name, "params": {...}}; a user property {"userProperty": name, "value": v}. Text that
// is not valid UTF-8 is written with U+FFFD in its place; nothing throws. A file that cannot be
// opened is logged once, and the calls are then kept in memory only. Safe from any thread.
#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/json_codec.h"
#include "sdk/analytics/analytics.h"
#include "sdk/local/local_services.h"

namespace sdk {

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // `file` empty: nothing is written, the calls are kept in memory only.
    LocalAnalytics(LocalServices& services, std::filesystem::path file);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;

    // The calls so far, in order, as the snapshot shows them.
    size_t Count() const;
    // Entry `index` (< Count()) into `out`, in the room it already has when it is a name.
    void EntryAt(size_t index, lf::Json& out) const;
    lf::Json Entries() const;
    // The names of the events logged so far (user properties left out), and the thread each
    // was logged from, in order.
    std::vector<std::string> EventNames() const;
    std::vector<std::thread::id> EventThreads() const;

private:
    struct Entry {
        lf::Json line;    // as written to the file
        bool plain;       // an event without parameters: the snapshot shows its name alone
        bool event;
        std::thread::id thread;
    };
    void Add(std::string call, lf::Json line, bool plain, bool event);

    LocalServices& services_;
    std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool fileTried_ = false;
    std::vector<Entry> entries_;
};

}  // namespace sdk
