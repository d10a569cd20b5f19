// A stick's vertical axis as a held direction, for the desktop's controller
// and the browser's gamepad alike.
#pragma once

namespace platform {

// -1 up, 1 down, 0 neither, from the position held so far: a position
// counts from beyond `on` and stops counting only back within `off`, so a
// stick resting near the edge does not chatter.
template <typename Value>
int stick_position(Value value, int held, Value on, Value off)
{
    if (value < -on || (held < 0 && value < -off))
        return -1;
    if (value > on || (held > 0 && value > off))
        return 1;
    return 0;
}

}  // namespace platform
