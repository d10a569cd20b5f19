// The course's random numbers: the additive feedback generator that the
// console's C library uses for srandom() and rand(), written out here so
// that every platform, whatever its C library, rolls the same course from
// the same seed.
#pragma once

// Restarts the sequence from seed, as srandom(seed) does.
void seed_random(unsigned seed);

// The next number of the sequence, 0 to 2^31 - 1, as rand() gives it.
int next_random();

// One generator's state, for code that wants its own sequence (the tests).
class RandomSequence {
public:
    explicit RandomSequence(unsigned seed = 1) { seed_with(seed); }

    void seed_with(unsigned seed);
    int next();

private:
    // The last 31 values of the additive sequence, a ring. The newest value
    // is the sum of the ones 3 and 31 places back.
    static constexpr int degree = 31;
    static constexpr int separation = 3;
    unsigned ring[degree] = {};
    int front = separation;
    int rear = 0;
};
