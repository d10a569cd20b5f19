#include "image.h"

#include <cstdio>
#include <png.h>

Image::Image(int w, int h, Rgb fill)
    : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill)
{
}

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
            if (converts_to_key(c))
                c.g = 240;
        }
}

namespace {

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

bool write_png(const Image& img, const std::string& path)
{
    File file(path);
    if (!file.f)
        return report(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return report(path);
    }
    std::vector<png_byte> row(static_cast<std::size_t>(img.width()) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return report(path);
    }
    png_init_io(png, file.f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, img.width(), img.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            Rgb c = img.get(x, y);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.f) != 0 || std::ferror(file.f))
        return report(path);
    return true;
}

namespace {

void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

bool write_bmp(const Image& img, const std::string& path)
{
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
    if (!file.f || std::fwrite(out.data(), 1, out.size(), file.f) != out.size() || std::fflush(file.f) != 0)
        return report(path);
    return true;
}
