// Live play with the desktop controls, written down as a replay script that
// reproduces the same game flip for flip.
#pragma once

#include <cstdio>

#include "platform/desktop.h"

namespace platform {

class RecordingPlatform : public DesktopPlatform {
public:
    // `path` names the script in the line that reports a failed write.
    RecordingPlatform(std::FILE* script, const char* path);

    // The game sees the clock as it stood at the last flip, as a replay will.
    Uint32 ticks() override { return clock_; }
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* screen) override;
    void run_launcher() override;

private:
    std::FILE* out_;
    const char* path_;
    std::uint64_t flips_ = 0;
    Uint32 clock_ = 0;
    bool drained_ = false;
    bool ended_ = false;
};

}  // namespace platform
