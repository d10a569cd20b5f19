/*
 * Writes flat-coloured game pictures into a sandbox, then checks a screenshot against a frame's
 * trace values. The comparison paints the expected picture without texts, measures the text boxes
 * separately, and walks the pixels once. A pixel must match the painted picture or be text grey
 * inside a box. The colours written and the colours expected come from the same constants, and the
 * stripes from the same function, so the two sides cannot drift apart.
 */
#include "support/flat_data.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace flat {

using pictures::Picture;

// Integer division numbers the stripes: columns 0 to 15 give stripe 0, even, and 16 to 31 give
// stripe 1, odd.
Rgba background_at(int x) { return (x / 16) % 2 == 0 ? stripe_even : stripe_odd; }

void write_pictures(const replay::Sandbox& box)
{
    const struct {
        const char* name;
        int w, h;
        Rgba colour;
    } flat_files[] = {
        {"ship1.bmp", 32, 24, ship1}, {"ship2.bmp", 32, 24, ship2}, {"ship3.bmp", 32, 24, ship3},
        {"item1.bmp", 24, 24, item},  {"block1.bmp", 40, 30, block},
    };
    for (const auto& f : flat_files) {
        box.remove_file(f.name);  // never write through a link into the data
        EXPECT_TRUE(pictures::write_bmp(box.path(f.name), Picture(f.w, f.h, f.colour))) << f.name;
    }
    Picture background(1280, 240, stripe_even);
    for (int x = 0; x < 1280; x += 16)
        background.fill(x, 0, 16, 240, background_at(x));
    box.remove_file("background1.png");
    EXPECT_TRUE(pictures::write_png(box.path("background1.png"), background, false));
}

namespace {

struct TextBox {
    const char* what;
    int x, y, w, h;
};

// The frame without its texts.
Picture expected_picture(const replay::GameFrame& f, Rgba ship)
{
    Picture e(320, 240, stripe_even);
    auto put = [&](int x, int y, int w, int h, Rgba c) { e.fill(x, y, w, h, c); };
    // The window may start inside a stripe, so each column is looked up alone: with bgX 10, screen
    // column 6 is picture column 16, the first odd one.
    for (int x = 0; x < 320; ++x)
        put(x, 0, 1, 240, background_at(f.bgX + x));
    // Later fills overwrite earlier ones, so the order here is the stacking order: blocks cover
    // the ship and the item, and the two rows at the edges cover the blocks.
    put(f.ship_x, f.ship_y, 32, 24, ship);
    put(f.item_x, f.item_y, 24, 24, item);
    // c[0] is the column's x and c[1] and c[2] are its open slots. Eight slots of 30 px fill the
    // 240 px height, slot 3 covering y 60 to 89.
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
        // If the font does not open, the width stays 0, which compare_with_frame reports as a text
        // it cannot size.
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

std::string compare_with_frame(const Picture& shot, const replay::GameFrame& f, Rgba ship)
{
    if (shot.w != 320 || shot.h != 240)
        return "the screenshot is not a 320x240 picture";
    const Picture want = expected_picture(f, ship);
    const std::vector<TextBox> texts = text_boxes(f);
    for (const TextBox& t : texts)
        if (t.w <= 0)
            return std::string("cannot size the ") + t.what + " text";

    // Counts, per text, the grey pixels that differ from the picture beneath; pixels that already
    // match it are skipped before this count.
    std::vector<int> grey(texts.size(), 0);
    int wrong = 0;
    std::string first_wrong;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Rgba got = shot.at(x, y);
            if (pictures::near(got, want.at(x, y)))
                continue;
            // The last text drawn over a pixel is the one that shows there.
            int in_text = -1;
            for (size_t k = 0; k < texts.size(); ++k)
                if (x >= texts[k].x && x < texts[k].x + texts[k].w && y >= texts[k].y &&
                    y < texts[k].y + texts[k].h)
                    in_text = static_cast<int>(k);
            if (in_text >= 0 && pictures::near(got, pictures::text_grey)) {
                ++grey[static_cast<size_t>(in_text)];
                continue;
            }
            // The scan goes row by row, so the pixel described is the leftmost one in the topmost
            // differing row.
            if (wrong++ == 0)
                first_wrong = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                              pictures::describe(got) + ", not " + pictures::describe(want.at(x, y));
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
