// What the game has been told of the console's buttons: a button's press
// or release goes to the game only when what holds it changes.
#pragma once

#include <SDL.h>

#include <deque>

#include "platform/buttons.h"

namespace platform {

// The keyboard, a controller or a gamepad held as the console's 19
// buttons. The controls say whether anything holds a button now; this
// remembers what the game was told, so that two keys standing for one
// button, pressed together and released one after the other, give one
// press and one release.
class HeldButtons {
public:
    static constexpr int count = button::count;

    // Appends `button`'s press or release to `out` if `wanted` differs
    // from what the game was told; buttons out of range are ignored.
    void update(int button, bool wanted, std::deque<SDL_Event>& out);

    bool held(int button) const { return button >= 0 && button < count && held_[button]; }

private:
    bool held_[count] = {};
};

}  // namespace platform
