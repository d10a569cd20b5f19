// The console: SDL's clock, joystick 0 as the console's SDL port reports it
// (its buttons already carry the game's numbers), and the flip that waits
// for the display's vertical blank as the only pacing.
#pragma once

#include "platform/platform.h"

namespace platform {

// Holds a loop to at least `min_ms` milliseconds a pass, for a flip that
// returns without waiting for the vertical blank. A flip that does wait
// takes a whole display frame, so the hold then never sleeps.
class MinimumPassTime {
public:
    explicit MinimumPassTime(Uint32 min_ms) : min_ms_(min_ms) {}

    // How long to sleep now, at `now`, so that the pass that began at the
    // previous call lasts `min_ms`; 0 for the first pass.
    Uint32 remaining(Uint32 now) const;
    // Marks the start of the next pass at `now`.
    void start(Uint32 now);

private:
    Uint32 min_ms_;
    Uint32 started_ = 0;
    bool running_ = false;
};

class ConsolePlatform : public Platform {
public:
    Uint32 ticks() override;
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* screen) override;
    void run_launcher() override;

private:
    MinimumPassTime pass_{16};
};

}  // namespace platform
