#include "platform/recorder.h"

namespace platform {

RecordingPlatform::RecordingPlatform(std::FILE* script) : out_(script)
{
    std::fprintf(out_, "# recorded with gaprunner-replay --record\n");
    std::fprintf(out_, "at 0 time 0\n");
}

// A replay queues the events of a flip all at once, right after it. So once
// the game has found the queue empty between two flips, what arrives later
// waits for the next flip, as it would in the replay.
int RecordingPlatform::poll_event(SDL_Event* event)
{
    if (drained_)
        return 0;
    if (!DesktopPlatform::poll_event(event)) {
        drained_ = true;
        return 0;
    }
    if (event->type == SDL_JOYBUTTONDOWN || event->type == SDL_JOYBUTTONUP) {
        std::fprintf(out_, "at %llu %s %d\n", static_cast<unsigned long long>(flips_),
                     event->type == SDL_JOYBUTTONDOWN ? "press" : "release",
                     event->jbutton.button);
    }
    return 1;
}

void RecordingPlatform::flip(SDL_Surface* screen, const Frame& frame)
{
    DesktopPlatform::flip(screen, frame);
    ++flips_;
    drained_ = false;
    clock_ = SDL_GetTicks();
    std::fprintf(out_, "at %llu time %lu\n", static_cast<unsigned long long>(flips_),
                 static_cast<unsigned long>(clock_));
}

// The replay reaches the same leave before its next flip.
void RecordingPlatform::run_launcher()
{
    if (ended_)
        return;
    ended_ = true;
    std::fprintf(out_, "end %llu\n", static_cast<unsigned long long>(flips_ + 1));
    std::fclose(out_);
}

}  // namespace platform
