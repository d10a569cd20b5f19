// Live play on another platform (the desktop's, with its controls),
// written down as a replay script that reproduces the same game flip for
// flip.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

namespace platform {

class RecordingPlatform : public Platform {
public:
    // Plays on `live`, which does all but the clock and the leave; `path`
    // names the script in the line that reports a failed write. Without a
    // `script`, `path` is opened at the first flip, once the game has started.
    RecordingPlatform(Platform& live, std::FILE* script, const char* path);

    void before_init() override { live_.before_init(); }
    void init_failed() override { live_.init_failed(); }
    void before_video_mode() override { live_.before_video_mode(); }
    void display_ready(SDL_Surface* screen) override { live_.display_ready(screen); }
    void display_failed(const char* error) override { live_.display_failed(error); }
    void cannot_open(const char* what, const char* file, const char* why) override
    {
        live_.cannot_open(what, file, why);
    }
    void mixer_call(MixerCall call, const char* file) override { live_.mixer_call(call, file); }

    // The game sees the clock as it stood at the last flip, as a replay will.
    Uint32 ticks() override { return clock_; }
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* screen) override;
    void run_launcher() override;

private:
    // The script's first lines, into `path_` when it is not open yet.
    void begin();

    Platform& live_;
    std::FILE* out_;
    const char* path_;
    std::uint64_t flips_ = 0;
    Uint32 clock_ = 0;
    bool drained_ = false;
    bool ended_ = false;
};

}  // namespace platform
