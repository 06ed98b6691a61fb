// The game's debug-logging facade. Release builds keep the calls but write nothing: every
// operation ignores its arguments.
#pragma once
#include <string_view>

class QfDebug {
public:
    template <class T>
    static void Log(const T& /*message*/) {}
    template <class T>
    static void Log(const T& /*message*/, std::string_view /*color*/) {}
    template <class T>
    static void LogError(const T& /*message*/) {}
    template <class T>
    static void LogWarning(const T& /*message*/) {}
};
