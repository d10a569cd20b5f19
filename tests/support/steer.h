// A steering bot that plays the game in-process and writes what it pressed
// as replay script lines.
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

// The buttons a policy presses and releases at one flip.
class Controls {
public:
    void press(int button);
    void release(int button);
    void set_time(Uint32 ms);
    bool held(int button) const;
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

// "at F ACTION\n"
std::string at(long long flip, const std::string& action);

// What the policy sees at each flip.
struct Moment {
    long long flip = 0;
    Uint32 clock = 0;
    platform::Screen screen = platform::Screen::game;
    int value = 0;
    const char* file = nullptr;
    const GameState* game = nullptr;
    const char* banner = nullptr;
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
    bool stopped = false;
    bool left = false;
    long long last_flip = 0;
    int mixer_calls = 0;
    std::string script;
};

Outcome play(const std::string& dir, const std::string& opening, const Policy& policy,
             long long max_flips);

struct Pilot {
    static int direction(const GameState& g, bool collect);
    static void steer(const GameState& g, bool collect, Controls& controls);
    static void let_go(Controls& controls);
};

}  // namespace steer
