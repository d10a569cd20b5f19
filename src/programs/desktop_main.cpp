// gaprunner: the game on the desktop, in the current directory, where its
// data and "score.sav" are. The options choose only how the window shows
// the game (gaprunner --help); the player's settings file chooses the
// controls, and the window where no option does.
#include <cstdio>
#include <string>
#include <vector>

#include "main.h"
#include "platform/desktop/controls_screen.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/options.h"
#include "platform/player_files.h"
#include "platform/settings_file.h"
#include "platform/settings_folder.h"
#include "platform/signals.h"

// SDL 1.2's header renames main on Windows, for a start-up of its own that
// sends the program's output to files beside it; the program starts by its
// own main on every machine.
#undef main

namespace {

// The settings file's, each bad line said on standard error; written with
// its defaults where there is none yet.
platform::Settings read_settings()
{
    const std::string path = platform::settings_path();
    if (path.empty())
        return platform::Settings();
    std::vector<std::string> complaints;
    bool missing = false;
    platform::Settings settings = platform::load_settings(path, &complaints, &missing);
    for (const std::string& c : complaints)
        std::fprintf(stderr, "gaprunner: %s\n", c.c_str());
    std::string why;
    if (missing && !platform::write_settings_file(path, platform::settings_text(settings), &why))
        std::fprintf(stderr, "gaprunner: the settings file is not written (%s); the defaults are used\n",
                     why.c_str());
    return settings;
}

}  // namespace

int main(int argc, char** argv)
{
    const platform::DesktopOptions options = platform::parse_options(argc, argv);
    // The data and the player's files (the settings among them), found
    // before anything reads or writes them.
    platform::use_program_folders();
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
    case platform::DesktopOptions::Action::controls:
        return platform::run_controls_screen(options);
    case platform::DesktopOptions::Action::play:
        break;
    }
    // A file-size limit makes a write fail with EFBIG, which the saves and
    // the screenshots handle, instead of killing the game without a word.
    platform::report_failed_writes(false);
    const platform::Settings settings = read_settings();
    platform::DesktopOptions chosen = options;
    if (!chosen.fullscreen_given)
        chosen.fullscreen = settings.fullscreen;
    if (chosen.scale == 0)
        chosen.scale = settings.scale;
    static platform::DesktopPlatform desktop(chosen, settings.controls);
    platform::install(&desktop);
    return run_game();
}
