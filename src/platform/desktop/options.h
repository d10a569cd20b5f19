// The desktop game's command line.
#pragma once

#include <string>

namespace platform {

struct DesktopOptions {
    enum class Action { play, controls, help, version, refuse };
    Action action = Action::play;
    bool fullscreen = false;
    bool fullscreen_given = false;  // --fullscreen or --window, over the settings file
    int scale = 0;      // the window's scale; 0: the largest that fits
    std::string error;  // why the command line was refused
};

// The largest window scale --scale takes.
const int max_scale = 16;

DesktopOptions parse_options(int argc, const char* const* argv);

// The usage, as --help prints it.
const char* usage_text();

}  // namespace platform
