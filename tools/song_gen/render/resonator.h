// The voice's filters. Resonator: a two-pole formant resonator with unity gain at 0 Hz, so that
// a cascade of them shapes a spectrum as a vocal tract does (Klatt's formant synthesiser).
// BandPass: a resonator peaking at 0 dB, for the noise of consonants.
#pragma once
#include <cmath>

namespace songgen {

class Resonator {
public:
    void Set(double hz, double bandwidth, double rate) {
        const double pi = 3.14159265358979323846;
        const double r = std::exp(-pi * bandwidth / rate);
        c_ = -r * r;
        b_ = 2 * r * std::cos(2 * pi * hz / rate);
        a_ = 1 - b_ - c_;
    }
    double Process(double x) {
        const double y = a_ * x + b_ * y1_ + c_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

class BandPass {
public:
    void Set(double hz, double q, double rate) {
        const double pi = 3.14159265358979323846;
        const double w = 2 * pi * hz / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace songgen
