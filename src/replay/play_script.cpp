#include "replay/play_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "main.h"
#include "platform/output_file.h"
#include "platform/new_file.h"
#include "replay/scripted.h"

bool output_may_go_to(const char* path)
{
    std::string why;
    if (!script::output_name_allowed(path, &why)) {
        std::fprintf(stderr, "gaprunner-replay: will not write %s: %s\n", path, why.c_str());
        return false;
    }
    int error = 0;
    if (!platform::could_write(path, &error)) {
        std::fprintf(stderr, "gaprunner-replay: cannot write %s: %s\n", path, std::strerror(error));
        return false;
    }
    return true;
}

int play_script(const char* script_path, const char* trace_path, bool window)
{
    // Read a line at a time: a script is anybody's file, and one that never
    // ends (a device, a pipe) is refused at its first long line.
    script::Script parsed;
    script::ParseError error;
    std::FILE* in = platform::open_input(script_path);
    const bool opened = in != nullptr;
    const int open_error = errno;
    const bool read = opened && (script::parse_file(in, &parsed, &error) || error.line > 0);
    if (opened)
        std::fclose(in);
    if (!read) {
        std::fprintf(stderr, "gaprunner-replay: cannot read %s: %s\n", script_path,
                     opened ? error.message.c_str() : std::strerror(open_error));
        return 2;
    }
    if (error.line > 0) {
        std::fprintf(stderr, "line %d: %s\n", error.line, error.message.c_str());
        return 2;
    }

    // The trace is opened at its first line, once the game has started: a
    // run that cannot start leaves what stood under the name as it was.
    if (trace_path && !output_may_go_to(trace_path))
        return 2;
    static platform::ScriptedPlatform scripted(parsed, nullptr, trace_path, window);
    if (scripted.ends_at_start()) {
        scripted.finish("script");
        return 0;
    }
    platform::install(&scripted);
    shown::set_observer(&scripted);
    return run_game();
}
