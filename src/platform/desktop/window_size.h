// The sizes the desktop window takes: the largest whole-number scale of the
// 320x240 picture that fits, so that every game pixel is a square of the
// same size.
#pragma once

namespace platform {

const int picture_width = 320;
const int picture_height = 240;

// Space taken around the window by its title bar and frame.
struct Decorations {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// What a window manager draws around a window, assumed until the window
// exists and the real figures can be asked for: a title bar.
const Decorations usual_decorations{0, 0, 32, 0};

// The largest scale at which the picture fits a width x height area; 0 when
// not even 1x does.
int fitting_scale(int width, int height);

// The window's scale: the largest at which the window, decorations included,
// fits the usable desktop (the work area, or the screen), never below 1x.
int window_scale(int usable_width, int usable_height, const Decorations& decorations);

// Where the scaled picture goes in a width x height window or screen: the
// largest whole-number scale that fits (at least 1), centred.
struct Placement {
    int scale = 1, x = 0, y = 0;
};
Placement place_picture(int width, int height);

}  // namespace platform
