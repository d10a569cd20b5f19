// The clock and the joystick of a scripted run. The clock moves only when a
// flip is done: what happens "when n flips are done" is the script's lines
// for n, in file order, then any further actions given for n (a bot's); a
// `time` line sets the clock, a press or release joins the queue of button
// events that the game takes one at a time, and when no time is given the
// clock moves on by the script's tick (from the first flip on: "0 flips
// done" gives the clock's first reading).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "replay/script.h"

namespace script {

class Clock {
public:
    // The script must outlive the clock.
    explicit Clock(const Script& script) : script_(script) {}

    void flips_done(std::uint64_t n, const std::vector<Action>& further = {});
    Uint32 now() const { return now_; }
    // The next button event, as SDL_PollEvent gives it: 1, or 0 when none.
    int poll(SDL_Event* event);

private:
    // A time sets the clock and says so; a button joins the queue.
    bool take(const Action& action);

    const Script& script_;
    size_t next_ = 0;
    Uint32 now_ = 0;
    std::deque<SDL_Event> queue_;
};

}  // namespace script
