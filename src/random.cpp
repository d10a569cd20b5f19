#include "random.h"

#include <cstdint>

namespace {

// Park and Miller's minimal standard generator, x' = 16807 x mod (2^31 - 1),
// by Schrage's method so that no product leaves 32 bits. The value is the
// seed taken as a signed 32-bit number, so a seed of 2^31 or more starts it
// from a negative value; the sum below brings it back into range all the
// same, and the C library does exactly this.
int32_t minimal_standard_next(int32_t x)
{
    const int32_t quotient = 127773; // (2^31 - 1) / 16807
    const int32_t remainder = 2836;  // (2^31 - 1) % 16807
    const int32_t hi = x / quotient;
    const int32_t lo = x % quotient;
    int32_t next = 16807 * lo - remainder * hi;
    if (next < 0)
        next += 2147483647;
    return next;
}

RandomSequence course_sequence;

} // namespace

void RandomSequence::seed_with(unsigned seed)
{
    // A zero seed would fill the ring with zeros; it counts as 1.
    if (seed == 0)
        seed = 1;
    int32_t x = static_cast<int32_t>(seed);
    ring[0] = seed;
    for (int i = 1; i < degree; ++i) {
        x = minimal_standard_next(x);
        ring[i] = static_cast<uint32_t>(x);
    }
    front = separation;
    rear = 0;
    // The first values still show the simple generator's pattern: they are
    // drawn and thrown away, ten for each place of the ring.
    for (int i = 0; i < 10 * degree; ++i)
        next();
}

int RandomSequence::next()
{
    // Unsigned sums wrap modulo 2^32; the lowest bit, the weakest, is dropped.
    ring[front] += ring[rear];
    const unsigned value = ring[front] >> 1;
    if (++front == degree)
        front = 0;
    if (++rear == degree)
        rear = 0;
    return static_cast<int>(value);
}

void seed_random(unsigned seed) { course_sequence.seed_with(seed); }

int next_random() { return course_sequence.next(); }
