#include "platform/frame_pacer.h"

#include <thread>

namespace platform {

FramePacer::Clock::time_point FramePacer::deadline(Clock::time_point now)
{
    const auto frame = std::chrono::microseconds(16667);
    if (!started_) {
        // The first frame shows at once; the next one 1/60 s after it.
        next_ = now;
        started_ = true;
    } else if (now > next_ + frame) {
        // Far behind (a stall): start afresh from now.
        next_ = now + frame;
    } else {
        next_ += frame;
    }
    return next_;
}

void FramePacer::wait()
{
    const auto until = deadline(Clock::now());
    if (until > Clock::now())
        std::this_thread::sleep_until(until);
}

}  // namespace platform
