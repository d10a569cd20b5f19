// gaprunner-replay: the game on a virtual clock and a scripted joystick.
//
//   gaprunner-replay [--trace FILE] [--window] SCRIPT
//   gaprunner-replay --record SCRIPT
//
// Exit status: 0 at the script's end or the game's leave; 2 for a bad script
// or bad arguments (nothing is started); 1 when SDL cannot start or a file
// cannot be written (the trace, a shot, the recorded script).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "main.h"
#include "platform/desktop/desktop.h"
#include "platform/output_file.h"
#include "platform/program_arguments.h"
#include "platform/signals.h"
#include "replay/play_script.h"
#include "replay/recorder.h"
#include "replay/scripted.h"

// SDL 1.2's header renames main on Windows, for a start-up of its own that
// sends the program's output to files beside it; the program starts by its
// own main on every machine.
#undef main

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: gaprunner-replay [--trace FILE] [--window] SCRIPT\n"
                 "       gaprunner-replay --record SCRIPT\n");
    return 2;
}

int record(const char* path)
{
    // The script is opened at its first flip, once the game has started.
    if (!output_may_go_to(path))
        return 2;
    // Live play in the desktop's window, with its controls.
    static platform::DesktopPlatform desktop;
    static platform::RecordingPlatform recorder(desktop, nullptr, path);
    platform::install(&recorder);
    const int status = run_game();
    recorder.run_launcher();
    return status;
}

}  // namespace

static int replay_main(int argc, char** argv)
{
    // A trace or a script written to a pipe that closes fails like any
    // other write: a line and status 1, not a silent death. Likewise a
    // file-size limit: the write fails with EFBIG and says so, where the
    // signal would end the program without a word.
    platform::report_failed_writes(true);
    argv = platform::utf8_arguments(&argc, argv);
    const char* trace_path = nullptr;
    const char* script_path = nullptr;
    const char* record_path = nullptr;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc && !trace_path)
            trace_path = argv[++i];
        else if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc && !record_path)
            record_path = argv[++i];
        else if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (argv[i][0] == '-' && argv[i][1] != '\0')
            return usage();
        else if (!script_path)
            script_path = argv[i];
        else
            return usage();
    }
    if (record_path) {
        if (script_path || trace_path || window)
            return usage();
        return record(record_path);
    }
    if (!script_path)
        return usage();

    platform::ScriptedPlatform::stop_on_signals();
    return play_script(script_path, trace_path, window);
}

// Whatever the run meets, it ends with a word: memory that runs out (a
// player's ulimit -v) is one line and status 1, not an abort.
int main(int argc, char** argv)
{
    try {
        return replay_main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "gaprunner-replay: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gaprunner-replay: %s\n", e.what());
    }
    return 1;
}
