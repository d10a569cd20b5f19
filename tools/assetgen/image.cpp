/*
 * Stores a canvas as one row-by-row array of pixels and writes it out as PNG or BMP. Painting
 * fills the array, keep_off_key may then adjust colours in place, and a writer reads the result
 * without changing it. Neither writer runs that adjustment itself, so a caller that wants it must
 * do so before saving.
 */
#include "image.h"

#include <cstdio>

#include "platform/png_writer.h"

Image::Image(int w, int h, Rgb fill)
    : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill)
{
}

// Parts of the window outside the picture stay black, the default fill, not kKey: a crop starting
// at x = -2 has two black columns on its left.
Image Image::crop(int x, int y, int w, int h) const
{
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (inside(x + i, y + j))
                out.at(i, j) = get(x + i, y + j);
    return out;
}

void keep_off_key(Image& img, bool keyed)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgb& c = img.at(x, y);
            if (keyed && c == kKey)
                continue;
            // Green 240 is below the 252 that the test needs, so (4, 254, 250) becomes (4, 240,
            // 250) and stays visible. With keyed false, exact cyan is changed as well.
            if (converts_to_key(c))
                c.g = 240;
        }
}

namespace {

// Closes the stream on every way out of the scope; f is null when the open failed, so users must
// test it.
struct File {
    std::FILE* f;
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~File()
    {
        if (f)
            std::fclose(f);
    }
};

bool report(const std::string& path)
{
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

// The game's own PNG writer (the screenshots' and the icon's): a file that
// cannot be written whole is not left behind.
bool write_png(const Image& img, const std::string& path)
{
    // The buffer takes three bytes a pixel in red, green, blue order.
    const auto fill_row = [&img](int y, std::uint8_t* row) {
        for (int x = 0; x < img.width(); ++x) {
            Rgb c = img.get(x, y);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    };
    std::string error;
    if (!write_png(path.c_str(), img.width(), img.height(), 3, fill_row, &error)) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

namespace {

// Shifting puts the low byte first whatever the machine's own byte order: 0x1234 in two bytes
// becomes 34 12.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

bool write_bmp(const Image& img, const std::string& path)
{
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(img.width()) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(img.height());
    std::vector<std::uint8_t> out;
    out.reserve(54 + pixels);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    put_le(out, 54 + pixels, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    // BITMAPINFOHEADER: bottom-up, 24 bits, no compression, 72 dpi
    put_le(out, 40, 4);
    put_le(out, static_cast<std::uint32_t>(img.width()), 4);
    put_le(out, static_cast<std::uint32_t>(img.height()), 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, pixels, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    // A positive height in the header means the bottom row comes first, and each pixel is stored
    // blue first.
    for (int y = img.height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.width(); ++x) {
            Rgb c = img.get(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(img.width()) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    File file(path);
    // The flush brings out errors in buffered data here, because the destructor ignores what
    // fclose returns.
    if (!file.f || std::fwrite(out.data(), 1, out.size(), file.f) != out.size() || std::fflush(file.f) != 0)
        return report(path);
    return true;
}
