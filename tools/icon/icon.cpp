// gaprunner-icon: writes the game's desktop icon (icon_art.h) as an RGBA PNG
// scaled up with square pixels.
//
//   gaprunner-icon FILE SIZE     (SIZE a multiple of 32)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/icon_art.h"
#include "platform/png_writer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gaprunner-icon FILE SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < icon::grid || size % icon::grid != 0 || size > 1024) {
        std::fprintf(stderr, "gaprunner-icon: SIZE must be a multiple of %d up to 1024\n", icon::grid);
        return 2;
    }
    const std::vector<icon::Rgba> pixels = icon::draw();
    const int scale = size / icon::grid;
    // Each pixel of the design is a square of scale x scale.
    const auto fill_row = [&](int y, std::uint8_t* row) {
        for (int x = 0; x < size; ++x) {
            const icon::Rgba& p = pixels[static_cast<size_t>(y / scale) * icon::grid + x / scale];
            std::uint8_t* out = &row[static_cast<size_t>(x) * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    };
    std::string error;
    if (!write_png(argv[1], size, size, 4, fill_row, &error)) {
        std::fprintf(stderr, "gaprunner-icon: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
