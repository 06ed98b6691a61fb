#include "bench/burst_onsets.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace bench {

namespace {
using Complex = std::complex<double>;

constexpr int kShort = 24;   // samples: 1 ms at 48 kHz, whole periods of the sum, difference and images
constexpr int kLong = 480;   // 10 ms
constexpr long kSteady = 4800;  // the phases' window: 100 ms
constexpr long kSearch = 32;    // samples either side of a rough onset

// The rough onset of the burst at `w` (radians a sample): the demodulated, twice-averaged
// magnitude reaches half its largest value when half the averages' span holds the burst.
double RoughOnset(const std::vector<float>& x, double w, long from) {
    const long n = static_cast<long>(x.size());
    std::vector<Complex> shortAvg(static_cast<size_t>(n - from));
    std::vector<double> magnitude(static_cast<size_t>(n - from));
    Complex s1 = 0, s2 = 0;
    for (long i = from; i < n; ++i) {
        const size_t k = static_cast<size_t>(i - from);
        auto demod = [&](long j) { return static_cast<double>(x[static_cast<size_t>(j)]) * std::polar(1.0, -w * static_cast<double>(j)); };
        s1 += demod(i);
        if (i - kShort >= from) s1 -= demod(i - kShort);
        shortAvg[k] = s1 / static_cast<double>(kShort);
        s2 += shortAvg[k];
        if (k >= static_cast<size_t>(kLong)) s2 -= shortAvg[k - kLong];
        magnitude[k] = std::abs(s2);
    }
    const double largest = *std::max_element(magnitude.begin(), magnitude.end());
    if (largest <= 0) return -1;
    for (size_t i = 1; i < magnitude.size(); ++i) {
        if (magnitude[i] < largest / 2) continue;
        const double crossing = static_cast<double>(i - 1) + (largest / 2 - magnitude[i - 1]) / (magnitude[i] - magnitude[i - 1]);
        return static_cast<double>(from) + crossing - (kShort + kLong) / 2.0 + 1;
    }
    return -1;
}

// A burst's level and where it begins within its period, from its phase over [at, at + kSteady).
struct Phase {
    double level = 0, start = 0, period = 0;
};
Phase SteadyPhase(const std::vector<float>& x, double w, long at) {
    Complex sum = 0;
    for (long j = at; j < at + kSteady; ++j) sum += static_cast<double>(x[static_cast<size_t>(j)]) * std::polar(1.0, -w * static_cast<double>(j));
    sum *= 2.0 / static_cast<double>(kSteady);
    // level × sin(w (j − s)) has the phasor level × e^{−i (w s + π/2)}.
    Phase p;
    p.level = std::abs(sum);
    p.period = 2 * std::numbers::pi / w;
    p.start = std::fmod(-(std::arg(sum) + std::numbers::pi / 2) / w, p.period);
    if (p.start < 0) p.start += p.period;
    return p;
}

double Burst(const Phase& p, double w, double start, long j) {
    return static_cast<double>(j) >= start ? p.level * std::sin(w * (static_cast<double>(j) - start)) : 0.0;
}
}  // namespace

BurstOnsets BurstOnsets::Find(const std::vector<float>& x, int rate, double hzA, double hzB, long from) {
    BurstOnsets found;
    from = std::max(0L, from);
    const long n = static_cast<long>(x.size());
    if (n - from < kLong + kShort + kSteady + 2 * kSearch) return found;
    const double wa = 2 * std::numbers::pi * hzA / rate, wb = 2 * std::numbers::pi * hzB / rate;
    const double roughA = RoughOnset(x, wa, from), roughB = RoughOnset(x, wb, from);
    if (roughA < 0 || roughB < 0) return found;
    const long steadyAt = static_cast<long>(std::max(roughA, roughB)) + kLong + kShort + kSearch;
    if (steadyAt + kSteady > n) return found;
    const Phase pa = SteadyPhase(x, wa, steadyAt), pb = SteadyPhase(x, wb, steadyAt);
    if (pa.level < 0.01 || pb.level < 0.01) return found;

    // Each burst's candidate starts near its rough onset, a period apart; the pair that leaves
    // the least unexplained from before the earlier to after the later.
    auto candidates = [](const Phase& p, double rough) {
        std::vector<double> at;
        for (double s = p.start + std::floor((rough - kSearch - p.start) / p.period) * p.period; s <= rough + kSearch; s += p.period)
            if (s >= rough - kSearch) at.push_back(s);
        return at;
    };
    const long first = std::max(from, static_cast<long>(std::min(roughA, roughB)) - 2 * kSearch);
    const long last = std::min(n, static_cast<long>(std::max(roughA, roughB)) + 4 * kSearch);
    double best = 1e300;
    for (double sa : candidates(pa, roughA))
        for (double sb : candidates(pb, roughB)) {
            double residual = 0;
            for (long j = first; j < last; ++j) {
                const double r = x[static_cast<size_t>(j)] - Burst(pa, wa, sa, j) - Burst(pb, wb, sb, j);
                residual += r * r;
            }
            if (residual < best) {
                best = residual;
                found.a = sa;
                found.b = sb;
            }
        }
    return found;
}

}  // namespace bench
