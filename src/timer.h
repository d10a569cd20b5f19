// A millisecond stopwatch over the platform's tick counter.
#pragma once

#include <SDL.h>

class Timer {
public:
    Timer() = default;

    void start();
    void stop();
    void pause();
    void unpause();

    int get_ticks() const;
    bool is_started() const { return started; }
    bool is_paused() const { return paused; }

    Uint32 startTicks = 0;
    Uint32 pausedTicks = 0;
    bool paused = false;
    bool started = false;
};
