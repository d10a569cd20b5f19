#include "screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "level_themes.h"
#include "pixel_font.h"
#include "ships.h"
#include "ui.h"

namespace {

// The game's 40-point text: where the splash writes "Loading..." and the
// results write their two numbers, with room for ten digits.
constexpr int kLoadingX = 90, kLoadingY = 90;
constexpr int kScoreY = 90, kBestY = 170, kNumberH = 48;
// The digits' ink in the 40-point font: rows 3 to 23 of the text's box,
// 18 px a digit; a score has at most ten digits.
constexpr int kDigitsTop = 3, kDigitsH = 21, kDigitAdvance = 18, kMostDigits = 10;

void dim(Image& img, double keep) { shade_rect(img, 0, 0, img.width(), img.height(), keep); }

// Motion lines trailing a ship that flies right, each placed by hand: its
// row below `y`, the gap it leaves behind `x` and its length. The half
// nearer the ship is drawn in `c`, the far half a tone darker, so a line
// thins out in two flat steps.
struct Streak {
    int dy, gap, len;
};

void speed_lines(Image& img, int x, int y, std::initializer_list<Streak> streaks, Rgb c)
{
    const Rgb far = mix(c, kTextShadow, 0.5);
    for (const Streak& s : streaks)
        for (int i = 0; i < s.len; ++i)
            img.set(x - s.gap - i, y + s.dy, i < (s.len + 1) / 2 ? c : far);
}

} // namespace

Image splash_picture()
{
    Image img = theme_view(1, 380);
    dim(img, 0.85);
    draw_logo(img, 160, 18);
    draw_text_centered(img, 160, 64, "thread the gaps between the stars", kTextLight, kTextShadow);

    // The Kestrel launches from the left along the line where the game
    // writes "Loading..." once a button is pressed: a lane of clear dark
    // sky opens ahead of it, fading out with no edge. With or without the
    // word, the lane reads as the ship's run.
    const double text_limit = (luminance(kHudGrey) + 0.05) / 4.8 - 0.05;
    for (int y = kLoadingY - 30; y < kLoadingY + kNumberH + 30; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            const double dy = std::max({kLoadingY - 2 - y, y - (kLoadingY + kNumberH + 1), 0});
            const double fade = std::min(1.0, dy / 28.0);
            const double limit = text_limit + fade * fade * 0.5;
            img.at(x, y) = limit_luminance(mix(Rgb{4, 4, 10}, img.get(x, y), 0.55 + 0.45 * fade), limit);
        }
    speed_lines(img, kLoadingX - 66, kLoadingY + 6,
                {{12, 2, 22}, {15, 6, 14}, {18, 0, 24}, {21, 4, 16}, {25, 1, 20}, {4, 10, 12}, {30, 12, 10}},
                hex(0x8a70b0));
    draw_sprite(img, ship_models()[0].paint(), kLoadingX - 64, kLoadingY + 14);
    // Star shards further along the run, below the lane.
    draw_sprite(img, theme_item(1), 150, 172);
    draw_sprite(img, theme_item(1), 214, 160);
    draw_sprite(img, theme_item(1), 270, 178);

    glass_panel(img, 74, 210, 172, 22, kGoldBottom, 0.3);
    draw_text_centered(img, 160, 217, "PRESS ANY BUTTON", kGoldTop, kTextShadow);
    return img;
}

Image menu_background_picture()
{
    Image img = theme_view(1, 0);
    dim(img, 0.6);
    draw_logo(img, 160, 16);
    draw_text_centered(img, 160, 54, "a run through seven worlds", kTextLight, kTextShadow);

    // The three ships in formation on the left; the entries go on the right.
    speed_lines(img, 36, 160,
                {{3, 2, 18}, {9, 8, 12}, {22, 0, 24}, {25, 4, 16}, {29, 1, 20}, {37, 10, 12}, {44, 6, 14}},
                hex(0x9a80c0));
    draw_sprite(img, ship_models()[1].paint(), 70, 148);
    draw_sprite(img, ship_models()[2].paint(), 76, 204);
    draw_sprite(img, ship_models()[0].paint(), 38, 178);

    draw_hint(img, 160, 112, kChooseHint, "choose");
    draw_hint(img, 160, 124, kConfirmHint, "start");
    glass_panel(img, kOptionX, kOptionY, kOptionW - kOptionMargin, kOptionH - kOptionMargin, kGoldBottom);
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
            // The highlight bar: a band of gold light behind the entry, its
            // outer rows a flat tone deeper, so it ends in a soft step.
            fill_rect(img, 6, y - 4, kOptionW - kOptionMargin - 12, 24, hex(0x4a2a10));
            fill_rect(img, 6, y - 2, kOptionW - kOptionMargin - 12, 20, hex(0x6a3a10));
            hline(img, 6, kOptionW - kOptionMargin - 7, y - 5, kGoldBottom);
            hline(img, 6, kOptionW - kOptionMargin - 7, y + 20, hex(0x7a4410));
            draw_headline(img, 12, y + 1, std::string(1, kPointerGlyph), kGoldTop, kGoldBottom, kRim, Headline::medium);
            draw_headline(img, 28, y + 1, entries[i].label, kGoldTop, kGoldBottom, kRim, Headline::medium);
            draw_text(img, kOptionW - kOptionMargin - 10 - text_width(entries[i].about), y + 6, entries[i].about, kTextLight,
                      kTextShadow);
        } else {
            draw_headline_flat(img, 28, y + 1, entries[i].label, kTextDim, kTextShadow, Headline::medium);
        }
    }
    return img;
}

