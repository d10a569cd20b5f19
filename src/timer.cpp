#include "timer.h"

#include "platform/platform.h"

void Timer::start()
{
    started = true;
    paused = false;
    startTicks = platform::ticks();
}

// startTicks and pausedTicks keep their values: only get_ticks() forgets them.
void Timer::stop()
{
    started = false;
    paused = false;
}

void Timer::pause()
{
    if (started && !paused) {
        paused = true;
        pausedTicks = platform::ticks() - startTicks;
    }
}

// Deliberately does not look at `started`.
void Timer::unpause()
{
    if (paused) {
        paused = false;
        startTicks = platform::ticks() - pausedTicks;
        pausedTicks = 0;
    }
}

int Timer::get_ticks() const
{
    if (!started)
        return 0;
    if (paused)
        return static_cast<int>(pausedTicks);
    return static_cast<int>(platform::ticks() - startTicks);
}
