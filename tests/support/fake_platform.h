// In-process tests of the game's own functions: a platform whose clock the
// test sets and whose input the test queues, which records the flips and the
// mixer calls the game makes; and a guard that puts every game global back
// as it was, so that no test leaks state into the next.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state_table.h"

namespace fake {

class Platform : public platform::Platform {
public:
    Uint32 clock = 0;
    std::deque<SDL_Event> events;
    int flips = 0;
    // "effect get_item.wav", "music_halt", ... in the order they were made.
    std::vector<std::string> mixer_calls;

    void press(int button) { events.push_back(button_event(true, button)); }
    void release(int button) { events.push_back(button_event(false, button)); }

    Uint32 ticks() override { return clock; }
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* /*screen*/) override { ++flips; }
    void mixer_call(platform::MixerCall call, const char* file) override;
    void run_launcher() override {}

    static SDL_Event button_event(bool down, int button);
};

// Every game global, as one value that can be saved and put back.
struct Globals {
#define GAPRUNNER_SAVED_VALUE(type, name, lowest, highest, highest_in_story) type name;
    GAME_VALUES(GAPRUNNER_SAVED_VALUE)
#undef GAPRUNNER_SAVED_VALUE

    static Globals save();
    void restore() const;
};

// Installs a fresh fake platform for its lifetime and restores the globals
// (and the absence of a platform) when it goes.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Platform platform;

private:
    Globals saved_;
};

}  // namespace fake
