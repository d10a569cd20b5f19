#include "platform/scaler.h"

#include <cstring>

namespace platform {

namespace {

// One screen row, widened into the first window row of its square; the
// other rows of the square are copies of it.
template <typename Pixel>
void scale_rows(const std::uint16_t* src, int src_pitch, int w, int h, const std::uint32_t* colours,
                unsigned char* dst, int dst_pitch, int scale)
{
    const size_t row_bytes = static_cast<size_t>(w) * scale * sizeof(Pixel);
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* in =
            reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const unsigned char*>(src) + static_cast<size_t>(y) * src_pitch);
        unsigned char* first = dst + static_cast<size_t>(y) * scale * dst_pitch;
        Pixel* out = reinterpret_cast<Pixel*>(first);
        switch (scale) {
        case 1:
            for (int x = 0; x < w; ++x)
                out[x] = static_cast<Pixel>(colours[in[x]]);
            break;
        case 2:
            for (int x = 0; x < w; ++x, out += 2)
                out[0] = out[1] = static_cast<Pixel>(colours[in[x]]);
            break;
        case 3:
            for (int x = 0; x < w; ++x, out += 3)
                out[0] = out[1] = out[2] = static_cast<Pixel>(colours[in[x]]);
            break;
        case 4:
            for (int x = 0; x < w; ++x, out += 4)
                out[0] = out[1] = out[2] = out[3] = static_cast<Pixel>(colours[in[x]]);
            break;
        default:
            for (int x = 0; x < w; ++x) {
                const Pixel p = static_cast<Pixel>(colours[in[x]]);
                for (int k = 0; k < scale; ++k)
                    *out++ = p;
            }
            break;
        }
        for (int k = 1; k < scale; ++k)
            std::memcpy(first + static_cast<size_t>(k) * dst_pitch, first, row_bytes);
    }
}

}  // namespace

void scale_picture(const std::uint16_t* src, int src_pitch, int w, int h, const std::uint32_t* colours,
                   void* dst, int dst_pitch, int bytes_per_pixel, int scale)
{
    if (w <= 0 || h <= 0 || scale <= 0)
        return;
    unsigned char* out = static_cast<unsigned char*>(dst);
    if (bytes_per_pixel == 4)
        scale_rows<std::uint32_t>(src, src_pitch, w, h, colours, out, dst_pitch, scale);
    else if (bytes_per_pixel == 2)
        scale_rows<std::uint16_t>(src, src_pitch, w, h, colours, out, dst_pitch, scale);
}

}  // namespace platform
