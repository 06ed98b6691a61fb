/*
 * Folds the song's seed and a stream name into one 64-bit state, then draws numbers from it. Unit
 * and Weighted take one Next() per call, and so does Below unless n is 0 or less, so an added or
 * dropped draw shifts what follows in that stream.
 */
#include "tools/song_gen/compose/rng.h"

namespace songgen {

namespace {

// FNV-1a of the stream's name.
uint64_t Hash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

Rng::Rng(uint64_t seed, std::string_view stream) : state_(seed ^ Hash(stream)) {
    Next();  // spreads nearby seeds apart
}

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int Rng::Below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

// Keeps the top 53 bits, what a double holds exactly, and divides by 2^53, so 1 is out of reach.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Weighted(std::initializer_list<double> weights) { return Weighted(std::vector<double>(weights)); }

int Rng::Weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    // With weights {1, 3} and Unit() at 0.5, x is 2: it passes the first weight, becomes 1 and
    // lands in the second, index 1.
    double x = Unit() * total;
    int i = 0;
    for (double w : weights) {
        if (x < w) return i;
        x -= w;
        ++i;
    }
    // Reached when rounding leaves x past the end or the weights sum to 0; an empty list gives -1.
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace songgen
