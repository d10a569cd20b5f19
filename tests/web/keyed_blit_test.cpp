// The web build blits in memory (its SDL would draw on canvases): every
// blit must draw what SDL's own blit draws natively, with the same
// clipping, the key colour's pixels left out, and report the same
// rectangle. Each case is blitted both ways onto the same screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/web_keyed_blit.h"

namespace {

constexpr std::uint32_t key = 0x0000FFFF;  // cyan, as the game keys its pictures
constexpr int screen_w = 320, screen_h = 240;

struct BlitCase {
    const char* name;
    int src_w, src_h;
    bool window;
    SDL_Rect window_rect;  // used when `window`
    int x, y;
};

// A picture of varied pixels, about a quarter of them the key colour.
std::vector<std::uint32_t> picture(int w, int h, std::uint32_t seed)
{
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h);
    for (auto& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = (seed >> 9) % 4 == 0 ? key : (seed >> 8) & 0x00FFFFFF;
    }
    return pixels;
}

SDL_Surface* surface_of(std::vector<std::uint32_t>& pixels, int w, int h)
{
    return SDL_CreateRGBSurfaceFrom(pixels.data(), w, h, 32, w * 4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0);
}

class KeyedBlit : public ::testing::TestWithParam<BlitCase> {};

TEST_P(KeyedBlit, DrawsWhatSdlDraws)
{
    const BlitCase& c = GetParam();
    std::vector<std::uint32_t> source = picture(c.src_w, c.src_h, 7);
    std::vector<std::uint32_t> native_screen = picture(screen_w, screen_h, 11);
    std::vector<std::uint32_t> web_screen = native_screen;

    // Natively: SDL's blit with the colour key.
    SDL_Surface* src = surface_of(source, c.src_w, c.src_h);
    SDL_Surface* dst = surface_of(native_screen, screen_w, screen_h);
    ASSERT_NE(src, nullptr);
    ASSERT_NE(dst, nullptr);
    ASSERT_EQ(SDL_SetColorKey(src, SDL_SRCCOLORKEY, key), 0);
    SDL_Rect window = c.window_rect;
    SDL_Rect native_drawn = {static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), 0, 0};
    ASSERT_EQ(SDL_BlitSurface(src, c.window ? &window : nullptr, dst, &native_drawn), 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);

    // The web build's way: the key's pixels clear (top byte 0), the others
    // opaque, as its SDL_SetColorKey leaves them.
    std::vector<std::uint32_t> keyed = source;
    for (auto& p : keyed)
        p = p == key ? p : p | 0xFF000000;
    for (auto& p : web_screen)
        p |= 0xFF000000;
    const platform::PixelBuffer from{keyed.data(), c.src_w, c.src_h, c.src_w * 4};
    platform::PixelBuffer to{web_screen.data(), screen_w, screen_h, screen_w * 4};
    const platform::Area area{c.window_rect.x, c.window_rect.y, c.window_rect.w, c.window_rect.h};
    const platform::Area drawn = platform::keyed_blit(from, c.window ? &area : nullptr, to, c.x, c.y);

    size_t differing = 0;
    for (size_t i = 0; i < web_screen.size(); ++i)
        differing += (web_screen[i] & 0x00FFFFFF) != (native_screen[i] & 0x00FFFFFF);
    EXPECT_EQ(differing, 0u) << "pixels differ from SDL's blit";
    EXPECT_EQ(drawn.w, native_drawn.w);
    EXPECT_EQ(drawn.h, native_drawn.h);
    if (native_drawn.w > 0 && native_drawn.h > 0) {
        EXPECT_EQ(drawn.x, native_drawn.x);
        EXPECT_EQ(drawn.y, native_drawn.y);
    }
}

// The game's blits and their edges: pictures wholly inside, across each
// edge of the screen and wholly outside it, and windows of a picture that
// reach past the picture or start before it.
const BlitCase cases[] = {
    {"inside", 24, 24, false, {}, 100, 50},
    {"at_origin", 32, 24, false, {}, 0, 0},
    {"across_left", 24, 24, false, {}, -10, 30},
    {"across_top", 40, 30, false, {}, 60, -12},
    {"across_right", 40, 30, false, {}, 300, 100},
    {"across_bottom", 24, 24, false, {}, 64, 230},
    {"across_corner", 24, 24, false, {}, 310, 228},
    {"outside_right", 24, 24, false, {}, 320, 216},  // the sixth stock icon
    {"outside_left", 24, 24, false, {}, -24, 10},
    {"far_outside", 24, 24, false, {}, 5000, -3000},
    {"larger_than_screen", 400, 300, false, {}, -20, -30},
    {"background_window", 1280, 240, true, {640, 0, 320, 240}, 0, 0},
    {"window_past_the_picture", 1100, 240, true, {960, 0, 320, 240}, 0, 0},
    {"window_before_the_picture", 100, 80, true, {-8, -5, 50, 40}, 20, 30},
    {"window_past_both_ends", 100, 80, true, {-8, -5, 200, 200}, 20, 30},
    {"window_and_screen_edges", 100, 80, true, {10, 10, 60, 60}, 290, -20},
    {"empty_window", 100, 80, true, {10, 10, 0, 0}, 20, 30},
    {"window_outside_the_picture", 100, 80, true, {120, 0, 30, 30}, 20, 30},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyedBlit, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

}  // namespace
