#include "screens.h"

#include <cmath>
#include <string>

#include "level_themes.h"
#include "noise.h"
#include "pixel_font.h"
#include "ships.h"
#include "ui.h"

namespace {

// The game's 40-point text: where the splash writes "Loading..." and the
// results write their two numbers, with room for ten digits.
constexpr int kLoadingX = 90, kLoadingY = 90;
constexpr int kScoreY = 90, kBestY = 170, kNumberH = 48;

void dim(Image& img, double keep) { shade_rect(img, 0, 0, img.width(), img.height(), keep); }

// Motion lines trailing a ship that flies right.
void speed_lines(Image& img, int x, int y, int h, Rng& rng, Rgb c)
{
    for (int k = 0; k < h / 3; ++k) {
        const int yy = y + rng.range(0, h - 1), len = rng.range(8, 30), gap = rng.range(0, 12);
        for (int i = 0; i < len; ++i)
            if (bayer(x - gap - i, yy) < 1.0 - i / static_cast<double>(len))
                img.set(x - gap - i, yy, c);
    }
}

} // namespace

Image splash_picture()
{
    Image img = theme_view(1, 380);
    dim(img, 0.85);
    // Calm, dark space where the game writes "Loading..." after a press.
    shade_soft(img, kLoadingX - 8, kLoadingY - 4, 236, 56, 0.3, 14);

    draw_logo(img, 160, 18, 5);
    draw_text_centered(img, 160, 64, "thread the gaps between the stars", kTextLight, kTextShadow);

    // The hero shot: the Kestrel racing out with star shards ahead of it.
    Rng rng(90);
    speed_lines(img, 40, 158, 44, rng, hex(0xc8a0e0));
    draw_sprite(img, ship_models()[0].paint(), 44, 152, 2);
    draw_sprite(img, theme_item(1), 150, 170);
    draw_sprite(img, theme_item(1), 196, 150);
    draw_sprite(img, theme_item(1), 242, 176);

    glass_panel(img, 74, 210, 172, 22, kGoldBottom, 0.3);
    draw_text_centered(img, 160, 217, "PRESS ANY BUTTON", kGoldTop, kTextShadow);
    return img;
}

Image menu_background_picture()
{
    Image img = theme_view(1, 0);
    dim(img, 0.6);
    draw_logo(img, 160, 16, 4);
    draw_text_centered(img, 160, 54, "a run through seven worlds", kTextLight, kTextShadow);

    // The three ships in formation on the left; the entries go on the right.
    Rng rng(91);
    speed_lines(img, 20, 160, 50, rng, hex(0x9a80c0));
    draw_sprite(img, ship_models()[1].paint(), 70, 148);
    draw_sprite(img, ship_models()[2].paint(), 76, 204);
    draw_sprite(img, ship_models()[0].paint(), 22, 166, 2);

    draw_hint(img, 160, 112, kChooseHint, "choose");
    draw_hint(img, 160, 124, kConfirmHint, "start");
    glass_panel(img, kOptionX, kOptionY, kOptionW, kOptionH, kGoldBottom);
    return img;
}

Image menu_option_picture(int selected)
{
    struct Entry {
        const char* label;
        const char* about;
    };
    static const Entry entries[3] = {{"STORY", "seven worlds"}, {"ARCADE", "endless run"}, {"EXIT", "leave the game"}};
    Image img = menu_background_picture().crop(kOptionX, kOptionY, kOptionW, kOptionH);
    for (int i = 0; i < 3; ++i) {
        const int y = 10 + i * 28;
        const bool on = i + 1 == selected;
        if (on) {
            // The highlight bar: a band of gold light behind the entry.
            for (int yy = y - 4; yy < y + 20; ++yy)
                for (int x = 6; x < kOptionW - 6; ++x) {
                    const double t = 0.55 - std::fabs(yy - (y + 7.5)) / 24.0;
                    img.at(x, yy) = dither_mix(img.get(x, yy), hex(0x6a3a10), t + 0.3, x, yy);
                }
            hline(img, 6, kOptionW - 7, y - 5, kGoldBottom);
            hline(img, 6, kOptionW - 7, y + 20, hex(0x7a4410));
            draw_text(img, 12, y, std::string(1, kPointerGlyph), kGoldTop, kTextShadow, 2);
            draw_headline(img, 28, y, entries[i].label, kGoldTop, kGoldBottom, kRim, 2);
            draw_text(img, kOptionW - 10 - text_width(entries[i].about), y + 6, entries[i].about, kTextLight,
                      kTextShadow);
        } else {
            draw_text(img, 28, y, entries[i].label, kTextDim, kTextShadow, 2);
        }
    }
    return img;
}

