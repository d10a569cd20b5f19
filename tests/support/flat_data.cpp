#include "support/flat_data.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/screenshot.h"

namespace flat {

namespace {

SDL_Surface* new_picture(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Rgb c)
{
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w);
    r.h = static_cast<Uint16>(h);
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                   static_cast<Uint8>(c.b)));
}

void write_flat_bmp(const replay::Sandbox& box, const std::string& name, int w, int h, Rgb c)
{
    box.remove_file(name);  // never write through a link into the data
    SDL_Surface* s = new_picture(w, h);
    ASSERT_NE(s, nullptr);
    fill(s, 0, 0, w, h, c);
    EXPECT_EQ(SDL_SaveBMP(s, box.path(name).c_str()), 0) << name;
    SDL_FreeSurface(s);
}

}  // namespace

Rgb background_at(int x) { return (x / 16) % 2 == 0 ? stripe_even : stripe_odd; }

void write_pictures(const replay::Sandbox& box)
{
    write_flat_bmp(box, "ship1.bmp", 32, 24, ship1);
    write_flat_bmp(box, "ship2.bmp", 32, 24, ship2);
    write_flat_bmp(box, "ship3.bmp", 32, 24, ship3);
    write_flat_bmp(box, "item1.bmp", 24, 24, item);
    write_flat_bmp(box, "block1.bmp", 40, 30, block);

    box.remove_file("background1.png");
    SDL_Surface* s = new_picture(1280, 240);
    ASSERT_NE(s, nullptr);
    for (int x = 0; x < 1280; x += 16)
        fill(s, x, 0, 16, 240, background_at(x));
    EXPECT_TRUE(platform::save_png(s, box.path("background1.png").c_str()));
    SDL_FreeSurface(s);
}

bool near(Rgb a, Rgb b)
{
    // A 5-bit channel loses up to 7 on the way to the display and back.
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

std::string describe(Rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

Image read_bmp(const std::string& path)
{
    Image image;
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded)
        return image;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x000000FF,
                                          0x0000FF00, 0x00FF0000, 0);
    SDL_BlitSurface(loaded, nullptr, s, nullptr);
    image.w = s->w;
    image.h = s->h;
    image.px.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[x], s->format, &r, &g, &b);
            image.px[static_cast<size_t>(y) * s->w + x] = {r, g, b};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    return image;
}

}  // namespace flat
