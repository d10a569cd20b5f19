// Pictures for pixel checks: flat-coloured PNG (with or without an alpha
// channel) and BMP files written by the test itself, which the game's
// picture loader takes by their contents whatever their names, and
// screenshots read back as plain RGB pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

inline bool operator==(const Rgba& x, const Rgba& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Colours that stay far apart after a trip through a 16-bit display.
constexpr Rgba black{0, 0, 0, 255};
constexpr Rgba red{255, 0, 0, 255};
constexpr Rgba green{0, 255, 0, 255};
constexpr Rgba blue{0, 0, 255, 255};
constexpr Rgba yellow{255, 255, 0, 255};
constexpr Rgba magenta{255, 0, 255, 255};
constexpr Rgba cyan{0, 255, 255, 255};  // the transparent colour of every picture
constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba text_grey{200, 200, 200, 255};  // the colour of every text

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Picture() = default;
    Picture(int width, int height, Rgba colour) : w(width), h(height), px(width * height, colour) {}

    bool empty() const { return px.empty(); }
    Rgba at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    void set(int x, int y, Rgba c) { px[static_cast<size_t>(y) * w + x] = c; }
    void fill(int x, int y, int width, int height, Rgba c);
};

// True when the two colours agree within what the trip through the 16-bit
// display costs: a 5-bit channel loses up to 7.
bool near(Rgba x, Rgba y);
std::string describe(Rgba c);

// Writers; false when the file cannot be written. write_png stores the alpha
// channel when `with_alpha`, else plain RGB.
bool write_png(const std::string& path, const Picture& p, bool with_alpha);
bool write_bmp(const std::string& path, const Picture& p);

// Reads a BMP (a screenshot saved by a `shot` line); empty on failure.
Picture read_bmp(const std::string& path);

// Counts the pixels of `p` in the rectangle that are, or are not, near `c`.
int count_near(const Picture& p, int x, int y, int w, int h, Rgba c);

}  // namespace pictures
