/*
 * Measures rendered mono samples so that the tests can compare numbers with what a score asked
 * for. Measures over a time range cut it out with Slice, which clamps to the track, so a range
 * past the end comes back short or empty. MeanPitchHz averages PitchHz over overlapping windows;
 * FormantPeaks passes its spans through Fft, pools their harmonics into one envelope and picks its
 * peaks; Onsets walks the whole track in small steps.
 */
#include "tests/tools/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace songgen::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// In place, radix 2; the size a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Bit-reversed order first: with n = 8, i = 1 pairs with j = 4 and i = 3 with j = 6. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / static_cast<double>(length));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1;
            for (size_t j = 0; j < length / 2; ++j) {
                const std::complex<double> u = a[i + j], v = a[i + j + length / 2] * w;
                a[i + j] = u + v;
                a[i + j + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

std::vector<double> Slice(const std::vector<float>& mono, int rate, double from, double to) {
    const size_t a = std::min(mono.size(), static_cast<size_t>(std::max(0.0, from) * rate));
    const size_t b = std::min(mono.size(), static_cast<size_t>(std::max(0.0, to) * rate));
    return std::vector<double>(mono.begin() + static_cast<std::ptrdiff_t>(a), mono.begin() + static_cast<std::ptrdiff_t>(std::max(a, b)));
}

}  // namespace

std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = channel < 0 ? stereo[2 * i] + stereo[2 * i + 1] : stereo[2 * i + static_cast<size_t>(channel)];
    return out;
}

double PitchHz(const std::vector<float>& mono, int rate, double from, double to, double lowHz, double highHz) {
    const std::vector<double> x = Slice(mono, rate, from, to);
    // Lags are periods in samples: 50 to 1200 Hz at 44100 Hz gives 36 to 883. The window must hold
    // twice the longest lag, or the result is 0, meaning no pitch.
    const int minLag = static_cast<int>(rate / highHz), maxLag = static_cast<int>(rate / lowHz) + 1;
    if (x.size() < static_cast<size_t>(2 * maxLag)) return 0;
    const size_t n = x.size() - static_cast<size_t>(maxLag);
    std::vector<double> r(static_cast<size_t>(maxLag) + 2, 0.0);
    double energy = 0;
    for (size_t i = 0; i < n; ++i) energy += x[i] * x[i];
    // The size test ends the loop at maxLag, where i + lag reaches the last sample; r keeps its 0
    // at maxLag + 1.
    for (int lag = minLag; lag <= maxLag + 1 && static_cast<size_t>(lag) < x.size() - n + 1; ++lag) {
        double sum = 0, e2 = 0;
        for (size_t i = 0; i < n; ++i) {
            sum += x[i] * x[i + static_cast<size_t>(lag)];
            e2 += x[i + static_cast<size_t>(lag)] * x[i + static_cast<size_t>(lag)];
        }
        // Dividing by the energy of both stretches keeps a fade from lowering the peak; the tiny
        // term turns silence into 0 rather than 0 / 0.
        r[static_cast<size_t>(lag)] = sum / std::sqrt(energy * e2 + 1e-30);
    }
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[static_cast<size_t>(lag)]);
    // The first peak that comes close to the best: the period, not a multiple of it.
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const double a = r[static_cast<size_t>(lag - 1)], b = r[static_cast<size_t>(lag)], c = r[static_cast<size_t>(lag + 1)];
        if (b >= a && b >= c && b > 0.9 * best) {
            // With a = 0.90, b = 1.00 and c = 0.96 the shift is 0.5 * -0.06 / -0.14 = 0.21, so a
            // lag of 100 at 44100 Hz reads 440.1 Hz instead of 441.
            const double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return rate / (lag + shift);
        }
    }
    return 0;
}

double MeanPitchHz(const std::vector<float>& mono, int rate, double from, double to, double lowHz, double highHz) {
    double sum = 0;
    int count = 0;
    for (double t = from; t + 0.04 <= to + 1e-9; t += 0.01) {
        const double hz = PitchHz(mono, rate, t, t + 0.04, lowHz, highHz);
        // One window without a pitch makes the whole result 0, so a gap in the note is not
        // averaged away.
        if (hz <= 0) return 0;
        sum += std::log(hz);
        ++count;
    }
    return count > 0 ? std::exp(sum / count) : 0;
}

