#include "platform/scaler.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

#if defined(__SSE2__)
// Four screen pixels widened into `Scale` groups of four window pixels
// (scale 3: aaab bbcc cddd), each group one 16-byte store.
template <int Scale>
void widen(__m128i v, __m128i* out);

template <>
void widen<2>(__m128i v, __m128i* out)
{
    out[0] = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 0, 0));
    out[1] = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 2, 2));
}

template <>
void widen<3>(__m128i v, __m128i* out)
{
    out[0] = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0));
    out[1] = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1));
    out[2] = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2));
}

template <>
void widen<4>(__m128i v, __m128i* out)
{
    out[0] = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0));
    out[1] = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1));
    out[2] = _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2));
    out[3] = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
}

// The row's pixels four at a time, stored straight into every window row
// of their squares: no row is written first and copied after, which
// halves what the scaler moves at the usual scales. Returns how many
// pixels it did; the rest of the row is the plain loop's.
template <int Scale>
int widen_row(const std::uint16_t* in, int w, const std::uint32_t* colours, unsigned char* first, int dst_pitch)
{
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i v = _mm_set_epi32(static_cast<int>(colours[in[x + 3]]), static_cast<int>(colours[in[x + 2]]),
                                        static_cast<int>(colours[in[x + 1]]), static_cast<int>(colours[in[x]]));
        __m128i groups[Scale];
        widen<Scale>(v, groups);
        unsigned char* at = first + static_cast<size_t>(x) * Scale * 4;
        for (int row = 0; row < Scale; ++row, at += dst_pitch) {
            for (int g = 0; g < Scale; ++g)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16 * g), groups[g]);
        }
    }
    return x;
}
#endif

// How many of the row's pixels, from its start, the fast path did, into
// every row of their squares: none where there is no fast path.
template <typename Pixel>
int widen_fast(const std::uint16_t* in, int w, const std::uint32_t* colours, unsigned char* first, int dst_pitch,
               int scale)
{
#if defined(__SSE2__)
    if (sizeof(Pixel) == 4) {
        switch (scale) {
        case 2:
            return widen_row<2>(in, w, colours, first, dst_pitch);
        case 3:
            return widen_row<3>(in, w, colours, first, dst_pitch);
        case 4:
            return widen_row<4>(in, w, colours, first, dst_pitch);
        default:
            break;
        }
    }
#else
    (void)in, (void)w, (void)colours, (void)first, (void)dst_pitch, (void)scale;
#endif
    return 0;
}

// One screen row, widened into the first window row of its square; the
// other rows of the square are copies of it. The fast path, where there is
// one, writes all the rows of its part itself.
template <typename Pixel>
void scale_rows(const std::uint16_t* src, int src_pitch, int w, int h, const std::uint32_t* colours,
                unsigned char* dst, int dst_pitch, int scale)
{
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* in =
            reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const unsigned char*>(src) + static_cast<size_t>(y) * src_pitch);
        unsigned char* first = dst + static_cast<size_t>(y) * scale * dst_pitch;
        const int done = widen_fast<Pixel>(in, w, colours, first, dst_pitch, scale);
        const size_t skip = static_cast<size_t>(done) * scale * sizeof(Pixel);
        Pixel* out = reinterpret_cast<Pixel*>(first + skip);
        switch (scale) {
        case 1:
            for (int x = done; x < w; ++x)
                *out++ = static_cast<Pixel>(colours[in[x]]);
            break;
        case 2:
            for (int x = done; x < w; ++x, out += 2)
                out[0] = out[1] = static_cast<Pixel>(colours[in[x]]);
            break;
        case 3:
            for (int x = done; x < w; ++x, out += 3)
                out[0] = out[1] = out[2] = static_cast<Pixel>(colours[in[x]]);
            break;
        case 4:
            for (int x = done; x < w; ++x, out += 4)
                out[0] = out[1] = out[2] = out[3] = static_cast<Pixel>(colours[in[x]]);
            break;
        default:
            for (int x = done; x < w; ++x) {
                const Pixel p = static_cast<Pixel>(colours[in[x]]);
                for (int k = 0; k < scale; ++k)
                    *out++ = p;
            }
            break;
        }
        const size_t rest = static_cast<size_t>(w - done) * scale * sizeof(Pixel);
        for (int k = 1; k < scale && rest > 0; ++k)
            std::memcpy(first + static_cast<size_t>(k) * dst_pitch + skip, first + skip, rest);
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
