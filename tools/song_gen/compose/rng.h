// The composer's random stream: SplitMix64, seeded from the song's seed and the name of what it
// decides, so that every part draws from a stream of its own (a change to the drums does not
// move a note of the melody) and the same description always gives the same song, on any
// standard library.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace songgen {

class Rng {
public:
    Rng(uint64_t seed, std::string_view stream);

    uint64_t Next();
    // A whole number from 0 to n - 1 (0 when n is 0 or less).
    int Below(int n);
    // A number in [0, 1).
    double Unit();
    bool Chance(double p) { return Unit() < p; }
    // An index into `weights`, each chosen in proportion to its weight.
    int Weighted(std::initializer_list<double> weights);
    int Weighted(const std::vector<double>& weights);
    template <class T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    uint64_t state_;
};

}  // namespace songgen
