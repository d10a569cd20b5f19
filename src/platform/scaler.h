// Nearest-neighbour scaling of the 16-bit screen by a whole number, the
// desktop window's picture: every game pixel becomes a square of
// scale x scale window pixels.
#pragma once

#include <cstdint>

namespace platform {

// Scales the w x h picture at `src` (`src_pitch` bytes a row, one 16-bit
// value a pixel) by `scale` into `dst` (`dst_pitch` bytes a row,
// `bytes_per_pixel` 2 or 4), each value looked up in `colours` (65536
// entries, the window's pixel for each screen value). Writes exactly
// w*scale x h*scale pixels from `dst` on and nothing else.
void scale_picture(const std::uint16_t* src, int src_pitch, int w, int h, const std::uint32_t* colours,
                   void* dst, int dst_pitch, int bytes_per_pixel, int scale);

}  // namespace platform
