// Steering the ship: where it should head in the next game step, and the
// presses and releases of buttons 0 and 4 that take it there.
#pragma once

#include "bot/bot.h"
#include "objects.h"

namespace bot {

// What the ship does.
enum class Stick {
    steer,  // through a gap of the next column
    idle,   // nothing held: the columns push it along
    block,  // down to the bottom, below every gap: pushed off the screen
    crash,  // into the stretch of blocks farthest from both gaps of the next column
};

// How the steering treats the item.
enum class Items {
    pass,    // not at all
    reach,   // heads for it when it comes before the next column, and
             // prefers the gap nearer to it when it follows
    detour,  // fetches it only when there is time to get back to the gap
    fetch,   // heads for it when it comes before the next column and the
             // ship is far right, where the column's push costs nothing
};

struct Aim {
    Stick stick = Stick::steer;
    Items items = Items::pass;
    // The column whose gap the ship is passing through is behind it
    // already: head for the one after.
    bool look_past_gap = false;
};

// Through the gaps, reaching for the item when `items`.
inline Aim gaps_and_items(bool items) { return {Stick::steer, items ? Items::reach : Items::pass, false}; }

// The heights at which the whole ship lies within a gap: 30 px of gap,
// 24 px of ship.
struct Range {
    int lo;
    int hi;
};
Range gap_window(const gap& g);

// The first column whose right edge the ship has not passed.
const column_position* next_column(const GameState& g, bool look_past_gap = false);

// -1 up, +1 down, 0 stay: the direction that brings the ship towards its
// target in the next step.
int direction(const GameState& g, const Aim& aim);

// Holds button 0 or button 4 (and only that one) as `dir` asks, releasing
// first. What is held is what these controls pressed, or, given the game's
// direction flags, what the game holds (a level change clears them).
void steer(int dir, Controls& controls);
void steer(int dir, const GameState& g, Controls& controls);
// Lets go of both.
void let_go(Controls& controls);

}  // namespace bot