Image ship_select_picture(int selected)
{
    Image img = theme_view(7, 180);
    dim(img, 0.45);
    draw_headline_centered(img, 160, 12, "CHOOSE YOUR SHIP", kGoldTop, kGoldBottom, kRim, 2);
    for (int i = 0; i < 3; ++i) {
        const int x = 10 + i * 102, y = 40;
        const bool on = i + 1 == selected;
        const ShipModel& m = ship_models()[static_cast<std::size_t>(i)];
        Image ship = m.paint();
        glass_panel(img, x, y, 96, 100, on ? kGoldBottom : hex(0x5a6070), on ? 0.55 : 0.3);
        if (on) {
            // A spotlight on the chosen ship.
            for (int yy = y + 3; yy < y + 97; ++yy)
                for (int xx = x + 3; xx < x + 93; ++xx) {
                    const double d = std::hypot(xx - (x + 48), (yy - (y + 48)) * 1.3) / 46.0;
                    if (1.0 - d > bayer(xx, yy) * 1.4)
                        img.at(xx, yy) = mix(img.get(xx, yy), hex(0x8a5a20), 0.35);
                }
            fill_ellipse(img, x + 48, y + 78, 30, 4, hex(0x2a1a0a));
            fill_ellipse(img, x + 48, y + 77, 28, 3, hex(0x6a4418));
        } else {
            for (int yy = 0; yy < ship.height(); ++yy)
                for (int xx = 0; xx < ship.width(); ++xx)
                    if (ship.get(xx, yy) != kKey)
                        ship.at(xx, yy) = mix(ship.get(xx, yy), hex(0x10121a), 0.55);
        }
        draw_sprite(img, ship, x + 16, y + 24, 2);
        draw_text_centered(img, x + 48, y + 86, m.name, on ? kGoldTop : kTextDim, kTextShadow);
    }
    const ShipModel& m = ship_models()[static_cast<std::size_t>(selected - 1)];
    std::string name = m.name;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    draw_headline_centered(img, 160, 152, name, kGoldTop, kGoldBottom, kRim, 3);
    draw_text_centered(img, 160, 182, std::string("the ") + m.line, kTextLight, kTextShadow);
    glass_panel(img, 40, 200, 240, 34, hex(0x5a6070), 0.3);
    draw_hint(img, 160, 205, kChooseHint, "choose");
    draw_hint(img, 160, 219, kConfirmHint, "fly this ship");
    return img;
}

Image theme_select_picture(int theme)
{
    const LevelTheme& t = level_theme(theme);
    Image img(kScreenW, kScreenH, t.deep);
    // A soft pattern of the theme's own background, far behind.
    Image back = theme_view(theme, 500);
    dim(back, 0.3);
    blit(img, back, 0, 0);
    draw_headline_centered(img, 160, 8, "CHOOSE A WORLD", kGoldTop, kGoldBottom, kRim, 2);

    // The preview: a real moment of play in this world.
    const int px = 28, py = 30, pw = 264, ph = 122;
    Image scene = theme_view(theme, 140);
    draw_column(scene, theme, 136, 3, 4, 0);
    draw_column(scene, theme, 214, 2, 6, 0);
    draw_sprite(scene, theme_item(theme), 104, 120);
    draw_sprite(scene, ship_models()[0].paint(), 40, 100);
    const Image view = scene.crop(0, 50, pw, ph);
    glass_panel(img, px - 3, py - 3, pw + 6, ph + 6, t.accent, 0.2);
    blit(img, view, px, py);

    std::string name = t.name;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    draw_headline_centered(img, 160, 158, name, mix(t.accent, hex(0xffffff), 0.55), t.accent, kRim, 3);
    draw_text_centered(img, 160, 186, t.motto, kTextLight, kTextShadow);

    // All seven worlds as their treasures; this one stands framed.
    for (int i = 1; i <= 7; ++i) {
        const int x = 160 - 7 * 17 + (i - 1) * 34 + 5, y = 198;
        if (i == theme) {
            glass_panel(img, x - 4, y - 4, 32, 32, t.accent, 0.2);
            draw_sprite(img, theme_item(i), x, y);
        } else {
            Image item = theme_item(i);
            for (int yy = 0; yy < 24; ++yy)
                for (int xx = 0; xx < 24; ++xx)
                    if (item.get(xx, yy) != kKey)
                        item.at(xx, yy) = mix(item.get(xx, yy), t.deep, 0.6);
            draw_sprite(img, item, x, y);
        }
    }
    draw_text(img, 4, 230, std::to_string(theme) + "/7", kTextDim, kTextShadow);
    draw_text(img, 316 - text_width("Y / ENTER"), 230, "Y / ENTER", kGoldTop, kTextShadow);
    return img;
}

