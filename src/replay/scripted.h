// Scripted runs: the game on a virtual clock, fed by a script's button
// events only, writing a trace of every flip and mixer call.
#pragma once

#include <cstdio>

#include "frame.h"
#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "platform/window_settings.h"
#include "replay/script.h"
#include "replay/script_clock.h"
#include "replay/trace.h"

namespace platform {

// The platform of a scripted run, and the observer of the game's frames that
// writes their lines into the trace (installed beside it: shown::set_observer).
class ScriptedPlatform : public Platform, public shown::Observer {
public:
    // `trace` may be null: with a `trace_path` the trace is then opened at
    // its first line, once the game has started; without, there is none.
    // `trace_path` names it in the line that reports a failed write. With `window` the run is shown in a real window
    // at 60 passes a second; otherwise it is headless.
    ScriptedPlatform(const script::Script& script, std::FILE* trace, const char* trace_path,
                     bool window);

    // SIGINT and SIGTERM stop the run at its next flip: the trace is
    // flushed, whole to its last line and without an end line, and the
    // signal then ends the program as it would have at once, so that the
    // caller sees a killed command. A signal that comes before the run
    // started, or a second one, ends it at once. A signal that the caller
    // made the program ignore stays ignored. Called once, before SDL starts
    // (SDL then leaves these signals alone).
    static void stop_on_signals();

    // `end 0`: stop before anything is shown.
    bool ends_at_start() const { return script_.end == 0; }
    void finish(const char* why);

    void before_init() override;
    void init_failed() override;
    void sound_failed() override;
    void display_ready(SDL_Surface* screen) override;
    Uint32 ticks() override { return clock_.now(); }
    int poll_event(SDL_Event* event) override { return clock_.poll(event); }
    void flip(SDL_Surface* screen) override;
    void frame_shown(const shown::Frame& frame) override;
    void mixer_call(MixerCall call, const char* file) override;
    void run_launcher() override;

private:
    void stop_if_signalled();
    // Opens the trace named by `trace_path` at its first line.
    void open_trace();

    script::Script script_;
    std::FILE* trace_file_;
    const char* trace_path_;
    bool trace_to_open_;
    TraceWriter trace_;
    bool window_;
    FramePacer pacer_;
    script::Clock clock_{script_};
    std::uint64_t flips_ = 0;
    size_t next_shot_ = 0;
};

}  // namespace platform
