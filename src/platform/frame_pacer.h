// 60 passes a second by the wall clock: the desktop's pacing and the
// replay's window.
#pragma once

#include <chrono>

#include "platform/pass_deadline.h"

namespace platform {

// Holds each pass to 1/60 s by sleeping, whatever the monitor's refresh.
// The first pass does not wait: the first frame shows as soon as it is
// drawn, and the 1/60 s count from there.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    void wait();
    // When the pass that asks at `now` may show its frame.
    Clock::time_point deadline(Clock::time_point now);

private:
    PassDeadline<Clock::time_point, std::chrono::microseconds> deadline_{
        std::chrono::microseconds(16667), FirstPass::shows_at_once};
};

}  // namespace platform
