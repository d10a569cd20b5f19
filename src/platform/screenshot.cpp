#include "platform/screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace platform {

bool save_png(SDL_Surface* surface, const char* path)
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
    const int w = surface->w;
    const int h = surface->h;
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    std::vector<png_byte> row(static_cast<size_t>(w) * 3);
    SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < h; ++y) {
        const Uint8* line = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            Uint32 pixel = 0;
            const Uint8* p = line + x * bpp;
            switch (bpp) {
            case 1: pixel = *p; break;
            case 2: pixel = *reinterpret_cast<const Uint16*>(p); break;
            case 3: pixel = p[0] | (p[1] << 8) | (p[2] << 16); break;
            default: pixel = *reinterpret_cast<const Uint32*>(p); break;
            }
            SDL_GetRGB(pixel, surface->format, &row[x * 3], &row[x * 3 + 1], &row[x * 3 + 2]);
        }
        png_write_row(png, row.data());
    }
    SDL_UnlockSurface(surface);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool save_numbered_screenshot(SDL_Surface* surface, int* number)
{
    char name[64];
    struct stat st;
    for (; *number < 100000; ++*number) {
        std::snprintf(name, sizeof name, "gaprunner-%03d.png", *number);
        if (stat(name, &st) != 0)
            return save_png(surface, name);
    }
    return false;
}

}  // namespace platform