Image pause_picture()
{
    Image img = theme_view(1, 700);
    dim(img, 0.35);
    // Diagonal stripes: the universal "stopped" pattern.
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            if (((x + y) / 6) % 2 == 0)
                img.at(x, y) = mix(img.get(x, y), hex(0x000000), 0.35);
    glass_panel(img, 50, 62, 220, 116, kGoldBottom, 0.3);
    draw_headline_centered(img, 160, 76, "PAUSED", kGoldTop, kGoldBottom, kRim, 4);
    draw_hint(img, 160, 124, kPauseHint, "resume");
    draw_hint(img, 160, 142, kAbandonHint, "abandon the run");
    return img;
}

Image game_over_picture()
{
    Image img = theme_view(6, 300);
    dim(img, 0.5);
    // A wall with no gap, and the Kestrel spent in front of it.
    draw_column(img, 6, 210, 0, 0, 0);
    draw_column(img, 6, 250, 0, 0, 0);
    shade_rect(img, 200, 0, 120, 240, 0.6);
    Image ship = ship_models()[0].paint();
    for (int y = 0; y < ship.height(); ++y)
        for (int x = 0; x < ship.width(); ++x)
            if (ship.get(x, y) != kKey)
                ship.at(x, y) = mix(ship.get(x, y), hex(0x201010), 0.4);
    draw_sprite(img, ship, 120, 150, 2);
    // Sparks still spitting from the engine.
    Rng rng(92);
    for (int i = 0; i < 16; ++i)
        img.set(118 - rng.range(0, 14), 170 + rng.range(-8, 8), i % 3 ? hex(0xffb040) : hex(0xfff0c0));
    glass_panel(img, 20, 40, 280, 70, hex(0xc03030), 0.3);
    draw_headline_centered(img, 160, 52, "GAME OVER", hex(0xffb0a0), hex(0xc02020), kRim, 4);
    draw_text_centered(img, 160, 92, "The walls closed in. The stars wait for you.", kTextLight, kTextShadow);
    glass_panel(img, 60, 212, 200, 20, hex(0x8a6060), 0.3);
    draw_hint(img, 160, 218, kConfirmHint, "back to the menu");
    return img;
}

Image results_picture(bool new_best)
{
    Image img = theme_view(new_best ? 1 : 7, new_best ? 40 : 600);
    dim(img, 0.55);
    if (new_best) {
        draw_headline_centered(img, 160, 6, "NEW BEST!", kGoldTop, kGoldBottom, kRim, 4);
        // The seven treasures in a row under the title, like a trophy shelf.
        for (int i = 1; i <= 7; ++i)
            draw_sprite(img, theme_item(i), 160 - 7 * 17 + (i - 1) * 34 + 5, 42);
    } else {
        draw_headline_centered(img, 160, 16, "RUN OVER", hex(0xe0e8f0), hex(0x7a8aa0), kRim, 4);
    }
    // Dark bands where the game writes the two numbers in light grey.
    const auto band = [&](int y, const char* label) {
        fill_rect(img, 0, y - 2, kScreenW, kNumberH + 4, hex(0x0a0a14));
        hline(img, 0, kScreenW - 1, y - 3, kGoldBottom);
        hline(img, 0, kScreenW - 1, y + kNumberH + 2, hex(0x5a3410));
        draw_headline(img, 4, y - 17, label, kGoldTop, kGoldBottom, kRim, 1);
    };
    band(kScoreY, new_best ? "YOUR SCORE - A NEW RECORD" : "YOUR SCORE");
    band(kBestY, "BEST BEFORE THIS RUN");
    draw_hint(img, 160, 228, kConfirmHint, "back to the menu");
    return img;
}
