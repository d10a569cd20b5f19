// gaprunner-icon: writes the game's desktop icon (icon_art.h) as an RGBA PNG
// scaled up with square pixels.
//
//   gaprunner-icon FILE SIZE     (SIZE a multiple of 32)
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "icon_art.h"

namespace {

using icon::grid;
using icon::Rgba;

bool write_png(const std::vector<Rgba>& pixels, const char* path, int size)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int scale = size / grid;
    std::vector<png_byte> row(static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y / scale) * grid + x / scale];
            png_byte* out = &row[static_cast<size_t>(x) * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gaprunner-icon FILE SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < grid || size % grid != 0 || size > 1024) {
        std::fprintf(stderr, "gaprunner-icon: SIZE must be a multiple of %d up to 1024\n", grid);
        return 2;
    }
    if (!write_png(icon::draw(), argv[1], size)) {
        std::fprintf(stderr, "gaprunner-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
