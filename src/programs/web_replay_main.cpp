// gaprunner-replay for the web build, run by node: the same game on the
// same virtual clock and scripted joystick, writing the same trace, so that
// a script's trace from the browser's build can be held against the
// desktop's byte for byte.
//
//   node gaprunner-replay.js [--trace FILE] SCRIPT
//
// It runs in the current directory, where the data is. There is no window,
// no recording and no shot here: those need the desktop.
#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "replay/play_script.h"

namespace {

// The file-creation mask of the node process that runs the replay; 022
// where node does not tell.
EM_JS(int, host_umask, (), {
    if (typeof process !== 'undefined' && process.umask)
        return process.umask();
    return 0o22;
});

}  // namespace

// The browser's SDL writes no files from surfaces: a script's `shot` ends
// the run with a line saying so, as a shot that cannot be written does.
#ifdef HAVE_STDIO_H
extern "C" SDL_RWops* SDL_RWFromFP(FILE* /*file*/, SDL_bool /*autoclose*/)
#else
extern "C" SDL_RWops* SDL_RWFromFP(void* /*file*/, SDL_bool /*autoclose*/)
#endif
{
    SDL_SetError("the web replay takes no shots");
    return nullptr;
}

namespace {

int usage()
{
    std::fprintf(stderr, "usage: gaprunner-replay [--trace FILE] SCRIPT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // The browser build's C library starts with a file-creation mask of
    // 0777, not the one of the process it runs in: "score.sav" would be
    // written with no permissions. The replay takes node's, as the native
    // replay has the shell's.
    umask(static_cast<mode_t>(host_umask()));
    const char* trace_path = nullptr;
    const char* script_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc && !trace_path)
            trace_path = argv[++i];
        else if (argv[i][0] == '-' && argv[i][1] != '\0')
            return usage();
        else if (!script_path)
            script_path = argv[i];
        else
            return usage();
    }
    if (!script_path)
        return usage();
    return play_script(script_path, trace_path, false);
}
