#include "replay/scripted.h"

#include <csignal>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "platform/display_loss.h"
#include "platform/environment.h"
#include "platform/new_file.h"
#include "platform/output_file.h"
#include "platform/signals.h"
#include "platform/sdl_failure.h"
#include "replay/checked_output.h"

namespace platform {

namespace {

// The stop signal taken, and whether a run is there to stop at a flip.
volatile std::sig_atomic_t stop_signal = 0;
volatile std::sig_atomic_t run_started = 0;

extern "C" void take_stop_signal(int number)
{
    if (!run_started || stop_signal != 0) {
        stop_as_requested(number);
        return;
    }
    stop_signal = number;
}

// A shot's file, in the current directory (the script's reader saw to
// that): made anew, so that a shot never writes over a file that stands
// there (the player's, an earlier run's shot), nor reaches through a link
// to a file elsewhere, nor waits on a pipe. A later shot under the same
// name writes over the picture this run made, and only over that.
std::FILE* open_shot(const char* path)
{
    static std::map<std::string, FileId> made;
    const auto own = made.find(path);
    std::FILE* file = own != made.end() ? reopen_own_file(path, own->second) : create_new_file(path, &made[path]);
    if (!file)
        output_failed(path, std::strerror(errno));
    return file;
}

// What flip n displayed, as a BMP file; a file that cannot be written ends
// the run like a trace that cannot.
void save_shot(SDL_Surface* screen, const char* path)
{
    std::FILE* file = open_shot(path);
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
      trace_to_open_(!trace && trace_path),
      trace_(trace ? trace : null_output(), trace ? trace_path : nullptr),
      window_(window)
{
    // "0 flips done": the clock's first reading and the first events.
    clock_.flips_done(0);
    run_started = 1;
}

void ScriptedPlatform::open_trace()
{
    if (!trace_to_open_)
        return;
    trace_to_open_ = false;
    trace_file_ = open_output(trace_path_);
    if (!trace_file_)
        output_failed(trace_path_, std::strerror(errno));
    trace_ = TraceWriter(trace_file_, trace_path_);
}

void ScriptedPlatform::stop_on_signals()
{
    catch_stop_requests(take_stop_signal);
}

void ScriptedPlatform::stop_if_signalled()
{
    const int number = stop_signal;
    if (number == 0)
        return;
    if (trace_file_) {
        std::FILE* file = trace_file_;
        trace_file_ = nullptr;
        close_output(file, trace_path_);
    }
    stop_as_requested(number);
}

void ScriptedPlatform::before_init()
{
    if (window_) {
        choose_window_settings();
    } else {
        set_environment("SDL_VIDEODRIVER", "dummy", false);
        set_environment("SDL_AUDIODRIVER", "dummy", false);
    }
}

// One line saying what could not start.
void ScriptedPlatform::init_failed()
{
    std::fprintf(stderr, "gaprunner-replay: cannot %s: %s\n",
                 window_ ? "open the window" : "start SDL", SDL_GetError());
}

void ScriptedPlatform::sound_failed()
{
    std::fprintf(stderr, "gaprunner-replay: %s\n", sound_failure().c_str());
}

void ScriptedPlatform::display_ready(SDL_Surface* /*screen*/)
{
    if (window_) {
        SDL_WM_SetCaption("gaprunner (replay)", "gaprunner");
        // A display that goes away ends the run as it ends the game,
        // rather than leaving it waiting on the dead connection.
        end_game_when_display_lost();
    }
}

// The frame's line, written just before the flip that shows it.
void ScriptedPlatform::frame_shown(const shown::Frame& frame)
{
    open_trace();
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
    stop_if_signalled();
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
    open_trace();
    if (trace_file_)
        trace_.sound(flips_, call, file);
}

// No directory change and no launcher in a scripted run.
void ScriptedPlatform::run_launcher() { finish("launcher"); }

void ScriptedPlatform::finish(const char* why)
{
    open_trace();
    if (trace_file_) {
        trace_.end(flips_, why);
        std::FILE* file = trace_file_;
        trace_file_ = nullptr;
        close_output(file, trace_path_);
    }
}

}  // namespace platform
