// gaprunner: the game on the desktop, in the current directory, where its
// data and "score.sav" are. The options choose only how the window shows
// the game (gaprunner --help).
#include <cstdio>

#include "main.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/options.h"
#include "platform/player_files.h"
#include "platform/signals.h"

// SDL 1.2's header renames main on Windows, for a start-up of its own that
// sends the program's output to files beside it; the program starts by its
// own main on every machine.
#undef main

int main(int argc, char** argv)
{
    const platform::DesktopOptions options = platform::parse_options(argc, argv);
    switch (options.action) {
    case platform::DesktopOptions::Action::help:
        std::fputs(platform::usage_text(), stdout);
        return 0;
    case platform::DesktopOptions::Action::version:
        std::printf("gaprunner %s\n", GAPRUNNER_VERSION);
        return 0;
    case platform::DesktopOptions::Action::refuse:
        std::fprintf(stderr, "gaprunner: %s\n%s", options.error.c_str(), platform::usage_text());
        return 2;
    case platform::DesktopOptions::Action::play:
        break;
    }
    // A file-size limit makes a write fail with EFBIG, which the saves and
    // the screenshots handle, instead of killing the game without a word.
    platform::report_failed_writes(false);
    platform::use_program_folders();
    static platform::DesktopPlatform desktop(options);
    platform::install(&desktop);
    return run_game();
}
