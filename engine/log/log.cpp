/*
 * Fans each log line out, under one process-wide lock, to standard error, to the live captures and
 * to a bounded history. Captures register themselves on construction and unregister on
 * destruction, and each guards its own lines with a second mutex. Write takes the shared lock
 * before a capture's lock; the capture queries take only their own, so the two cannot deadlock.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace lf {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> kept;
    std::vector<LogCapture*> captures;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works from another file's static initialiser.
    static LogState state;
    return state;
}

}  // namespace

std::string LogLine::Formatted() const {
    switch (level) {
        case LogLevel::Warning: return "Warning: " + text;
        case LogLevel::Error: return "Error: " + text;
        default: return text;
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Echoing under the lock keeps the terminal in the same order as the history.
    if (s.echo) std::fprintf(stderr, "%s\n", line.Formatted().c_str());
    for (LogCapture* c : s.captures) {
        std::lock_guard clock(c->mutex_);
        c->lines_.push_back(line);
    }
    // Moved only now, since the captures above copy from it.
    s.kept.push_back(std::move(line));
    // One line is added per call, so dropping one is enough to restore the limit.
    if (s.kept.size() > kMaxKept) s.kept.pop_front();
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.kept.begin(), s.kept.end()};
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.kept.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

LogCapture::LogCapture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    previousEcho_ = s.echo;
    // Nested captures must end in reverse order: the inner one saved false, the outer one the
    // original setting.
    s.echo = false;
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = State();
    // Write holds this lock while it uses the capture pointers, so none is in use once this one is
    // erased.
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
    s.echo = previousEcho_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex_);
    // Matches the whole text without its "Warning: " or "Error: " prefix.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogCapture::ContainsText(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& l : lines_) out += l.Formatted() + "\n";
    return out;
}

}  // namespace lf
