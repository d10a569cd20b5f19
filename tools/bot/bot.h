// The bot: the real game played in this process on the scripted runs' clock
// and joystick, with a policy that looks at every displayed frame and
// decides which buttons to press next. What the policy pressed comes back as
// replay script lines, so that gaprunner-replay plays the very same game
// flip for flip: tests reach a situation deep in a game and assert on the
// replay's trace, and the long scripts of the tests and the benchmark are
// written so.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame.h"
#include "objects.h"
#include "platform/platform.h"

namespace bot {

class Driver;

// What a policy may do at a frame: everything takes effect when this frame
// is done, so the next pass or game step sees it, in the order given.
class Controls {
public:
    void press(int button);
    void release(int button);
    // Presses or releases `button` only when that changes what is held.
    void hold(int button, bool down);
    void set_time(Uint32 ms);
    // The script saves what the next flip displays into `file`.
    void shot(const std::string& file);
    // Buttons held down by presses made through these controls.
    bool held(int button) const;
    // Believe nothing is held, without releasing anything (the screens
    // other than the game forget the direction flags themselves).
    void forget() { held_.clear(); }
    // Ends the run after this frame; what was ordered at it is kept.
    void stop() { stop_ = true; }

private:
    friend class Driver;
    struct Order {
        enum Kind { press, release, time, shot } kind;
        Uint32 value;
        std::string file;
    };
    std::vector<Order> orders_;
    std::vector<int> held_;
    bool stop_ = false;
};

// One displayed frame, as the policy sees it right after it was flipped.
struct Moment {
    long long flip = 0;  // the trace's "flip" of this frame
    Uint32 clock = 0;    // the clock while it was drawn (the trace's "t")
    shown::Screen screen = shown::Screen::game;
    int value = 0;                    // splash text flag, or the menu entry drawn
    const char* file = nullptr;       // picture screens: the picture shown
    const GameState* game = nullptr;  // game frames only; the globals hold the rest
    const char* banner = nullptr;     // game frames: the combo banner drawn
    const shown::Frame* frame = nullptr;
};

using Policy = std::function<void(const Moment&, Controls&)>;

// Timed orders: actions fixed in advance by the flip at which they take
// effect; a policy hands them over at the frame before.
class Schedule {
public:
    void press(long long flip, int button) { at_[flip].push_back({0, button}); }
    void release(long long flip, int button) { at_[flip].push_back({1, button}); }
    void time(long long flip, Uint32 ms) { at_[flip].push_back({2, static_cast<long long>(ms)}); }

    // Orders, in the order given, what takes effect when this frame is done.
    void apply(const Moment& m, Controls& c) const;

private:
    struct Action {
        int kind;
        long long value;
    };
    std::map<long long, std::vector<Action>> at_;
};

struct Outcome {
    bool stopped = false;     // the policy stopped the run
    bool left = false;        // the game ran its leave sequence
    long long last_flip = 0;  // the flip of the frame at which the run ended
    int mixer_calls = 0;
    std::string script;       // the opening followed by every order given; no `end`
    std::string error;        // why the run could not be made, or ""
};

// The script line "at F ACTION\n".
std::string at(long long flip, const std::string& action);

// Runs the game in the directory `dir`, first with the actions of `opening`
// (script lines: presses, releases, times, a tick; no `end`), and asks
// `policy` at every frame. Stops when the policy says so, when the game
// leaves, or after `max_flips` flips. Only one run at a time per process.
// Without `keep_script` the orders are not written down (the script stays
// the opening), so that the run itself allocates nothing as it goes on.
Outcome play(const std::string& dir, const std::string& opening, const Policy& policy,
             long long max_flips, bool keep_script = true);

// The same in a child process, so that neither the game's program-wide
// state nor SDL outlives the run, and a crash of the game is an error here.
Outcome play_apart(const std::string& dir, const std::string& opening, const Policy& policy,
                   long long max_flips);

}  // namespace bot
