// The web build's blit, in memory: SDL 1.2's clipping and its colour key,
// on 32-bit pixels whose top byte says whether a pixel is drawn (the
// browser's SDL keeps RGBA, the key's pixels clear). Apart from the web
// platform so that the native tests can hold it against SDL's own blit.
#pragma once

#include <cstdint>

namespace platform {

// A surface's pixels: `pitch` bytes a row.
struct PixelBuffer {
    std::uint32_t* pixels;
    int width;
    int height;
    int pitch;
};

struct Area {
    int x;
    int y;
    int w;
    int h;
};

// Draws the whole of `from`, or its `window` when one is given, with its
// top-left corner at (x, y) of `to`: clipped to the source (a window that
// starts outside moves the corner on as far) and to the target, every
// pixel with a top byte other than 0 copied, the others left out. Returns
// the area of `to` drawn, as SDL writes it into the blit's destination
// rectangle (w and h 0 when nothing is drawn).
Area keyed_blit(const PixelBuffer& from, const Area* window, PixelBuffer& to, int x, int y);

}  // namespace platform
