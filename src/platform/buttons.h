// The console's 19 buttons, by the numbers that its joystick 0 reports them
// with. The game tells its input apart by these numbers on every platform:
// the console's SDL port reports them as they are, the desktop maps its keys
// and game controller onto them, and replay scripts write them as numbers.
#pragma once

namespace button {

enum Button : int {
    up = 0,
    up_left = 1,
    left = 2,
    down_left = 3,
    down = 4,
    down_right = 5,
    right = 6,
    up_right = 7,
    start = 8,
    select = 9,
    L = 10,
    R = 11,
    A = 12,
    B = 13,
    X = 14,
    Y = 15,
    volume_up = 16,
    volume_down = 17,
    stick_click = 18,
};

constexpr int count = 19;

}  // namespace button

using button::Button;
