// 60 passes a second: when each pass may show its frame, for the desktop's
// wall clock and the browser's alike.
#pragma once

namespace platform {

// Does the first pass show its frame at once, or wait a pass's time first?
enum class FirstPass { shows_at_once, waits };

// The deadlines of passes held to `frame` each, on a clock of `Time` with
// durations of `Duration`. Each deadline follows the last by `frame`; a pass
// that asks more than a frame after its deadline fell far behind (a stall)
// and the count starts afresh from it.
template <typename Time, typename Duration>
class PassDeadline {
public:
    PassDeadline(Duration frame, FirstPass first) : frame_(frame), first_(first) {}

    // When the pass that asks at `now` may show its frame.
    Time next(Time now)
    {
        if (!started_) {
            started_ = true;
            next_ = now;
            if (first_ == FirstPass::waits)
                next_ += frame_;
        } else if (now > next_ + frame_) {
            next_ = now;
            next_ += frame_;
        } else {
            next_ += frame_;
        }
        return next_;
    }

private:
    Duration frame_;
    FirstPass first_;
    Time next_{};
    bool started_ = false;
};

}  // namespace platform
