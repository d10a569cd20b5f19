/*
 * Flies the ship by choosing a band of heights for its top edge and comparing its y with it. The
 * aim decides whether the band comes from a gap, an item, the blocks or the bottom of the screen;
 * the answer is -1 for up, 1 for down, 0 within the band, as y grows downwards. The steer
 * functions turn that answer into presses and releases. Besides the GameState, the globals speed,
 * ship_speed and gapState are read, so both must belong to the same moment.
 */
#include "bot/pilot.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "globals.h"

namespace bot {

namespace {

int distance(int y, Range r)
{
    if (y < r.lo)
        return r.lo - y;
    if (y > r.hi)
        return y - r.hi;
    return 0;
}

// Rounds up: 7 pixels at 3 a step take 3 steps.
int steps_for(int pixels, int per_step) { return (pixels + per_step - 1) / per_step; }

// A seven-pixel band inside `outer` around `y`, never narrower than a ship
// step, so the ship cannot jump over it.
Range band_around(int y, Range outer)
{
    // A band that sticks out is shifted, not cut: y = 1 within 0..216 gives -2..4, then 0..6.
    Range r{y - 3, y + 3};
    if (r.lo < outer.lo) {
        r.hi += outer.lo - r.lo;
        r.lo = outer.lo;
    }
    if (r.hi > outer.hi) {
        r.lo -= r.hi - outer.hi;
        r.hi = outer.hi;
    }
    return r;
}

// Worth a detour: the item lies in front of the column, the ship reaches its
// height before it goes by, and gets back to the gap before the column has
// pushed it halfway to the left edge.
bool detour(const GameState& g, const column_position& c, Range window, Range* target)
{
    const ship& s = g.player;
    const item& it = g.pickup;
    if (it.x + it.width < s.x || it.x >= c.wall.x)
        return false;
    // The heights at which ship and item share at least one row. An item at 100, 20 high, and a
    // ship 24 high give 77..119, then limited to the screen.
    const Range overlap{std::max(0, it.y - s.height + 1), std::min(240 - s.height, it.y + it.height - 1)};
    // Both serve as divisors, so a standing scroll or ship counts as 1.
    const int scroll = std::max(speed, 1);
    const int climb = std::max(ship_speed, 1);
    // Of the heights that touch the item, the one nearest the middle of the gap, to keep the way
    // back short.
    const int best_y = std::clamp((window.lo + window.hi) / 2, overlap.lo, overlap.hi);
    const int to_item = steps_for(distance(s.y, overlap), climb);
    const int back = steps_for(distance(best_y, window), climb);
    const int item_passes = (it.x + it.width - s.x) / scroll;
    const int column_arrives = std::max(0, (c.wall.x - (s.x + s.width)) / scroll);
    // Steps for which the column may push the ship: at x = 80 and scroll 4, 80 / 4 / 2 = 10.
    const int slack = s.x / scroll / 2;
    if (to_item > item_passes || to_item + back > column_arrives + slack)
        return false;
    *target = band_around(best_y, overlap);
    return true;
}

// Of the two gaps, the nearer (the first when both are as near); with
// `reach`, an item that follows the column makes the gap nearer to it count
// for a little.
Range nearer_gap(const GameState& g, const column_position& c, bool reach)
{
    const ship& s = g.player;
    const item& it = g.pickup;
    const Range near_item{std::max(0, it.y - 20), std::min(216, it.y + 20)};
    const bool item_after = reach && it.x >= c.wall.x + c.wall.width && it.x < c.wall.x + 120;
    Range best{0, 0};
    int best_cost = INT_MAX;
    for (const gap* gp : {&c.first, &c.second}) {
        const Range window = gap_window(*gp);
        int cost = distance(s.y, window);
        // Halved, so that the way to the gap itself weighs more than the item behind it.
        if (item_after)
            cost += distance(window.lo + 3, near_item) / 2;
        if (cost < best_cost) {
            best_cost = cost;
            best = window;
        }
    }
    return best;
}

// The stretch of blocks farthest from both gaps.
Range crash_window(const column_position& c)
{
    int best = -1;
    int target = 0;
    // On a tie the upper slot stays: gaps 3 and 8 leave slots 1, 5 and 6 two away, slot 1 wins,
    // and the band is 0..6.
    for (int slot = 1; slot <= 8; ++slot) {
        const int d = std::min(std::abs(slot - c.first.slot), std::abs(slot - c.second.slot));
        if (d > best) {
            best = d;
            target = slot == 8 ? 216 : 30 * slot - 30 + 3;
        }
    }
    return {target - 3, target + 3};
}

}  // namespace

// Limits for the ship's top edge, hence the 24 taken off below: a gap from 60 to 120 gives 60..96.
Range gap_window(const gap& g) { return {g.top, g.bottom - 24}; }

// The pointer leads into `g.cols` and lasts no longer than `g`. A column counts until the ship's
// left edge has passed its right edge; null means none is left.
const column_position* next_column(const GameState& g, bool look_past_gap)
{
    bool skip = look_past_gap && gapState == 1;
    for (const column_position& c : g.cols) {
        if (g.player.x < c.wall.x + c.wall.width) {
            if (skip) {
                skip = false;
                continue;
            }
            return &c;
        }
    }
    return nullptr;
}

int direction(const GameState& g, const Aim& aim)
{
    const ship& s = g.player;
    const item& it = g.pickup;
    Range target{0, 0};
    switch (aim.stick) {
    case Stick::idle:
        return 0;
    case Stick::block:
        // No gap reaches below 186.
        target = {240 - s.height - 6, 240 - s.height};
        break;
    case Stick::crash: {
        const column_position* c = next_column(g, aim.look_past_gap);
        if (!c)
            return 0;
        target = crash_window(*c);
        break;
    }
    case Stick::steer: {
        const column_position* c = next_column(g, aim.look_past_gap);
        const bool before_column = it.x + it.width >= s.x && (!c || it.x < c->wall.x);
        if (aim.items == Items::reach && before_column) {
            // Until the item is past the ship, this aim ignores the gaps altogether.
            target = {std::max(0, it.y - 20), std::min(216, it.y + 20)};
        } else if (!c) {
            return 0;
        } else if (aim.items == Items::fetch && before_column && s.x > 100) {
            target = {it.y - 3, it.y + 3};
        } else {
            target = nearer_gap(g, *c, aim.items == Items::reach);
            // `target` can be both input and output because the window is passed by value; when
            // the detour is refused it keeps the gap.
            if (aim.items == Items::detour)
                detour(g, *c, target, &target);
        }
        break;
    }
    }
    if (s.y > target.hi)
        return -1;
    if (s.y < target.lo)
        return 1;
    return 0;
}

void steer(int dir, Controls& controls)
{
    const int want = dir < 0 ? button::up : dir > 0 ? button::down : -1;
    // Releases come before the press, so up and down are not held together.
    for (int button : {button::up, button::down}) {
        if (button != want)
            controls.hold(button, false);
    }
    if (want >= 0)
        controls.hold(want, true);
}

void steer(int dir, const GameState& g, Controls& controls)
{
    // Goes by the game's own flags, not by the controls' memory, so a direction the game has
    // forgotten is pressed anew.
    const bool up_held = g.dirs[up_0];
    const bool down_held = g.dirs[down_4];
    if (up_held && dir != -1)
        controls.release(button::up);
    if (down_held && dir != 1)
        controls.release(button::down);
    if (dir == -1 && !up_held)
        controls.press(button::up);
    if (dir == 1 && !down_held)
        controls.press(button::down);
}

void let_go(Controls& controls)
{
    for (int button : {button::up, button::down})
        controls.hold(button, false);
}

}  // namespace bot
