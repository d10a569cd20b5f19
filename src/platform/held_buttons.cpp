/*
 * Passes on only the changes in whether a button is held, each as one joystick 0 event.
 */
#include "platform/held_buttons.h"

#include "platform/platform.h"

namespace platform {

void HeldButtons::update(int button, bool wanted, std::deque<SDL_Event>& out)
{
    if (button < 0 || button >= count || held_[button] == wanted)
        return;
    held_[button] = wanted;
    out.push_back(button_event(wanted, button));
}

}  // namespace platform
