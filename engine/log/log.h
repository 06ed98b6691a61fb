// The console log: info, warning and error lines, safe to write from any thread.
// Lines are kept (for the driver's snapshot) and echoed to standard error; tests
// capture them with LogCapture.
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    // The line as the snapshot and the terminal show it: warnings and errors carry a prefix.
    std::string Formatted() const;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Every line written so far (up to kMaxKept, oldest dropped first), in order.
    static std::vector<LogLine> Lines();
    static void Clear();
    // Whether lines are echoed to standard error (on by default).
    static void SetEcho(bool echo);

    static constexpr size_t kMaxKept = 10000;
};

// Collects the lines written while it lives; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text, LogLevel level) const;
    bool ContainsText(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    std::string Dump() const;

private:
    friend class Log;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    bool previousEcho_ = true;
};

}  // namespace lf
