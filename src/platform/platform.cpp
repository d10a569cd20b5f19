#include "platform/platform.h"

#include <cstdlib>

namespace platform {

namespace {
Platform* active = nullptr;
QuitHandler quit_handler = nullptr;
}  // namespace

void install(Platform* platform) { active = platform; }

Platform& current() { return *active; }

void set_quit_handler(QuitHandler handler) { quit_handler = handler; }

void request_quit()
{
    if (quit_handler)
        quit_handler();
    std::exit(0);
}

}  // namespace platform
