// The game's texts drawn from the pixel font's own design, for the web
// build, whose SDL has no TrueType renderer of its own (the browser's font
// engine smooths every edge). The strikes of "evanescent.ttf" are that same
// design: the glyphs drawn for the size where it has them, the small design
// with each design pixel a square of screen pixels elsewhere, so drawn this
// way a text has the very pixels and the very size that SDL_ttf gives
// natively.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct PixelText {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;  // width * height, row by row: 1 inked, 0 clear
};

// `text` as SDL_ttf's solid rendering draws it with the font at `points`
// (72 dpi, so a point is a pixel): the sum of the glyphs' advances wide,
// ascent + descent + 1 high, a character outside the font drawn as '?'.
PixelText render_pixel_text(int points, const char* text);

}  // namespace platform
