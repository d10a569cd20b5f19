// The test of whether a flipped screen needs showing again.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// Whether a frame needs showing: the menus and picture screens redraw the
// same frame at every pass, and showing it again would only cost the
// scaling. A frame is shown when it differs from the last one shown, after
// the window changed, and every `refresh_passes` passes whatever it holds
// (once a second by default; 0 for never, where the picture cannot be lost
// unseen).
class ShownFrame {
public:
    explicit ShownFrame(int refresh_passes = 60) : refresh_passes_(refresh_passes) {}
    // True if `screen` is to be shown; it then counts as shown.
    bool needs_showing(SDL_Surface* screen);
    // The same for a frame's pixels, `size` bytes, where nothing need be
    // locked to read them.
    bool needs_showing(const Uint8* pixels, size_t size);
    // The window changed (exposed, resized, fullscreen): show the next one.
    void invalidate() { valid_ = false; }

private:
    int refresh_passes_;
    std::vector<Uint8> pixels_;
    bool valid_ = false;
    int unchanged_ = 0;
};

}  // namespace platform
