/*
 * Builds single-colour BMP files byte by byte and reads saved screenshots back as plain RGB
 * values. The writer needs no SDL surface, while the reader lets SDL decode the file and then
 * converts each pixel through the surface's own format.
 */
#include "support/flat_pictures.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace flat {

// Dropping the low three bits of a channel shifts it by up to 7, as 255 becomes 248, so a
// difference of 8 still counts as equal and 9 does not.
bool same(Colour a, Colour b)
{
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::string describe(Colour c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

namespace {

// BMP fields are little-endian; shifting the value out low byte first gives that order on any
// host.
void put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

bool write_bmp(const std::string& path, int width, int height, Colour colour)
{
    // BMP rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and round up to 32,
    // while 32 pixels take exactly 96.
    const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t image = row * static_cast<std::uint32_t>(height);
    std::string out = "BM";
    // The pixels start after 54 bytes, a 14-byte file header and a 40-byte info header, so the
    // field order and widths below must add up to that.
    put32(out, 54 + image);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, image);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    std::string line;
    for (int x = 0; x < width; ++x) {
        // 24-bit BMP pixels are stored blue, green, red.
        line += static_cast<char>(colour.b);
        line += static_cast<char>(colour.g);
        line += static_cast<char>(colour.r);
    }
    line.resize(row, '\0');
    // A positive height means rows run bottom to top, which makes no difference here as they are
    // all identical.
    for (int y = 0; y < height; ++y)
        out += line;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out;
    return static_cast<bool>(file);
}

Screenshot read_screenshot(const std::string& path)
{
    Screenshot shot;
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    if (!surface)
        return shot;
    shot.width = surface->w;
    shot.height = surface->h;
    shot.pixels.resize(static_cast<size_t>(surface->w) * surface->h);
    const int bpp = surface->format->BytesPerPixel;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by pitch, since a row may carry padding beyond its pixels.
        const Uint8* rowp = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint8* p = rowp + x * bpp;
            Uint32 value = 0;
            switch (bpp) {
            case 1: value = *p; break;
            case 2: value = *reinterpret_cast<const Uint16*>(p); break;
            case 3: value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (p[0] | p[1] << 8 | p[2] << 16)
                                                               : (p[2] | p[1] << 8 | p[0] << 16);
                break;
            default: value = *reinterpret_cast<const Uint32*>(p); break;
            }
            Uint8 r = 0, g = 0, b = 0;
            // The surface's format turns the raw value, whether palette index or packed bits, into
            // 8-bit channels.
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            shot.pixels[static_cast<size_t>(y) * surface->w + x] = {r, g, b};
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return shot;
}

}  // namespace flat
