// Deterministic randomness for the painters: a seeded generator and value
// noise that can repeat across a chosen width, so that a background's
// texture wraps as the game scrolls it.
#pragma once
#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) { next(); }
    std::uint32_t next()
    {
        // xorshift32: tiny, fast, the same on every machine.
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // [lo, hi], both inclusive.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    std::uint32_t s_;
};

std::uint32_t hash3(int x, int y, std::uint32_t seed);
inline double hash_unit(int x, int y, std::uint32_t seed) { return (hash3(x, y, seed) >> 8) * (1.0 / 16777216.0); }

// Smooth noise in [0, 1] on a lattice of `cell` px; with period > 0 the
// lattice wraps every `period` px in x (period must be a multiple of cell).
double value_noise(double x, double y, int cell, int period, std::uint32_t seed);
// Several octaves of value_noise, halving the cell each time.
double fractal_noise(double x, double y, int cell, int octaves, int period, std::uint32_t seed);
