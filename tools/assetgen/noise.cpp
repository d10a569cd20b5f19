/*
 * Hashes lattice points into repeatable values and blends them into smooth noise. fractal_noise
 * sums value_noise at shrinking cell sizes, and value_noise gets its corner values from hash3.
 */
#include "noise.h"

#include <cmath>

std::uint32_t hash3(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x27d4eb2dU;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bU;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35U;
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

namespace {

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// C++ remainders can be negative; the second step turns wrap(-1, 20) into 19.
int wrap(int v, int n) { return ((v % n) + n) % n; }

} // namespace

double value_noise(double x, double y, int cell, int period, std::uint32_t seed)
{
    const double fx = x / cell, fy = y / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = smooth(fx - x0), ty = smooth(fy - y0);
    int xa = x0, xb = x0 + 1;
    if (period > 0) {
        // Period 1280 with cell 64 gives 20 columns, so column 20 reuses column 0.
        const int cells = period / cell;
        xa = wrap(xa, cells);
        xb = wrap(xb, cells);
    }
    const double a = hash_unit(xa, y0, seed), b = hash_unit(xb, y0, seed);
    const double c = hash_unit(xa, y0 + 1, seed), d = hash_unit(xb, y0 + 1, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractal_noise(double x, double y, int cell, int octaves, int period, std::uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        sum += value_noise(x, y, cell, period, seed + 101u * o) * weight;
        total += weight;
        weight *= 0.5;
        cell /= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result within 0 to 1.
    return sum / total;
}
