/*
 * Replays a script's actions as a clock reading and a queue of button events, which flips_done
 * advances and poll drains.
 */
#include "replay/script_clock.h"

#include "platform/platform.h"

namespace script {

bool Clock::take(const Action& action)
{
    if (action.kind == Action::time) {
        now_ = action.value;
        return true;
    }
    queue_.push_back(platform::button_event(action.kind == Action::press, static_cast<int>(action.value)));
    return false;
}

void Clock::flips_done(std::uint64_t n, const std::vector<Action>& further)
{
    bool timed = false;
    // The cursor stops at the first action for another flip, so n must not skip a flip that has
    // actions.
    for (; next_ < script_.actions.size() && script_.actions[next_].flip == n; ++next_)
        timed = take(script_.actions[next_]) || timed;
    for (const Action& action : further)
        timed = take(action) || timed;
    if (n > 0 && !timed)
        now_ += script_.tick;
}

int Clock::poll(SDL_Event* event)
{
    if (queue_.empty())
        return 0;
    *event = queue_.front();
    queue_.pop_front();
    return 1;
}

}  // namespace script
