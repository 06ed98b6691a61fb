/*
 * Turns each analytics call into a JSON object, notes it in the shared call record, appends it to
 * a file as one line and keeps it in memory for the readers. The public logging calls only build
 * the object; Add does the recording, writing and storing for them. One mutex guards the file
 * handle, the open-once flag and the entries, so the reading methods can run while other threads
 * log.
 */
#include "sdk/analytics/local_analytics.h"

#include <cerrno>
#include <cstring>

#include "engine/log/log.h"
#include "sdk/local/valid_utf8.h"

namespace sdk {

LocalAnalytics::LocalAnalytics(LocalServices& services, std::filesystem::path file)
    : services_(services), path_(std::move(file)) {}

LocalAnalytics::~LocalAnalytics() {
    if (file_) std::fclose(file_);
}

void LocalAnalytics::LogEvent(const std::string& name) {
    const std::string safe = ValidUtf8(name);
    // Only this overload passes `plain` as true, which makes EntryAt hand out the bare name; the
    // line in the file is still {"event": name}.
    Add("Analytics.LogEvent " + safe, lf::Json{{"event", safe}}, true, true);
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    const std::string safe = ValidUtf8(name);
    lf::Json params = lf::Json::object();
    params[ValidUtf8(parameterName)] = ValidUtf8(parameterValue);
    Add("Analytics.LogEvent " + safe, lf::Json{{"event", safe}, {"params", std::move(params)}}, false, true);
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    const std::string safe = ValidUtf8(name);
    lf::Json params = lf::Json::object();
    for (const AnalyticsParameter& p : parameters) {
        // Finds or creates the member, so when two parameters have the same name the later value
        // replaces the earlier one.
        lf::Json& value = params[ValidUtf8(p.name)];
        if (const auto* s = std::get_if<std::string>(&p.value)) value = ValidUtf8(*s);
        else if (const auto* i = std::get_if<int64_t>(&p.value)) value = *i;
        else value = std::get<double>(p.value);  // a NaN or infinity is written as null
    }
    Add("Analytics.LogEvent " + safe, lf::Json{{"event", safe}, {"params", std::move(params)}}, false, true);
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    const std::string safe = ValidUtf8(name);
    Add("Analytics.SetUserProperty " + safe, lf::Json{{"userProperty", safe}, {"value", ValidUtf8(property)}}, false, false);
}

void LocalAnalytics::Add(std::string call, lf::Json line, bool plain, bool event) {
    // The call record has its own lock and is filled before this one is taken, so when two threads
    // log at once its order may differ from that of the entries. The file and the entries agree,
    // as both are filled under the same lock.
    services_.calls.Add(std::move(call));
    std::string text = lf::JsonDump(line) + "\n";
    std::lock_guard<std::mutex> lock(mutex_);
    if (!fileTried_ && !path_.empty()) {
        // Set before the open, so that a failed open is neither retried nor logged again by each
        // later call.
        fileTried_ = true;
        // Append mode keeps the lines of earlier runs.
        file_ = std::fopen(path_.c_str(), "ae");
        if (!file_) {
            lf::Log::Warning("Analytics: cannot open " + path_.string() + " (" + std::strerror(errno) +
                             "); events are kept for this run only");
        }
    }
    if (file_) {
        // A line at a time, so that a game killed at any moment keeps what it logged.
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
            lf::Log::Warning("Analytics: cannot write to " + path_.string() + " (" + std::strerror(errno) +
                             "); events are kept for this run only");
            // With the handle gone and fileTried_ still true, later calls skip the file; this
            // entry and the later ones are still stored below.
            std::fclose(file_);
            file_ = nullptr;
        }
    }
    entries_.push_back({std::move(line), plain, event, std::this_thread::get_id()});
}

size_t LocalAnalytics::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void LocalAnalytics::EntryAt(size_t index, lf::Json& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Throws std::out_of_range when `index` is not below Count().
    const Entry& e = entries_.at(index);
    if (!e.plain) {
        out = e.line;
        return;
    }
    // A plain entry was built by the LogEvent without parameters, so its "event" member is there
    // and is a string.
    const std::string& name = e.line["event"].get_ref<const std::string&>();
    if (out.is_string()) out.get_ref<std::string&>().assign(name);
    else out = name;
}

lf::Json LocalAnalytics::Entries() const {
    lf::Json list = lf::Json::array();
    // Count and EntryAt each take the mutex, which is not recursive, so it must not be held here.
    // Entries are only appended, so an index below `n` stays valid while others log; what they add
    // meanwhile is left out.
    const size_t n = Count();
    for (size_t i = 0; i < n; ++i) EntryAt(i, list.emplace_back());
    return list;
}

std::vector<std::string> LocalAnalytics::EventNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    // The line of a user property has no "event" member, so the flag must be checked before the
    // lookup. EventThreads filters in the same way, so position i means the same event in both
    // lists.
    for (const Entry& e : entries_)
        if (e.event) names.push_back(e.line["event"].get<std::string>());
    return names;
}

std::vector<std::thread::id> LocalAnalytics::EventThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::thread::id> threads;
    for (const Entry& e : entries_)
        if (e.event) threads.push_back(e.thread);
    return threads;
}

}  // namespace sdk
