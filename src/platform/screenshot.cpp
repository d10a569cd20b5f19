#include "platform/screenshot.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Where the PNG goes, and the first thing that went wrong.
struct PngOutput {
    std::FILE* file;
    std::string error;
};

void write_data(png_structp png, png_bytep data, png_size_t length)
{
    PngOutput* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, out->file) != length) {
        out->error = std::strerror(errno != 0 ? errno : EIO);
        png_error(png, "write failed");
    }
}

void flush_data(png_structp png)
{
    PngOutput* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (std::fflush(out->file) != 0) {
        out->error = std::strerror(errno != 0 ? errno : EIO);
        png_error(png, "write failed");
    }
}

// libpng's own messages would go to standard error as they come; the
// caller says what went wrong on one line instead.
void png_failed(png_structp png, png_const_charp message)
{
    PngOutput* out = static_cast<PngOutput*>(png_get_error_ptr(png));
    if (out->error.empty())
        out->error = message;
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

}  // namespace

namespace {

bool write_png(SDL_Surface* surface, const char* path, std::string& error)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    PngOutput out{file, ""};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, png_failed, png_warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool locked = false;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        if (locked)
            SDL_UnlockSurface(surface);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path);
        error = out.error.empty() ? "out of memory" : out.error;
        return false;
    }
    const int w = surface->w;
    const int h = surface->h;
    png_set_write_fn(png, &out, write_data, flush_data);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    std::vector<png_byte> row(static_cast<size_t>(w) * 3);
    SDL_LockSurface(surface);
    locked = true;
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
    locked = false;
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    errno = 0;
    const bool flushed = std::fflush(file) == 0;
    const int flush_error = errno;
    if (std::fclose(file) != 0 || !flushed) {
        error = std::strerror(flush_error != 0 ? flush_error : errno != 0 ? errno : EIO);
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace

bool save_png(SDL_Surface* surface, const char* path, std::string* error)
{
    std::string ignored;
    return write_png(surface, path, error ? *error : ignored);
}

bool save_numbered_screenshot(SDL_Surface* surface, int* number)
{
    char name[64];
    struct stat st;
    for (; *number < 100000; ++*number) {
        std::snprintf(name, sizeof name, "gaprunner-%03d.png", *number);
        if (stat(name, &st) == 0)
            continue;
        std::string error;
        if (save_png(surface, name, &error))
            return true;
        std::fprintf(stderr, "gaprunner: cannot save the screenshot %s: %s\n", name, error.c_str());
        return false;
    }
    std::fprintf(stderr, "gaprunner: cannot save a screenshot: gaprunner-000.png to "
                         "gaprunner-99999.png are all taken\n");
    return false;
}

}  // namespace platform
