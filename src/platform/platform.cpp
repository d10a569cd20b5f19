/*
 * Keeps the one installed platform and the quit handler as globals that the free functions use,
 * and gives the default failure lines on stderr. install must come before current or the header's
 * inline forwarders, since current dereferences the pointer as it stands.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Platform* active = nullptr;
QuitHandler quit_handler = nullptr;
}  // namespace

SDL_Event button_event(bool down, int button)
{
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

void Platform::display_failed(const char* error)
{
    std::fprintf(stderr, "gaprunner: cannot open the 320x240 16-bit display: %s\n", error);
}

void Platform::cannot_open(const char* what, const char* file, const char* why)
{
    if (why)
        std::fprintf(stderr, "gaprunner: cannot open %s \"%s\": %s\n", what, file, why);
    else
        std::fprintf(stderr, "gaprunner: cannot open %s \"%s\"\n", what, file);
}

void install(Platform* platform) { active = platform; }

Platform& current() { return *active; }

void set_quit_handler(QuitHandler handler) { quit_handler = handler; }

// Does not return: when the handler comes back, or none is set, the program exits with status 0.
void request_quit()
{
    if (quit_handler)
        quit_handler();
    std::exit(0);
}

}  // namespace platform
