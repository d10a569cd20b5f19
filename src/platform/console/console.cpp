#include "platform/console/console.h"

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

// Replaces the process with the console's launcher, "/usr/gp2x/gp2xmenu",
// started from "/usr/gp2x". Returns only if it could not be executed.
void exec_launcher()
{
    if (chdir("/usr/gp2x") != 0) {
        // Ignored: the launcher is tried all the same.
    }
    // The game ignores the file-size signal; the launcher gets it back.
    std::signal(SIGXFSZ, SIG_DFL);
    execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char*>(nullptr));
}

}  // namespace

Uint32 MinimumPassTime::remaining(Uint32 now) const
{
    if (!running_)
        return 0;
    // Unsigned difference: right across the tick counter's wrap.
    const Uint32 elapsed = now - started_;
    return elapsed < min_ms_ ? min_ms_ - elapsed : 0;
}

void MinimumPassTime::start(Uint32 now)
{
    started_ = now;
    running_ = true;
}

Uint32 ConsolePlatform::ticks() { return SDL_GetTicks(); }

// The console's controls arrive as joystick 0's buttons 0-18, already in
// the game's numbering (platform/buttons.h): every event goes to the game as
// SDL queued it. The one exception is SDL's quit event, which on the console
// only a SIGINT or SIGTERM makes: the game leaves as from its menu, so that
// a signal still stops it once SDL has taken the signal over.
int ConsolePlatform::poll_event(SDL_Event* event)
{
    const int got = SDL_PollEvent(event);
    if (got && event->type == SDL_QUIT)
        request_quit();
    return got;
}

// The flip waits for the vertical blank and so makes one pass per display
// frame; the hold only matters where a flip does not wait.
void ConsolePlatform::flip(SDL_Surface* screen)
{
    SDL_Flip(screen);
    const Uint32 wait = pass_.remaining(SDL_GetTicks());
    if (wait > 0)
        SDL_Delay(wait);
    pass_.start(SDL_GetTicks());
}

// The launcher takes the machine back; when it cannot be executed the game
// exits with status 0.
void ConsolePlatform::run_launcher() { exec_launcher(); }

}  // namespace platform
