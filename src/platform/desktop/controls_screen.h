// gaprunner --controls: a small screen of its own, outside the game, that
// asks for the key or pad button of each action in turn and saves them in
// the settings file.
#pragma once

#include "platform/desktop/options.h"

namespace platform {

// Opens the window, asks, writes the settings file and says where; returns
// the program's exit status: 0 when saved or when the window was closed
// before the end (nothing saved then), 1 when the window cannot open or
// the file cannot be written.
int run_controls_screen(const DesktopOptions& options);

}  // namespace platform
