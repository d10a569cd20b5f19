// What must hold of a game whenever a frame of it is drawn, checked on the
// live game state (more than a trace shows: widths, heights, gap edges).
#pragma once

#include <string>

struct GameState;

namespace reliability {

// Empty when the state is sound, else what is wrong.
std::string check_game_state(const GameState& g);

}  // namespace reliability
