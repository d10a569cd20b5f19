#include "replay/recorder.h"

#include <cerrno>
#include <cstring>

#include "replay/checked_output.h"
#include "platform/output_file.h"
#include "platform/script_lines.h"

namespace platform {

// The script reaches its file at every flip: a game that is stopped or
// crashes leaves a recording up to its last flip, and a file that cannot
// take it ends the recording at once.
RecordingPlatform::RecordingPlatform(Platform& live, std::FILE* script, const char* path)
    : live_(live), out_(script), path_(path)
{
    if (out_)
        begin();
}

void RecordingPlatform::begin()
{
    if (!out_)
        out_ = open_output(path_);
    if (!out_)
        output_failed(path_, std::strerror(errno));
    std::fprintf(out_, "# recorded with gaprunner-replay --record\n");
    std::fputs(script::time_line(0, 0).c_str(), out_);
    std::fflush(out_);
    check_output(out_, path_);
}

// A replay queues the events of a flip all at once, right after it. So once
// the game has found the queue empty between two flips, what arrives later
// waits for the next flip, as it would in the replay.
int RecordingPlatform::poll_event(SDL_Event* event)
{
    if (!out_)
        begin();
    if (drained_)
        return 0;
    if (!live_.poll_event(event)) {
        drained_ = true;
        return 0;
    }
    if (event->type == SDL_JOYBUTTONDOWN || event->type == SDL_JOYBUTTONUP) {
        const std::string line = event->type == SDL_JOYBUTTONDOWN
                                     ? script::press_line(flips_, event->jbutton.button)
                                     : script::release_line(flips_, event->jbutton.button);
        std::fputs(line.c_str(), out_);
        check_output(out_, path_);
    }
    return 1;
}

void RecordingPlatform::flip(SDL_Surface* screen)
{
    if (!out_)
        begin();
    live_.flip(screen);
    ++flips_;
    drained_ = false;
    clock_ = live_.ticks();
    std::fputs(script::time_line(flips_, clock_).c_str(), out_);
    std::fflush(out_);
    check_output(out_, path_);
}

// The replay reaches the same leave before its next flip.
void RecordingPlatform::run_launcher()
{
    // A game that never started recorded nothing.
    if (ended_ || !out_)
        return;
    ended_ = true;
    std::fputs(script::end_line(flips_ + 1).c_str(), out_);
    close_output(out_, path_);
}

}  // namespace platform
