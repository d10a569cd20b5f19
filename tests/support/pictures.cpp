/*
 * Writes test images byte by byte, without an image library, and reads screenshots back through
 * SDL. write_png() gathers its rows, wraps them in an uncompressed zlib stream and frames the
 * result as chunks with checksums; write_bmp() lays out a 24-bit file directly. Both build the
 * whole file in memory before write_all() puts it on disk. Colour checks on the pixels read back
 * go through near(), which allows a tolerance.
 */
#include "support/pictures.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace pictures {

namespace {

// CRC-32 as PNG wants it, without a table. The inversions at both ends cancel between calls, so
// passing an earlier result as crc carries on over more data. In the inner loop 0 - (crc & 1) is
// all ones when the low bit is set and 0 otherwise, which applies the polynomial without a branch.
std::uint32_t crc32(const std::uint8_t* data, size_t n, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32be(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// type must have four characters. The length counts the data alone, while the checksum covers type
// and data, so those two are joined in body first.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    put32be(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(body.data(), body.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    size_t pos = 0;
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465. The
    // condition comes last so that empty input still gets its one final block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        put_le(out, static_cast<std::uint32_t>(n), 2);
        put_le(out, static_cast<std::uint32_t>(~n & 0xFFFF), 2);
        out.insert(out.end(), raw.begin() + static_cast<long>(pos),
                   raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the raw bytes. It goes out high byte first, unlike the block lengths above.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32be(out, (b << 16) | a);
    return out;
}

bool write_all(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// The rectangle is clipped to the picture, as set() has no bounds check: x = -5 with width 10
// paints columns 0 to 4.
void Picture::fill(int x, int y, int width, int height, Rgba c)
{
    for (int j = std::max(0, y); j < std::min(h, y + height); ++j)
        for (int i = std::max(0, x); i < std::min(w, x + width); ++i)
            set(i, j, c);
}

bool near(Rgba x, Rgba y)
{
    return std::abs(x.r - y.r) <= 10 && std::abs(x.g - y.g) <= 10 && std::abs(x.b - y.b) <= 10;
}

std::string describe(Rgba c)
{
    char s[32];
    std::snprintf(s, sizeof s, "(%d, %d, %d)", c.r, c.g, c.b);
    return s;
}

bool write_png(const std::string& path, const Picture& p, bool with_alpha)
{
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32be(ihdr, static_cast<std::uint32_t>(p.w));
    put32be(ihdr, static_cast<std::uint32_t>(p.h));
    ihdr.push_back(8);                   // bits per channel
    ihdr.push_back(with_alpha ? 6 : 2);  // RGBA or RGB
    // The compression, filter and interlace methods, in that order.
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    chunk(out, "IHDR", ihdr);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < p.h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < p.w; ++x) {
            const Rgba c = p.at(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
            if (with_alpha)
                raw.push_back(c.a);
        }
    }
    chunk(out, "IDAT", zlib_stored(raw));
    chunk(out, "IEND", {});
    return write_all(path, out);
}

bool write_bmp(const std::string& path, const Picture& p)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and takes 16.
    const int row = (p.w * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * p.h);
    std::vector<std::uint8_t> out = {'B', 'M'};
    // The pixels follow 14 bytes of file header and 40 of info header, hence 54. A 5 by 2 picture
    // has 32 bytes of pixels and makes a file of 86.
    put_le(out, 54 + pixels, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);
    put_le(out, static_cast<std::uint32_t>(p.w), 4);
    put_le(out, static_cast<std::uint32_t>(p.h), 4);  // bottom-up
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);  // no compression
    put_le(out, pixels, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = p.h - 1; y >= 0; --y) {
        for (int x = 0; x < p.w; ++x) {
            const Rgba c = p.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (int pad = p.w * 3; pad < row; ++pad)
            out.push_back(0);
    }
    return write_all(path, out);
}

Picture read_bmp(const std::string& path)
{
    SDL_Surface* s = SDL_LoadBMP(path.c_str());
    if (!s)
        return Picture();
    Picture p(s->w, s->h, black);
    SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* line = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* q = line + x * bpp;
            Uint32 v = 0;
            switch (bpp) {
            case 1: v = q[0]; break;
            case 2: v = static_cast<Uint32>(q[0] | (q[1] << 8)); break;
            case 3: v = static_cast<Uint32>(q[0] | (q[1] << 8) | (q[2] << 16)); break;
            default: v = static_cast<Uint32>(q[0] | (q[1] << 8) | (q[2] << 16) | (q[3] << 24)); break;
            }
            Rgba c;
            // Resolves palette indexes and packed channel masks alike. c.a keeps its default of
            // 255.
            SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
            p.set(x, y, c);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

// Parts of the rectangle outside the picture are skipped, so the count can stay below w * h even
// on a flat picture.
int count_near(const Picture& p, int x, int y, int w, int h, Rgba c)
{
    int n = 0;
    for (int j = std::max(0, y); j < std::min(p.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(p.w, x + w); ++i)
            if (near(p.at(i, j), c))
                ++n;
    return n;
}

}  // namespace pictures
