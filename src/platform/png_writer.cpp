/*
 * Encodes a picture through libpng into a stdio stream, one row at a time, so that only a single
 * row is held in memory. The callbacks share a PngOutput with write_file: a failure in any of them
 * ends in png_failed, which jumps back to the setjmp, where everything is released and the file
 * removed. Only a successful flush and close make the result true.
 */
#include "platform/png_writer.h"

#include "platform/output_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Where the PNG goes, and the first thing that went wrong.
struct PngOutput {
    std::FILE* file;
    std::string error;
};

// The reason is stored before png_error, so that png_failed keeps it over "write failed"; EIO
// stands in where errno is 0.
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
    // The first reason wins. libpng requires that this handler not return, hence the jump.
    PngOutput* out = static_cast<PngOutput*>(png_get_error_ptr(png));
    if (out->error.empty())
        out->error = message;
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

bool write_file(const char* path, int width, int height, int channels, const PngRow& fill_row,
                std::string& error)
{
    std::FILE* file = platform::open_output(path);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    PngOutput out{file, ""};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, png_failed, png_warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Outside the setjmp's reach: libpng's longjmp may not rewind it.
    std::vector<png_byte> row(static_cast<size_t>(width) * channels);
    // setjmp gives 0 on the direct call and 1 after png_failed's jump, so this one branch serves
    // both failed creation and failed writing. A null png is caught before png_jmpbuf would use
    // it.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path);
        error = out.error.empty() ? "out of memory" : out.error;
        return false;
    }
    png_set_write_fn(png, &out, write_data, flush_data);
    png_set_IHDR(png, info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fill_row(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Cleared so that an old errno is not reported; the flush's own is saved before fclose can
    // change it.
    errno = 0;
    const bool flushed = std::fflush(file) == 0;
    const int flush_error = errno;
    // fclose stands first so that the stream is closed even when the flush failed.
    if (std::fclose(file) != 0 || !flushed) {
        error = std::strerror(flush_error != 0 ? flush_error : errno != 0 ? errno : EIO);
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace

bool write_png(const char* path, int width, int height, int channels, const PngRow& fill_row,
               std::string* error)
{
    std::string ignored;
    return write_file(path, width, height, channels, fill_row, error ? *error : ignored);
}