std::vector<double> FormantPeaks(const std::vector<float>& mono, int rate, const std::vector<Span>& spans) {
    const size_t size = 8192;
    const double binHz = static_cast<double>(rate) / size;
    struct Harmonic {
        double hz, db;
    };
    std::vector<Harmonic> harmonics;
    for (const Span& span : spans) {
        std::vector<double> x = Slice(mono, rate, span.from, span.to);
        // Shorter spans are zero-padded to 8192 samples and longer ones skipped: at 11025 Hz the
        // limit is about 0.74 s. A single sample would make the window below divide by zero.
        if (x.size() < 2 || x.size() > size) continue;
        std::vector<std::complex<double>> bins(size);
        for (size_t i = 0; i < x.size(); ++i)
            bins[i] = x[i] * (0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(x.size() - 1)));
        Fft(bins);
        // Harmonics may run to 5200 Hz, past the grid's end at 5000, so the smoothing there has
        // neighbours on both sides. The strongest bin within 3% stands for each, which allows for
        // slight detuning.
        for (double h = span.hz; h < std::min(5200.0, rate / 2.0 - 100); h += span.hz) {
            double best = 0;
            const size_t from = static_cast<size_t>(h * 0.97 / binHz), to = static_cast<size_t>(h * 1.03 / binHz) + 1;
            for (size_t k = from; k <= to && k < size / 2; ++k) best = std::max(best, std::norm(bins[k]));
            harmonics.push_back({h, 10 * std::log10(best + 1e-30)});
        }
    }
    std::vector<double> grid, envelope;
    for (double f = 100; f <= 5000; f += 5) {
        double sum = 0, weights = 0;
        for (const Harmonic& h : harmonics) {
            const double d = (h.hz - f) / 15;
            if (std::fabs(d) > 4) continue;
            const double w = std::exp(-0.5 * d * d);
            sum += w * h.db;
            weights += w;
        }
        grid.push_back(f);
        // -300 dB is also what a harmonic of no power gets, so a gap between harmonics reads as a
        // deep dip.
        envelope.push_back(weights > 0 ? sum / weights : -300);
    }
    // The glottal source's own hump lies among the fundamentals: the formants are above them.
    double lowest = 150;
    for (const Span& span : spans) lowest = std::max(lowest, 1.2 * span.hz);
    std::vector<double> peaks;
    for (size_t k = 1; k + 1 < envelope.size(); ++k) {
        if (grid[k] < lowest || !(envelope[k] > envelope[k - 1] && envelope[k] >= envelope[k + 1])) continue;
        // How far the peak stands above the lowest point before a higher one on each side.
        double left = envelope[k], right = envelope[k];
        for (size_t j = k; j-- > 0 && envelope[j] <= envelope[k];) left = std::min(left, envelope[j]);
        for (size_t j = k + 1; j < envelope.size() && envelope[j] <= envelope[k]; ++j) right = std::min(right, envelope[j]);
        // The higher of the two dips decides: a 40 dB peak between dips of 30 and 38 stands out by
        // only 2 and is dropped.
        if (envelope[k] - std::max(left, right) >= 3) peaks.push_back(grid[k]);
    }
    return peaks;
}

std::vector<double> Onsets(const std::vector<float>& mono, int rate, double riseDb) {
    // 220 samples at 44100 Hz. The rate must be at least 200, since a hop of 0 would never advance
    // the loop.
    const size_t hop = static_cast<size_t>(rate / 200);
    std::vector<double> db;
    for (size_t at = 0; at + hop <= mono.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + hop; ++i) sum += static_cast<double>(mono[i]) * mono[i];
        db.push_back(10 * std::log10(sum / static_cast<double>(hop) + 1e-20));
    }
    const double loudest = db.empty() ? 0 : *std::max_element(db.begin(), db.end());
    std::vector<double> onsets;
    const size_t back = 8;  // 40 ms
    for (size_t i = 1; i < db.size(); ++i) {
        if (db[i] < loudest - 20) continue;
        double low = db[i];
        for (size_t j = i >= back ? i - back : 0; j < i; ++j) low = std::min(low, db[j]);
        if (db[i] - low < riseDb) continue;
        // The onset is where the rise began: the first step above that minimum by 3 dB.
        size_t start = i >= back ? i - back : 0;
        size_t lowAt = start;
        // Equal minima resolve to the latest one, so after digital silence, a flat -200 dB, the
        // rise is timed from the silence's end.
        for (size_t j = start; j < i; ++j)
            if (db[j] <= db[lowAt]) lowAt = j;
        size_t first = lowAt;
        while (first < i && db[first] < db[lowAt] + 3) ++first;
        const double t = static_cast<double>(first) * static_cast<double>(hop) / rate;
        // Later steps of the same rise also pass the tests above; the 60 ms gap from the last kept
        // onset drops them.
        if (onsets.empty() || t - onsets.back() > 0.06) onsets.push_back(t);
    }
    return onsets;
}

double Rms(const std::vector<float>& mono, int rate, double from, double to) {
    const std::vector<double> x = Slice(mono, rate, from, to);
    double sum = 0;
    for (double v : x) sum += v * v;
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

}  // namespace songgen::test
