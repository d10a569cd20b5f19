// The platform that the in-process bots play the game on: no window and no
// sound device, a clock that only the bot moves, and input that is a queue
// of joystick 0 button events, taken one at a time by the game.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <deque>

#include "platform/platform.h"

namespace fake {

class QueuedPlatform : public platform::Platform {
public:
    void before_init() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    Uint32 ticks() override { return clock_; }
    int poll_event(SDL_Event* event) override
    {
        if (queue_.empty())
            return 0;
        *event = queue_.front();
        queue_.pop_front();
        return 1;
    }

protected:
    void queue_button(bool down, int button) { queue_.push_back(platform::button_event(down, button)); }

    Uint32 clock_ = 0;
    std::deque<SDL_Event> queue_;
};

}  // namespace fake
