// Random replay scripts: what a player mashing every button (and a few the
// console does not have) could do, in bursts, holds and sequences that reach
// every screen of the game.
#pragma once

#include <cstdint>
#include <string>

namespace reliability {

struct RandomShape {
    long long max_flips = 1500;  // the longest run, after the opening
};

// The same seed gives the same script.
std::string random_script(std::uint64_t seed, const RandomShape& shape);

}  // namespace reliability
