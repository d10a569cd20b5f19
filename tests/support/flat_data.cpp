#include "support/flat_data.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

struct TextBox {
    const char* what;
    int x, y, w, h;
};

// The frame without its texts.
Image expected_picture(const replay::GameFrame& f, Rgb ship)
{
    Image e;
    e.w = 320;
    e.h = 240;
    e.px.resize(320 * 240);
    auto put = [&](int x0, int y0, int w, int h, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(240, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(320, x0 + w); ++x)
                e.px[static_cast<size_t>(y) * 320 + x] = c;
    };
    for (int x = 0; x < 320; ++x)
        put(x, 0, 1, 240, background_at(f.bgX + x));
    put(f.ship_x, f.ship_y, 32, 24, ship);
    put(f.item_x, f.item_y, 24, 24, item);
    for (const auto& c : f.cols)
        for (int s = 1; s <= 8; ++s)
            if (s != c[1] && s != c[2])
                put(c[0], 30 * s - 30, 40, 30, block);
    for (int i = f.items; i >= 1; --i)
        put(64 * i - 64, 216, 24, 24, item);
    for (int i = f.life; i >= 1; --i)
        put(32 * i - 32, 0, 32, 24, ship);
    return e;
}

// The boxes of the texts the frame draws, sized with the game's font.
std::vector<TextBox> text_boxes(const replay::GameFrame& f)
{
    std::vector<TextBox> boxes;
    TTF_Init();
    auto add = [&](const char* what, const std::string& s, int points, int x, int y) {
        TTF_Font* font = TTF_OpenFont(GAPRUNNER_DATA_DIR "/evanescent.ttf", points);
        int w = 0, h = 0;
        if (font)
            TTF_SizeText(font, s.c_str(), &w, &h);
        TTF_CloseFont(font);
        boxes.push_back({what, x, y, w, h});
    };
    if (f.hud.size() == 2) {
        add("score", f.hud[0], 40, 0, 0);
        add("speed", f.hud[1], 28, 200, 0);
    }
    if (f.has_banner)
        add("banner", f.banner, 60, 40, 80);
    TTF_Quit();
    return boxes;
}

}  // namespace

std::string compare_with_frame(const Image& shot, const replay::GameFrame& f, Rgb ship)
{
    if (shot.w != 320 || shot.h != 240)
        return "the screenshot is not a 320x240 picture";
    const Image want = expected_picture(f, ship);
    const std::vector<TextBox> texts = text_boxes(f);
    for (const TextBox& t : texts)
        if (t.w <= 0)
            return std::string("cannot size the ") + t.what + " text";

    std::vector<int> grey(texts.size(), 0);
    int wrong = 0;
    std::string first_wrong;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Rgb got = shot.at(x, y);
            if (near(got, want.at(x, y)))
                continue;
            // The last text drawn over a pixel is the one that shows there.
            int in_text = -1;
            for (size_t k = 0; k < texts.size(); ++k)
                if (x >= texts[k].x && x < texts[k].x + texts[k].w && y >= texts[k].y &&
                    y < texts[k].y + texts[k].h)
                    in_text = static_cast<int>(k);
            if (in_text >= 0 && near(got, text_grey)) {
                ++grey[static_cast<size_t>(in_text)];
                continue;
            }
            if (wrong++ == 0)
                first_wrong = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                              describe(got) + ", not " + describe(want.at(x, y));
        }
    }
    std::string result;
    if (wrong > 0)
        result += std::to_string(wrong) + " pixels differ, the first at " + first_wrong + ". ";
    for (size_t k = 0; k < texts.size(); ++k)
        if (grey[k] <= 20)
            result += std::string("the ") + texts[k].what + " text is not drawn at its place. ";
    return result;
}

}  // namespace flat
