// An autopilot that writes replay scripts for long runs.
//
// Hand-written scripts cannot get a ship through hundreds of columns. The
// autopilot plays the game itself, in a child process of the tests (so the
// game's program-wide state and SDL never outlive the flight), on the same
// virtual clock and event rules as gaprunner-replay: at every flip it looks
// at the live game and queues the presses and releases that line the ship up
// with the next gap (or with the item in front of it), and records each one
// as an `at F press/release B` line. The script it returns, replayed by
// gaprunner-replay, plays the very same game flip for flip, so the tests
// assert on the real trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "objects.h"
#include "platform/platform.h"

namespace replay {
class Sandbox;
}

namespace autopilot {

// What the ship does in the next step.
enum class Stick {
    steer,  // through a gap of the next column
    idle,   // nothing held: the columns push it along
    block,  // down to the bottom, below every gap: pushed off the screen
};

// The commander's orders for the events queued at one flip.
struct Orders {
    Stick stick = Stick::steer;
    bool collect_items = true;     // steer for the item in front when it is safe
    bool confirm_pictures = true;  // press 15 once on each picture screen
    std::vector<int> presses;      // further buttons pressed at this flip, in order
    std::vector<int> releases;     // further buttons released after them
    std::string shot;              // non-empty: the script saves what this flip displayed
    bool stop = false;             // the script ends here; nothing of this flip is queued
};

// What the commander sees at each flip: `flips` is the number of flips done
// with this one, the F of the events decided now; `game` is the game as this
// frame draws it, or null when the frame is not a game frame. The game
// globals (level, columns, ...) can be read directly.
struct Moment {
    long long flips = 0;
    const platform::Frame* frame = nullptr;
    const GameState* game = nullptr;
};

using Commander = std::function<Orders(const Moment&)>;

struct Flight {
    bool ok = false;
    std::string error;    // why the flight failed, when !ok
    std::string script;   // the opening and the autopilot's events, without `end`
    long long flips = 0;  // flips done when the commander stopped
};

// Plays from the start on `box`'s files, in a scratch directory of links to
// them so that nothing the game writes reaches `box`: first the events of
// `opening` (script lines without `end`, such as replay::arcade_opening and
// replay::story_opening make), then the commander's. Fails after `max_flips`
// flips without a stop, or when the game leaves.
Flight fly(const replay::Sandbox& box, const std::string& opening, const Commander& commander,
           long long max_flips);

// On the main menu, presses that move to `entry` (1 story, 2 arcade) and
// confirm it; on the ship and theme selections, a press that confirms the
// first entry. One press a flip, as these screens take one event a pass.
void walk_menus(const platform::Frame& frame, int entry, Orders& orders);

// The direction the autopilot wants for the ship in the next step: -1 up,
// 0 none, +1 down.
int stick_direction(const GameState& g, Stick stick, bool collect_items);

}  // namespace autopilot
