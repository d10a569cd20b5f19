// The two blits, on plain surfaces: the whole picture at a place, or a
// window of it; SDL's clipping keeps what falls outside the target or the
// picture from being drawn, and positions wrap as 16-bit values.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "draw.h"

namespace {

const Uint32 red = 0xFF0000;
const Uint32 black = 0x000000;

SDL_Surface* surface(int w, int h, Uint32 colour)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_FillRect(s, nullptr, colour);
    return s;
}

Uint32 pixel(SDL_Surface* s, int x, int y)
{
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

// The target's pixels as rows of '#' (red) and '.' (anything else).
std::string picture_of(SDL_Surface* s)
{
    std::string out;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x)
            out += pixel(s, x, y) == red ? '#' : '.';
        out += '\n';
    }
    return out;
}

// The rows of a w x h target with red exactly in [x0, x1) x [y0, y1).
std::string expected(int w, int h, int x0, int y0, int x1, int y1)
{
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            out += x >= x0 && x < x1 && y >= y0 && y < y1 ? '#' : '.';
        out += '\n';
    }
    return out;
}

struct BlitCase {
    const char* what;
    int x, y;           // where
    int w, h, x2, y2;   // the window, or w = -1 for the whole picture
    int x0, y0, x1, y1;  // the red pixels expected on the 12x10 target
};

// A 4x3 red picture onto a 12x10 black target.
const BlitCase blit_cases[] = {
    {"whole picture inside", 2, 3, -1, 0, 0, 0, 2, 3, 6, 6},
    {"whole picture past the right and bottom edges", 10, 8, -1, 0, 0, 0, 10, 8, 12, 10},
    {"whole picture past the left and top edges", -2, -1, -1, 0, 0, 0, 0, 0, 2, 2},
    {"whole picture entirely outside", 20, 20, -1, 0, 0, 0, 0, 0, 0, 0},
    {"x wraps as a 16-bit value", 65536 + 5, 1, -1, 0, 0, 0, 5, 1, 9, 4},
    {"window inside the picture", 1, 1, 2, 2, 1, 1, 1, 1, 3, 3},
    {"window reaching past the picture's right and bottom", 5, 4, 10, 10, 2, 1, 5, 4, 7, 6},
    {"window starting past the picture", 5, 4, 4, 4, 6, 0, 0, 0, 0, 0},
    {"window larger than the picture at its origin", 0, 0, 320, 240, 0, 0, 0, 0, 4, 3},
};

class Blit : public ::testing::TestWithParam<BlitCase> {};

TEST_P(Blit, DrawsOnlyWhatLiesInsideBothSurfaces)
{
    const BlitCase& c = GetParam();
    SCOPED_TRACE(c.what);
    SDL_Surface* img = surface(4, 3, red);
    SDL_Surface* target = surface(12, 10, black);
    ASSERT_NE(img, nullptr);
    ASSERT_NE(target, nullptr);
    if (c.w < 0)
        DrawIMG(img, target, c.x, c.y);
    else
        DrawIMG(img, target, c.x, c.y, c.w, c.h, c.x2, c.y2);
    EXPECT_EQ(picture_of(target), expected(12, 10, c.x0, c.y0, c.x1, c.y1));
    SDL_FreeSurface(img);
    SDL_FreeSurface(target);
}

INSTANTIATE_TEST_SUITE_P(Clipping, Blit, ::testing::ValuesIn(blit_cases));

TEST(BlitEmpty, AnEmptyPictureDrawsNothing)
{
    SDL_Surface* target = surface(12, 10, black);
    DrawIMG(nullptr, target, 0, 0);
    DrawIMG(nullptr, target, 0, 0, 5, 5, 0, 0);
    EXPECT_EQ(picture_of(target), expected(12, 10, 0, 0, 0, 0));
    SDL_FreeSurface(target);
}

}  // namespace
