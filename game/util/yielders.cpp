/*
 * Hands out shared wait objects, so that equal waits are built once. Get rounds the seconds to
 * hundredths through Key and looks the result up in one static map, adding a wait made from the
 * rounded time when it finds none.
 */
#include "game/util/yielders.h"

#include <cmath>

std::unordered_map<float, lf::WaitFor>& Yielders::TimeInterval() {
    static std::unordered_map<float, lf::WaitFor> _timeInterval = [] {
        std::unordered_map<float, lf::WaitFor> map;
        map.reserve(32);
        return map;
    }();
    return _timeInterval;
}

const lf::WaitFor& Yielders::EndOffFrame() {
    static const lf::WaitFor endOfFrame = lf::WaitEndOfFrame();
    return endOfFrame;
}

float Yielders::Key(float seconds) {
    double scaled = static_cast<double>(seconds) * 100.0;
    if (!std::isfinite(scaled)) return std::isnan(scaled) ? 0.0f : seconds;  // NaN would never match itself
    double rounded = std::floor(scaled);
    double fraction = scaled - rounded;
    // Exact halves go to the even hundredth: 0.125 becomes 0.12, while 0.375 becomes 0.38.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    return static_cast<float>(rounded / 100.0);
}

const lf::WaitFor& Yielders::Get(float seconds) {
    float key = Key(seconds);
    auto& cache = TimeInterval();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, lf::WaitGame(static_cast<double>(key))).first;
    // This reference survives later insertions, since an unordered_map does not move its elements
    // when it rehashes.
    return it->second;
}

size_t Yielders::CachedCount() { return TimeInterval().size(); }
