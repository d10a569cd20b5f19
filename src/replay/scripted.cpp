#include "replay/scripted.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "replay/checked_output.h"

namespace platform {

namespace {

std::FILE* null_sink()
{
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// What flip n displayed, as a BMP file; a file that cannot be written ends
// the run like a trace that cannot.
void save_shot(SDL_Surface* screen, const char* path)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        output_failed(path, std::strerror(errno));
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_FALSE);
    const bool saved = rw && SDL_SaveBMP_RW(screen, rw, 1) == 0;
    check_output(file, path);  // a write that failed, with its error
    if (!saved)
        output_failed(path, SDL_GetError());
    close_output(file, path);
}

}  // namespace

ScriptedPlatform::ScriptedPlatform(const script::Script& script, std::FILE* trace,
                                   const char* trace_path, bool window)
    : script_(script),
      trace_file_(trace),
      trace_path_(trace_path),
      trace_(trace ? trace : null_sink(), trace ? trace_path : nullptr),
      window_(window)
{
    // "0 flips done": the clock's first reading and the first events.
    clock_.flips_done(0);
}

void ScriptedPlatform::before_init()
{
    if (window_) {
        choose_window_settings();
    } else {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
}

void ScriptedPlatform::display_ready(SDL_Surface* /*screen*/)
{
    if (window_)
        SDL_WM_SetCaption("gaprunner (replay)", "gaprunner");
}

// The frame's line, written just before the flip that shows it.
void ScriptedPlatform::frame_shown(const shown::Frame& frame)
{
    if (trace_file_)
        trace_.frame(flips_, clock_.now(), frame);
}

void ScriptedPlatform::flip(SDL_Surface* screen)
{
    const std::uint64_t n = flips_ + 1;
    // What this flip displays is what the back buffer holds now.
    for (; next_shot_ < script_.shots.size() && script_.shots[next_shot_].flip <= n; ++next_shot_) {
        if (script_.shots[next_shot_].flip == n)
            save_shot(screen, script_.shots[next_shot_].file.c_str());
    }
    SDL_Flip(screen);
    flips_ = n;
    clock_.flips_done(n);
    if (window_) {
        // The host's own events never reach the game; taking them keeps the
        // window responsive.
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored)) {
        }
        pacer_.wait();
    }
    if (script_.end == n) {
        finish("script");
        std::exit(0);
    }
}

void ScriptedPlatform::mixer_call(MixerCall call, const char* file)
{
    if (trace_file_)
        trace_.sound(flips_, call, file);
}

// No directory change and no launcher in a scripted run.
void ScriptedPlatform::run_launcher() { finish("launcher"); }

void ScriptedPlatform::finish(const char* why)
{
    if (trace_file_) {
        trace_.end(flips_, why);
        std::FILE* file = trace_file_;
        trace_file_ = nullptr;
        close_output(file, trace_path_);
    }
}

}  // namespace platform
