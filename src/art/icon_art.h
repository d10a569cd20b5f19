// The game's icon, a ship heading for the gap of a column of blocks against
// the night sky, as pixel art on a 32x32 grid. gaprunner-icon writes it as
// the desktop's icon files; the game gives it to its window.
#pragma once

#include <vector>

namespace icon {

const int grid = 32;

struct Rgba {
    unsigned char r, g, b, a;
};

// grid x grid pixels, row by row; transparent outside the rounded square.
std::vector<Rgba> draw();

}  // namespace icon
