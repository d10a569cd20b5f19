// The desktop's test of whether a flipped screen needs showing again.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// Whether a frame needs showing: the menus and picture screens redraw the
// same frame at every pass, and showing it again would only cost the
// scaling. A frame is shown when it differs from the last one shown, after
// the window changed, and once a second whatever it holds.
class ShownFrame {
public:
    // True if `screen` is to be shown; it then counts as shown.
    bool needs_showing(SDL_Surface* screen);
    // The same for a frame's pixels, `size` bytes, where nothing need be
    // locked to read them.
    bool needs_showing(const Uint8* pixels, size_t size);
    // The window changed (exposed, resized, fullscreen): show the next one.
    void invalidate() { valid_ = false; }

private:
    std::vector<Uint8> pixels_;
    bool valid_ = false;
    int unchanged_ = 0;
};

}  // namespace platform
