#include "platform/frame_pacer.h"

#include <thread>

namespace platform {

// The first frame shows at once, the next one 1/60 s after it; after a
// stall the count starts afresh.
FramePacer::Clock::time_point FramePacer::deadline(Clock::time_point now) { return deadline_.next(now); }

void FramePacer::wait()
{
    const auto until = deadline(Clock::now());
    if (until > Clock::now())
        std::this_thread::sleep_until(until);
}

}  // namespace platform
