#include "replay/play_script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "main.h"
#include "replay/scripted.h"

namespace {

// The whole file. A failed read (a directory, an I/O error) makes the
// stream throw from deep inside its buffer: it is a file we cannot read.
bool read_script(const char* path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    try {
        text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return false;
    }
    return !in.bad();
}

}  // namespace

int play_script(const char* script_path, const char* trace_path, bool window)
{
    std::string text;
    if (!read_script(script_path, &text)) {
        std::fprintf(stderr, "gaprunner-replay: cannot read %s\n", script_path);
        return 2;
    }
    script::Script parsed;
    script::ParseError error;
    if (!script::parse(text, &parsed, &error)) {
        std::fprintf(stderr, "line %d: %s\n", error.line, error.message.c_str());
        return 2;
    }

    std::FILE* trace = nullptr;
    if (trace_path) {
        trace = std::fopen(trace_path, "w");
        if (!trace) {
            std::fprintf(stderr, "gaprunner-replay: cannot write %s: %s\n", trace_path,
                         std::strerror(errno));
            return 2;
        }
    }
    static platform::ScriptedPlatform scripted(parsed, trace, trace_path, window);
    if (scripted.ends_at_start()) {
        scripted.finish("script");
        return 0;
    }
    platform::install(&scripted);
    shown::set_observer(&scripted);
    return run_game();
}
