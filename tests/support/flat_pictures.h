// Single-colour pictures that a test puts in place of the game's own, so
// that a screenshot tells which picture was drawn where; and screenshots
// read back as colours.
#pragma once

#include <string>
#include <vector>

namespace flat {

struct Colour {
    int r = 0, g = 0, b = 0;
};

// Equal after the trip through the 16-bit display, which keeps 5 or 6 bits
// of each channel.
bool same(Colour a, Colour b);
std::string describe(Colour c);

// A 24-bit BMP of one colour. The game's picture loader goes by the file's
// contents, not its name, so it may stand in for a PNG as well.
bool write_bmp(const std::string& path, int width, int height, Colour colour);

struct Screenshot {
    int width = 0, height = 0;
    std::vector<Colour> pixels;

    bool empty() const { return pixels.empty(); }
    Colour at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A BMP saved by a `shot` line; empty when it cannot be read.
Screenshot read_screenshot(const std::string& path);

}  // namespace flat
