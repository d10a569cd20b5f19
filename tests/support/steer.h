// Playing the game from a test: the real game runs in this process on a
// virtual clock, exactly as gaprunner-replay runs it, and a policy looks at
// every displayed frame and decides which buttons to press next. What the
// policy pressed comes back as replay script lines, so a scenario can reach
// a situation deep in a game (an item in stock, a later speed stage, a death
// with a given column count) and then replay it with gaprunner-replay and
// assert on its trace and screenshots.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "objects.h"
#include "platform/platform.h"

namespace steer {

class Driver;

// What a policy may do at a frame: everything takes effect when this frame
// is done, so the next pass or game step sees it.
class Controls {
public:
    void press(int button);
    void release(int button);
    void set_time(Uint32 ms);
    // Buttons held down by presses made through these controls.
    bool held(int button) const;
    // Ends the run after this frame; what was pressed at it is kept.
    void stop() { stop_ = true; }

private:
    friend class Driver;
    struct Event {
        enum Kind { press, release, time } kind;
        Uint32 value;
    };
    std::vector<Event> events_;
    std::vector<int> held_;
    bool stop_ = false;
};

// The script line "at F ACTION\n".
std::string at(long long flip, const std::string& action);

// One displayed frame, as the policy sees it right after it was flipped.
struct Moment {
    long long flip = 0;  // the trace's "flip" of this frame
    Uint32 clock = 0;    // the clock while it was drawn (the trace's "t")
    platform::Screen screen = platform::Screen::game;
    int value = 0;                    // splash text flag, or the menu entry drawn
    const char* file = nullptr;       // picture screens: the picture shown
    const GameState* game = nullptr;  // game frames; the globals hold the rest
    const char* banner = nullptr;     // game frames: the combo banner drawn
};

using Policy = std::function<void(const Moment&, Controls&)>;

// Actions fixed in advance (also while a policy runs), by the flip at which
// they take effect; a policy hands them over at the frame before.
class Schedule {
public:
    void press(long long flip, int button) { at_[flip].push_back({0, button}); }
    void release(long long flip, int button) { at_[flip].push_back({1, button}); }
    void time(long long flip, Uint32 ms) { at_[flip].push_back({2, static_cast<long long>(ms)}); }

    // Queues, in the order given, what takes effect when this frame is done.
    void apply(const Moment& m, Controls& c) const;

private:
    struct Action {
        int kind;
        long long value;
    };
    std::map<long long, std::vector<Action>> at_;
};

struct Outcome {
    bool stopped = false;      // the policy stopped the run
    bool left = false;         // the game ran its leave sequence
    long long last_flip = 0;   // the flip of the frame at which the run ended
    int mixer_calls = 0;
    std::string script;        // the opening followed by every action taken; no `end`
};

// Runs the game in the directory `dir` (a Sandbox's), first with the actions of
// `opening` (script lines: presses, releases, times, a tick; no `end`), and
// asks `policy` at every frame. Stops when the policy says so, when the game
// leaves, or after `max_flips` flips. Only one run at a time per process.
// Without `keep_script` the actions are not written down (the script stays
// the opening), so that the run itself allocates nothing as it goes on.
Outcome play(const std::string& dir, const std::string& opening, const Policy& policy,
             long long max_flips, bool keep_script = true);

// Steering through the course: each step it heads for the nearest gap of the
// next column (the first whose right edge the ship has not passed), or for the
// item when `collect` says so and the item comes before that column.
struct Pilot {
    // -1 up, +1 down, 0 stay: the direction that brings the ship towards its
    // target in the next step.
    static int direction(const GameState& g, bool collect);
    // Holds button 0 or button 4 (and only that one) as `direction` asks.
    static void steer(const GameState& g, bool collect, Controls& controls);
    // Lets go of both.
    static void let_go(Controls& controls);
};

}  // namespace steer
