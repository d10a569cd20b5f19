/*
 * Writes a surface of 1 to 4 bytes a pixel as an RGB PNG, and finds free numbered names for
 * screenshots. save_png hands write_png a callback that converts one row at a time, with the
 * surface locked throughout.
 */
#include "platform/screenshot.h"

#include <cstdint>
#include <cstdio>

#include "platform/output_file.h"
#include "platform/player_files.h"
#include "platform/png_writer.h"

namespace platform {

bool save_png(SDL_Surface* surface, const char* path, std::string* error)
{
    SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    const bool saved = write_png(
        path, surface->w, surface->h, 3,
        [&](int y, std::uint8_t* row) {
            // Rows lie pitch bytes apart, which may be more than width times bpp.
            const Uint8* line = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                Uint32 pixel = 0;
                const Uint8* p = line + x * bpp;
                switch (bpp) {
                case 1: pixel = *p; break;
                case 2: pixel = *reinterpret_cast<const Uint16*>(p); break;
                // Puts the lowest byte first, as a little-endian machine stores the pixel.
                case 3: pixel = p[0] | (p[1] << 8) | (p[2] << 16); break;
                default: pixel = *reinterpret_cast<const Uint32*>(p); break;
                }
                SDL_GetRGB(pixel, surface->format, &row[x * 3], &row[x * 3 + 1], &row[x * 3 + 2]);
            }
        },
        error);
    SDL_UnlockSurface(surface);
    return saved;
}

bool save_numbered_screenshot(SDL_Surface* surface, int* number)
{
    char name[64];
    for (; *number < 100000; ++*number) {
        // Three digits are a minimum: 7 gives gaprunner-007.png, 1000 gives gaprunner-1000.png.
        std::snprintf(name, sizeof name, "gaprunner-%03d.png", *number);
        const std::string path = player_file(name, true);
        if (output_exists(path.c_str()))
            continue;
        std::string error;
        // *number stays on the name just used; the next call finds that file and moves on, or
        // tries the name again if saving failed.
        if (save_png(surface, path.c_str(), &error))
            return true;
        std::fprintf(stderr, "gaprunner: cannot save the screenshot %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::fprintf(stderr, "gaprunner: cannot save a screenshot: gaprunner-000.png to "
                         "gaprunner-99999.png are all taken\n");
    return false;
}

}  // namespace platform
