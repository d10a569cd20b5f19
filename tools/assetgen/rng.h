// Deterministic randomness for the painters: a seeded generator, the same on
// every machine, for the few things that are scattered (stars, snow motes,
// embers, the crumbling walls' loose blocks).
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
