// PNG files of 8-bit RGB or RGBA pixels, written whole or not at all: the
// desktop's screenshots, and at build time the desktop icon's files and the
// pictures of the game's data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Fills one row of the picture: `width` pixels of `channels` bytes each.
using PngRow = std::function<void(int y, std::uint8_t* row)>;

// Writes a `width` x `height` picture of `channels` bytes a pixel (3: RGB,
// 4: RGBA) into `path`, asking `fill_row` for each row, top first. False
// when the file cannot be written whole, with *error saying why; nothing is
// left under the name then.
bool write_png(const char* path, int width, int height, int channels, const PngRow& fill_row,
               std::string* error);