// The column of choices on the selection screens: an arrow above and below
// the list says that up and down move through it.
void choice_arrows(Image& img, int cx, int top, int bottom, Rgb c)
{
    draw_arrow(img, cx, top, 5, true, c);
    draw_arrow(img, cx, bottom - 5, 5, false, c);
}

Image ship_select_picture(int selected)
{
    Image img = theme_view(7, 180);
    dim(img, 0.45);
    draw_headline_centered(img, 160, 9, "CHOOSE YOUR SHIP", kGoldTop, kGoldBottom, kRim, Headline::medium);

    // The three ships as a list, top to bottom, the order up and down go.
    const int lx = 12, lw = 112, top = 36, rowh = 48;
    choice_arrows(img, lx + lw / 2, top - 8, top + 3 * rowh + 8, kGoldTop);
    for (int i = 0; i < 3; ++i) {
        const int y = top + i * rowh;
        const bool on = i + 1 == selected;
        const ShipModel& m = ship_models()[static_cast<std::size_t>(i)];
        Image ship = m.paint();
        // The cards are flat dark glass: the scenery's girders behind them
        // would read as bars across the ship.
        glass_panel(img, lx, y, lw, rowh - 4, on ? kGoldBottom : hex(0x5a6070), on ? 0.55 : 0.3);
        fill_rect(img, lx + 2, y + 2, lw - 4, rowh - 8, on ? hex(0x1e1810) : hex(0x101218));
        if (!on)
            for (int yy = 0; yy < ship.height(); ++yy)
                for (int xx = 0; xx < ship.width(); ++xx)
                    if (ship.get(xx, yy) != kKey)
                        ship.at(xx, yy) = mix(ship.get(xx, yy), hex(0x10121a), 0.55);
        draw_sprite(img, ship, lx + 8, y + 10);
        draw_text(img, lx + 48, y + 17, m.name, on ? kGoldTop : kTextDim, kTextShadow);
    }

    // The chosen ship, large, in a spotlight on the right.
    const int px = 136, py = 36, pw = 176, ph = 140;
    const ShipModel& m = ship_models()[static_cast<std::size_t>(selected - 1)];
    glass_panel(img, px, py, pw, ph, kGoldBottom, 0.5);
    fill_rect(img, px + 2, py + 2, pw - 4, ph - 4, hex(0x141008));
    // The spotlight: a beam from above in two flat tones, the brighter
    // core narrower, falling on the plinth the ship hovers over. The
    // plinth's top is lit along its far rim, its front edge in shadow.
    const int cx = px + pw / 2;
    fill_polygon(img, {{cx - 16, py + 2}, {cx + 16, py + 2}, {cx + 46, py + 86}, {cx - 46, py + 86}}, hex(0x221a0c));
    fill_polygon(img, {{cx - 8, py + 2}, {cx + 8, py + 2}, {cx + 30, py + 86}, {cx - 30, py + 86}}, hex(0x30220e));
    fill_ellipse(img, cx, py + 89, 46, 6, hex(0x24160a));
    fill_ellipse(img, cx, py + 87, 44, 5, hex(0x5a3a16));
    fill_ellipse(img, cx, py + 87, 38, 3, hex(0x6e4a1c));
    hline(img, cx - 24, cx + 12, py + 83, hex(0x8a6028));
    draw_sprite(img, m.paint(), px + pw / 2 - 16, py + 40);
    std::string name = m.name;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    draw_headline_centered(img, px + pw / 2, py + 101, name, kGoldTop, kGoldBottom, kRim, Headline::medium);
    draw_text_centered(img, px + pw / 2, py + 122, std::string("the ") + m.line, kTextLight, kTextShadow);

    glass_panel(img, 40, 196, 240, 38, hex(0x5a6070), 0.3);
    draw_hint(img, 160, 202, kChooseHint, "choose a ship");
    draw_hint(img, 160, 218, kConfirmHint, "fly this ship");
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
    draw_headline_centered(img, 160, 7, "CHOOSE A WORLD", kGoldTop, kGoldBottom, kRim, Headline::medium);

    // All seven worlds as their treasures, one above the other in the order
    // up and down go through them; this one stands framed.
    const int lx = 10, top = 30, step = 26;
    choice_arrows(img, lx + 14, top - 8, top + 7 * step + 6, kGoldTop);
    for (int i = 1; i <= 7; ++i) {
        const int x = lx + 2, y = top + (i - 1) * step;
        if (i == theme) {
            glass_panel(img, x - 3, y - 1, 30, 26, t.accent, 0.2);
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

    // The preview: a real moment of play in this world.
    const int px = 52, py = 30, pw = 260, ph = 118;
    Image scene = theme_view(theme, 140);
    draw_column(scene, theme, 136, 3, 4, 0);
    draw_column(scene, theme, 214, 2, 6, 0);
    // No ship flies in it: arcade mode lets the player pick any of them.
    draw_sprite(scene, theme_item(theme), 104, 120);
    const Image view = scene.crop(0, 52, pw, ph);
    // The name stands on plain dark: the far scenery (a planet, in the
    // nebula) must not show through its letters. The shade lies under the
    // window's frame, so the window shows the world in its own paints.
    shade_soft(img, px - 8, 150, pw + 16, 30, 0.15, 6);
    glass_panel(img, px - 3, py - 3, pw + 6, ph + 6, t.accent, 0.2);
    blit(img, view, px, py);

    std::string name = t.name;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int cx = px + pw / 2;
    draw_headline_centered(img, cx, 155, name, mix(t.accent, hex(0xffffff), 0.55), t.accent, kRim, Headline::large);
    draw_text_centered(img, cx, 180, t.motto, kTextLight, kTextShadow);
    // The one rule that ends a first run: the walls do not break, they push.
    draw_text_centered(img, cx, 194, "walls push you back: fly into the gaps", kGoldTop, kTextShadow);
    draw_hint(img, cx, 212, kChooseHint, "choose a world");
    draw_hint(img, cx, 226, kConfirmHint, "fly here");
    return img;
}

Image pause_picture()
{
    Image img = theme_view(1, 700);
    // The stopped run behind one flat veil.
    dim(img, 0.28);
    glass_panel(img, 50, 62, 220, 116, kGoldBottom, 0.3);
    draw_headline_centered(img, 160, 77, "PAUSED", kGoldTop, kGoldBottom, kRim, Headline::huge);
    draw_hint(img, 160, 124, kPauseHint, "resume");
    draw_hint(img, 160, 142, kAbandonHint, "abandon the run");
    return img;
}

Image game_over_picture()
{
    // A run can end in any of the seven worlds, so the picture stands in
    // none of them: deep space, and the Lattice itself, a wall built of
    // blocks from every world with no gap left in it.
    Image img = theme_view(1, 860);
    dim(img, 0.35);
    for (int s = 0; s < 8; ++s) {
        blit(img, theme_block(s % 7 + 1), 212, s * 30);
        blit(img, theme_block((s + 3) % 7 + 1), 252, s * 30);
        blit(img, theme_block((s + 5) % 7 + 1), 292, s * 30);
    }
    shade_rect(img, 200, 0, 120, 240, 0.45);
    // The Kestrel broke on the wall: its hull tumbles away in two pieces,
    // burning at the break, under a trail of smoke.
    for (const auto& [x, y, r, tone] : {std::array<int, 4>{196, 118, 9, 0}, {182, 128, 8, 1}, {170, 136, 7, 0},
                                        {160, 146, 6, 1}, {152, 154, 5, 0}, {146, 160, 4, 1}}) {
        // Lit from the upper left, as everything on the page.
        const Rgb shadow = hex(0x16121c), body = hex(0x26222e), lit = hex(0x383442);
        fill_circle(img, x, y, r, tone ? shadow : body);
        fill_circle(img, x - r / 3, y - r / 3, r * 2 / 3, tone ? body : lit);
    }
    static const std::vector<std::string> wreck = {
        "..........WW..................",
        "........WWhhHH................",
        "......WWhhhhhhHH..............",
        "....WWhhhhhhhhhhHf.....WW.....",
        "..WWhhhrrhhhhhhhhfy...WhhH....",
        "..hhhhhhrrrhhhhhhf...WhhhhH...",
        "...hhhhhhhhrrrhhhy...hhrrhhH..",
        "....hhhhhhhhhhrhh.....hhhrrhH.",
        ".....hhhhhhhhhhhf......hhhhhhW",
        "......hhhhhhhhhh........hhhhh.",
        ".......hhhhhhhhh.........hhh..",
        "........hhhhhhh...............",
        "..........hhh.................",
    };
    Image ship = pixel_grid(wreck, {{'W', hex(0x8a8ca0)},
                                    {'H', hex(0x4a5068)},
                                    {'h', hex(0x2a2e40)},
                                    {'r', hex(0x6a1422)},
                                    {'f', hex(0xffa030)},
                                    {'y', hex(0xfff0c0)}});
    outline(ship, kRim);
    draw_sprite(img, ship, 128, 160);
    // Embers falling from the break.
    for (const auto& [x, y] : {std::array<int, 2>{150, 178}, {146, 184}, {153, 189}, {141, 192}, {149, 197}})
        img.set(x, y, hex(0xffb040));
    glass_panel(img, 20, 40, 280, 70, hex(0xc03030), 0.3);
    draw_headline_centered(img, 160, 53, "GAME OVER", hex(0xffb0a0), hex(0xc02020), kRim, Headline::huge);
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
        draw_headline_centered(img, 160, 9, "A NEW RECORD", kGoldTop, kGoldBottom, kRim, Headline::large);
        // The seven treasures in a row under the title, like a trophy shelf.
        for (int i = 1; i <= 7; ++i)
            draw_sprite(img, theme_item(i), 160 - 7 * 17 + (i - 1) * 34 + 5, 36);
    } else {
        draw_headline_centered(img, 160, 15, "RUN OVER", hex(0xe0e8f0), hex(0x7a8aa0), kRim, Headline::huge);
    }
    // Two labelled fields, a scoreboard's. The game writes each number from
    // the screen's left edge, so each field is a band pulled in from that
    // edge: its tab with the label sits above the digits' left end, and the
    // band holds the digits with even room above, below and after the
    // widest number (ten digits), ending in a slanted cut. With a new best,
    // the field below holds the best as it stood before this run.
    const auto field = [&](int y, const char* label, Rgb top, Rgb bottom) {
        const Rgb ground = hex(0x0a0a14);
        const int band_top = y + kDigitsTop - 6, band_bottom = y + kDigitsTop + kDigitsH + 5;
        const int band_w = kMostDigits * kDigitAdvance + 14;
        for (int yy = band_top; yy <= band_bottom; ++yy) {
            const int end = band_w + (band_bottom - yy) / 2;
            // The band's upper half catches a little of its rule's light.
            const Rgb fill = yy - band_top < (band_bottom - band_top) / 2 ? mix(ground, bottom, 0.06) : ground;
            for (int x = 0; x < end; ++x)
                img.at(x, yy) = fill;
            img.set(end, yy, bottom);
            img.set(end + 1, yy, kTextShadow);
        }
        hline(img, 0, band_w + (band_bottom - band_top) / 2, band_top - 1, bottom);
        hline(img, 0, band_w + (band_bottom - band_top) / 2 + 1, band_top - 2, kTextShadow);
        hline(img, 0, band_w, band_bottom + 1, mix(bottom, ground, 0.5));
        hline(img, 0, band_w + 1, band_bottom + 2, kTextShadow);
        // The tab, on the band's top edge.
        const int tab_w = headline_width(label, Headline::medium) + 16, tab_top = band_top - 22;
        for (int yy = tab_top; yy < band_top - 2; ++yy) {
            const int end = tab_w + (yy - tab_top) / 2;
            for (int x = 0; x < end; ++x)
                img.at(x, yy) = ground;
            img.set(end, yy, bottom);
            img.set(end + 1, yy, kTextShadow);
        }
        hline(img, 0, tab_w, tab_top, bottom);
        hline(img, 0, tab_w + 1, tab_top - 1, kTextShadow);
        draw_headline(img, 6, tab_top + 5, label, top, bottom, kRim, Headline::medium);
    };
    if (new_best) {
        field(kScoreY, "NEW BEST!", kGoldTop, kGoldBottom);
        field(kBestY, "OLD BEST", hex(0xe0e8f0), hex(0x7a8aa0));
    } else {
        field(kScoreY, "SCORE", kGoldTop, kGoldBottom);
        field(kBestY, "BEST", hex(0xe0e8f0), hex(0x7a8aa0));
    }
    draw_hint(img, 160, 228, kConfirmHint, "back to the menu");
    return img;
}
