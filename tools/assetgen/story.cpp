// The story of gaprunner. A courier flies out from the last lit relay
// station to find the machine that walls the worlds apart; each chapter
// opens on the world of the level it leads into.
#include "story.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "level_themes.h"
#include "noise.h"
#include "pixel_font.h"
#include "ships.h"
#include "ui.h"

namespace {

// Builds the pages of the story as full-screen pictures, from a table that pairs texts with
// painting functions. story_picture looks up the page's colours, lets its painter fill a 320 x 150
// picture, copies that to the top of the screen and lays the text box out below. A painter starts
// by replacing the image it is given with a crop of a theme's background, then draws from back to
// front, since later strokes cover earlier ones. story_page_too_long wraps the same texts to the
// same width, so it can tell beforehand whether a page overflows its box.
constexpr int kArtW = 320, kArtH = 150;

// The part of theme N's background from row y0, as the base of a picture.
Image backdrop(int theme, int bgx, int y0) { return theme_view(theme, bgx).crop(0, y0, kArtW, kArtH); }

// Sprites are shown as the game shows them: one pixel is one pixel.
void center_sprite(Image& img, const Image& sprite, int cx, int cy)
{
    // draw_sprite takes the top-left corner, so half the size is taken off the centre. A 32 x 24
    // ship centred on (200, 100) starts at (184, 88) and covers columns 184 to 215 and rows 88 to
    // 111. The division drops the remainder, so a sprite with an odd side has its middle pixel
    // exactly on the centre.
    draw_sprite(img, sprite, cx - sprite.width() / 2, cy - sprite.height() / 2);
}

// A dithered halo of light.
void glow(Image& img, int cx, int cy, int r, Rgb c, double strength)
{
    // Walks the square round the circle. The radius must be above zero, because the distance is
    // divided by it further down.
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            // A halo may reach past the picture: the lit relay station in art_home puts a radius
            // of 40 round row 36, which begins at row -4. The pixels are read and written directly
            // below, so the ones outside have to be skipped here.
            if (!img.inside(x, y))
                continue;
            // The distance as a share of the radius: 0 in the middle, 1 on the rim. From 1 on the
            // pixel is left alone, which cuts the square down to a disc.
            const double d = std::hypot(x - cx, y - cy) / r;
            if (d >= 1)
                continue;
            // Squaring makes the light fall off quickly near the middle and slowly toward the rim,
            // so the halo has no visible edge. At half the radius with a strength of 1.2 this
            // gives 0.5 * 0.5 * 1.2 = 0.3.
            const double t = (1 - d) * (1 - d) * strength;
            // The meet term shifts the blend a little from pixel to pixel, which breaks up the
            // bands a smooth fade would show. The cap of 0.85 holds even for a strength above 1,
            // so some of the background still shows through at the centre of the halo.
            img.at(x, y) = mix(img.get(x, y), c, std::min(0.85, t + (meet(x, y) - 0.5) * 0.12));
        }
}

// Scatters white points over a box and turns some of them into small crosses with coloured arms.
// The random generator is the caller's and moves on with each point, so changing the count also
// changes whatever is drawn from the same generator afterwards.
void sparkles(Image& img, Rng& rng, int count, int x0, int y0, int x1, int y1, Rgb c)
{
    // A count of zero or less draws nothing and takes no random numbers.
    for (int i = 0; i < count; ++i) {
        // The two declarations are evaluated in order, so x is drawn before y. Swapping them would
        // give another scatter from the same seed.
        const int x = rng.range(x0, x1), y = rng.range(y0, y1);
        img.set(x, y, hex(0xffffff));
        // Only the chosen points get arms. The arms lie one pixel outside the point, so a cross
        // can stick out of the given box by one pixel on any side.
        if (rng.chance(40)) {
            img.set(x - 1, y, c);
            img.set(x + 1, y, c);
            img.set(x, y - 1, c);
            img.set(x, y + 1, c);
        }
    }
}

// Draws one row of engine trail from x to the left, thinning out with distance. Callers stack
// several rows two pixels apart to make a wake behind a ship that faces right.
void trail(Image& img, int x, int y, int len, Rgb c)
{
    // A pixel is kept while its meet threshold is below the share of the trail still to go. With a
    // length of 50 that limit is 1.0 at the ship, 0.5 after 25 pixels and 0.02 at the last one, so
    // the line dissolves into dots. The cast matters: in whole numbers i / len would be 0 all
    // along and the trail would not thin. A length of zero skips the loop and with it the
    // division.
    for (int i = 0; i < len; ++i)
        if (meet(x - i, y) < 1.0 - i / static_cast<double>(len))
            img.set(x - i, y, c);
}

// The first model in the list, the ship the story is about. It is painted anew from its grid on
// each call and returned by value, so a caller could alter its copy without touching the next
// picture.
Image kestrel() { return ship_models()[0].paint(); }

// Relay Station Nine: a lit ring round a hub, seen edge-on, its mast
// through the hub and the lamp on top, drawn pixel by pixel in the
// bronze of the Nebula's walls. The hub's centre is (cx, cy), the lamp 44
// rows above it.
void relay_station(Image& img, int cx, int cy, bool beacon)
{
    // The grid is 80 columns wide and 78 rows high, and its column 40 and row 44 are the hub's
    // centre. It is static, so the strings are built at the first call and shared by both pictures
    // that show the station.
    static const std::vector<std::string> rows = {
        ".......................................ksk......................................",
        ".......................................ksk......................................",
        ".......................................ksk......................................",
        ".......................................ksk......................................",
        "............................hhhhhhhhhhhhhhhhhhhhhhhh............................",
        "............................kllllllllllllllllllllllk............................",
        "............................kllllllllllllllllllllllk............................",
        "............................kllllllllllllllllllllllk............................",
        "............................kllllllllllllllllllllllk............................",
        "............................kkkkkkkkkkkkkkkkkkkkkkkk............................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        ".....................................kkkkkkk....................................",
        "..................................kkkhhhhhhhkkk.................................",
        ".................................kkhhhhhhhhhhhkk................................",
        "........................hhhh....khhhhhhhhhhhhsssk....hhhh.......................",
        "..................hhhhssssss...khhhhhhhhhhhhsssssk...sssssshhhh.................",
        ".............hhhhsssssssssss..khhhwwwhhhhhhsssssllk..ssssssssssshhhh............",
        "..........hhhssssssssssssss..kkhhwwwwwhhhhssssslllkk..sssssssssssssshhh.........",
        "........hhhlllllllllll.......khhhwwwwwhhhssssslllllk.......lllllllllllhhh.......",
        "......hhhllllllllll..........khhhwwwwwhhsssssllllllk..........llllllllllhhh.....",
        "....hhhlllllllll............khhhhhwwwhhsssssllllllmmk............lllllllllhhh...",
        "...hhhlllllllll.............khhhhhhhhhsssssllllllmmmk.............lllllllllhhh..",
        "...hhlllllllll..............khhhhhhhhsssssllllllmmmmk..............lllllllllhh..",
        "..hhhlllllllll..............khhhhhhhsssssllllllmmmmmk..............lllllllllhhh.",
        "...kkmmmmmmmmm..............khhhhhhsssssllllllmmmmmdk..............mmmmmmmmmkk..",
        "...kkkmmmmmmmmm.............khhhhhsssssllllllmmmmmddk.............mmmmmmmmmkkk..",
        "....kkkmmmmmmmmm............khhhyyssyyllyyllyymmyyddk............mmmmmmmmmkkk...",
        "......kkkmmmmmmmmmm..........khhsssssllllllmmmmmdddk..........mmmmmmmmmmkkk.....",
        "........kkkmmmmmmmmmmm.......khsssssllllllmmmmmddddk.......mmmmmmmmmmmkkk.......",
        "........y.kkkdddydddddddddd..kkssssllllllmmmmmddddkk..ddddddddddydddkkk.y.......",
        ".............kkkkdddddddydddddddddddddddddddddddddddddddydddddddkkkk............",
        "..................kkkkddddddddddydddddddydddddddyddddddddddkkkk.................",
        "........................kkkkkkkkdddddddddddddddddkkkkkkkk.......................",
        ".................................kkllmmmkmddddkk................................",
        "..................................kkkmmmmdddkkk.................................",
        ".....................................kkkkkkk....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk.....................................",
        "......................................kslmk....................................."};
    // The offsets undo the place of the hub in the grid: column 40 lands on cx and the top row on
    // cy - 44, where the lamp goes. With cy = 82, as in art_launch, the drawing covers rows 38 to
    // 115. If rows are added above the hub, the 44 here and in the lamp code below must change
    // with them.
    blit(img,
         pixel_grid(rows, {{'k', hex(0x0e0814)},
                           {'h', hex(0xe8b858)},
                           {'s', hex(0xcca464)},
                           {'l', hex(0x7c5c1c)},
                           {'m', hex(0x4a3410)},
                           {'d', hex(0x2c1c08)},
                           {'y', hex(0xf8c840)},
                           {'w', hex(0xfff090)}}),
         cx - 40, cy - 44);
    // The lamp is drawn after the station so it covers the tip of the mast. When lit, the halo
    // comes first, the flare second and the lamp itself last; in another order the halo would tint
    // the lamp.
    if (beacon) {
        glow(img, cx, cy - 44, 40, hex(0xffd060), 1.2);
        // A level flare to both sides of the lamp, fading into what lies beneath. The light is the
        // first colour of the mix and the picture the second, so a growing share means less light:
        // at k = 6 about 18 percent is background, at k = 33 about 97 percent. It starts at 6 to
        // stay clear of the lamp. The pixels are read as well as written, so the lamp should stand
        // at least 33 columns from either side of the picture.
        for (int k = 6; k < 34; ++k) {
            img.set(cx - k, cy - 44, mix(hex(0xfff0b0), img.get(cx - k, cy - 44), k / 34.0));
            img.set(cx + k, cy - 44, mix(hex(0xfff0b0), img.get(cx + k, cy - 44), k / 34.0));
        }
        // The lit lamp is one pixel larger in radius than the dull one below, and nearly white so
        // it stands out from its own halo.
        fill_circle(img, cx, cy - 44, 3, hex(0xfffaf0));
    } else {
        // Unlit, the station shows a small brown lamp with no halo and no flare. The story uses
        // the difference: the courier leaves a dark station in art_launch and comes home to a lit
        // one in art_home.
        fill_circle(img, cx, cy - 44, 2, hex(0x8a4020));
    }
}

// A column of blocks coming apart: whole at the top, breaking into drifting
// quarters lower down, and dust at the bottom.
void crumbling_column(Image& img, int theme, int x, Rng& rng)
{
    // A reference to the theme's own block, so it is only read here; the pieces are cropped into
    // images of their own.
    const Image& block = theme_block(theme);
    for (int s = 0; s < 5; ++s) {
        // The blocks are 30 rows high, so five of them from row -10 have their tops at -10, 20,
        // 50, 80 and 110. The first is cut by the top edge, which makes the wall seem to come from
        // above the picture.
        const int y = s * 30 - 10;
        // The two upper blocks stay whole and take no random numbers. The three below them break
        // up.
        if (s < 2) {
            blit(img, block, x, y);
            continue;
        }
        // The quarters lie farther apart the lower the block is: 7, 14 and 21 pixels for s = 2, 3
        // and 4.
        const int spread = (s - 1) * 7;
        for (int q = 0; q < 4; ++q) {
            // Splits the counter into a column and a row: quarters 0 and 1 are the upper two, 2
            // and 3 the lower two, and the odd ones lie on the right. A quarter is 20 x 15 pixels
            // of the 40 x 30 block.
            const int qx = q % 2, qy = q / 2;
            const Image piece = block.crop(qx * 20, qy * 15, 20, 15);
            // Left quarters move left and right ones right by the full spread; lower ones fall by
            // the full spread, upper ones rise by only half, so the pieces seem to sink. For s = 2
            // the lower right quarter goes to x + 27 and row 50 + 15 + 7 = 72, the upper left one
            // to x - 7 and row 47, each with up to two pixels of jitter.
            blit(img, piece, x + qx * 20 + (qx ? spread : -spread) + rng.range(-2, 2),
                 y + qy * 15 + (qy ? spread : -spread / 2) + rng.range(-2, 2));
        }
    }
    // Fifty specks near the bottom, spread 16 pixels beyond the 40-pixel wall on either side.
    for (int i = 0; i < 50; ++i) {
        const int px = x + rng.range(-16, 56), py = rng.range(110, 149);
        // The dust takes its colour from a random spot of the block, a little inside its border,
        // so it matches the wall it fell from without a palette of its own.
        const Rgb c = block.get(rng.range(2, 37), rng.range(2, 27));
        // A block can have key pixels. A speck that picked one is dropped, as it would otherwise
        // lie in the picture as a dot of the key colour.
        if (c != kKey)
            fill_rect(img, px, py, rng.range(1, 2), rng.range(1, 2), c);
    }
}

// ---------------------------------------------------------- illustrations

void art_lattice(Image& img)
{
    // The crop begins at row 40 of the background. The near walls below are drawn with an offset
    // of -40, the same number negated, so walls and background stay in step. Most of the other
    // pictures with walls keep to this pairing: when the crop row changes, the offset of
    // draw_column must change too.
    img = backdrop(1, 100, 40);
    // Near walls in full light, farther ones dimmed behind them: the Lattice
    // goes on as far as the eye can see.
    Image far = img;
    // One pair for each far wall, handed on to draw_column. The pairs differ from wall to wall so
    // that the openings do not line up into a repeating pattern.
    const int far_gaps[][2] = {{3, 4}, {6, 2}, {2, 7}};
    for (int i = 0; i < 3; ++i)
        draw_column(far, 1, 70 + i * 100, far_gaps[i][0], far_gaps[i][1], -34);
    // The far walls are dimmed together with the sky by drawing both into the copy first. This
    // must happen before the near walls are drawn, or they would be darkened too and the depth
    // would be lost.
    shade_rect(far, 0, 0, kArtW, kArtH, 0.45);
    img = far;
    // The near walls stand at columns 20, 130 and 240, the far ones at 70, 170 and 270, so the dim
    // walls show in the spaces between the bright ones. The far walls also sit six rows lower,
    // through their offset of -34.
    const int gaps[][2] = {{2, 5}, {4, 4}, {3, 6}};
    for (int i = 0; i < 3; ++i)
        draw_column(img, 1, 20 + i * 110, gaps[i][0], gaps[i][1], -40);
}

// Shows the ship leaving the station: station and trails on the left, the ship to the right of
// them, and the first theme's item ahead of it as the thing to catch.
void art_launch(Image& img)
{
    img = backdrop(1, 300, 40);
    // The lamp is off here, which puts it at row 82 - 44 = 38 as a dull dot without light on the
    // sky around it.
    relay_station(img, 70, 82, false);
    // A fixed seed, so the ragged trails come out alike whenever the picture is painted. The other
    // scenes with chance in them carry seeds of their own, so a change to one scene leaves the
    // scatter of the others as it was.
    Rng rng(201);
    for (int i = 0; i < 7; ++i)
        trail(img, 170, 96 + i * 2 + rng.range(0, 1), 50 + rng.range(0, 20), hex(0xd0b0f0));
    // The ship covers columns 184 to 215 and the trails start at column 170, so a short dark
    // stretch separates the engine from its wake.
    center_sprite(img, kestrel(), 200, 100);
    draw_sprite(img, theme_item(1), 262, 52);
}

// Flies the ship toward two walls of the second theme, with the item drawn over them.
void art_belt(Image& img)
{
    // The background is cropped from row 50, so both walls take the offset -50.
    img = backdrop(2, 700, 50);
    draw_column(img, 2, 180, 3, 4, -50);
    draw_column(img, 2, 262, 2, 6, -50);
    for (int i = 0; i < 5; ++i)
        trail(img, 110, 52 + i * 2, 60, hex(0xe0b080));
    // Centred on (130, 56), the ship covers columns 114 to 145, and its trails run left from
    // column 110 over rows 52 to 60, which lie within the height of the hull.
    center_sprite(img, kestrel(), 130, 56);
    draw_sprite(img, theme_item(2), 214, 60);
}

// Computes a cratered rock pixel by pixel, then stands a hand-drawn tower above it and lets red
// signal rings spread from the tower's head.
void art_beacon(Image& img)
{
    img = backdrop(2, 200, 40);
    // A great rock, its top in the light, craters across it.
    const Ramp rockr = {hex(0x0c0808), hex(0x221812), hex(0x3a2a1e), hex(0x5a4230), hex(0x7e5e40), hex(0xa48258)};
    // The rock is a disc whose centre lies far below the 150 rows of the picture, so only its cap
    // is seen, with its top near row 240 - 130 = 110. The loop starts at row 80 to leave room for
    // the uneven outline above that.
    const int cx = 160, cy = 240, r = 130;
    for (int y = 80; y < kArtH; ++y)
        for (int x = 0; x < kArtW; ++x) {
            // The place within the disc in units of its radius. In the visible part dy is
            // negative, about -1 at the top of the rock and -0.7 at the bottom of the picture.
            const double dx = (x - cx) / static_cast<double>(r), dy = (y - cy) / static_cast<double>(r);
            // The outline is roughened with noise that depends on the column only, as the second
            // coordinate is held at 0. If it changed with the row as well, the limit would vary
            // down a column and the edge could break into loose specks.
            const double edge = 1.0 + 0.06 * (value_noise(x, 0, 24, 0, 230) - 0.5);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > edge)
                continue;
            // The light falls from the upper left: moving right lowers the value, and a negative
            // dy raises it. At the top of the rock, with dx = 0 and dy = -1, it is 0.5 + 0.45 =
            // 0.95; at dx = 0.5 and dy = -0.85 it is about 0.67. The noise adds a fine grain to
            // this.
            double v = 0.5 - 0.7 * dx * 0.6 - 0.9 * dy * 0.5 + 0.15 * (value_noise(x, y, 4, 0, 231) - 0.5);
            // Stretching y by 1.6 makes the noise change faster down the picture than across it,
            // so the craters come out as flat ovals, as if seen at a slant. Above 0.7 lies the
            // dark floor; the narrow band from 0.64 to 0.7 round it becomes the raised, lighter
            // rim. The floor has to be tested first, because its values would pass the second test
            // as well.
            const double pit = value_noise(x, y * 1.6, 14, 0, 232);
            if (pit > 0.7)
                v -= 0.3;
            else if (pit > 0.64)
                v += 0.15;
            // A bright line along the outline, 0.015 of the radius wide, which is about two
            // pixels. It follows the roughened edge, since it is measured from the same limit.
            if (d > edge - 0.015)
                v += 0.25;
            img.set(x, y, ramp_at(rockr, v, x, y));
        }
    // The beacon tower, and its signal spreading in rings: a lattice mast
    // of the miners' iron, drawn pixel by pixel.
    static const std::vector<std::string> tower = {
        "........................",
        "........................",
        ".......hhhhhhhhhh.......",
        ".......kuuu33333k.......",
        ".......kuuu33333k.......",
        ".......kuuu33333k.......",
        ".......kuuu33333k.......",
        ".......kkkkkkkkkk.......",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "...........s2...........",
        "..........ss22..........",
        "..........ss22..........",
        "..........2s21..........",
        ".........111111.........",
        "........1s2s212u........",
        ".........12s21u.........",
        ".........s1s2u2.........",
        ".........2.11.1.........",
        "........s2us2112........",
        "........su.s2.12........",
        "........u2.s2.11........",
        "......1.2..s2..1.u......",
        ".......11..s2..uu.......",
        ".......s211s2uu12.......",
        ".......s2..11..12.......",
        ".......s2uus21112.......",
        ".......uu..s2..11.......",
        "......u2...s2...11......",
        ".....112...s2...1uu.....",
        "......s11..s2..uu2......",
        "......s2.11s2uu.12......",
        "......2....11....1......",
        ".....s2..uus211..12.....",
        ".....s2uu..s2..1112.....",
        ".....uu....s2....11.....",
        "....11.....s2.....uu....",
        "....s211...s2...uu12....",
        "....s2..111s2uuu..12....",
        "....s2.....11.....12....",
        "....s2..uuus2111..12....",
        "...s2.uu...s2...11.12...",
        "...suu.....s2.....112...",
        "...s2......s2......12...",
        ".hhhhhhhhhhhhhhhhhhhhhh.",
        ".kuuuuuuuuuuuuuuuuuuuuk."};
    // The tower's grid is 24 columns wide, so from column 149 its middle falls on column 161. Its
    // head fills grid rows 2 to 7, which are rows 36 to 41 here. The signal below is centred on
    // (161, 38) for that reason, so the two places have to be moved together.
    blit(img,
         pixel_grid(tower, {{'k', hex(0x0e0814)},
                            {'h', hex(0xa8b4c8)},
                            {'s', hex(0x9aa8bc)},
                            {'u', hex(0x56627a)},
                            {'3', hex(0x3a4458)},
                            {'2', hex(0x2a3244)},
                            {'1', hex(0x1c2230)}}),
         149, 34);
    // Four arcs, with radii of 12, 26, 40 and 54. The angle is counted from straight up, which is
    // why the sine goes with x and the cosine with y, and 70 degrees to each side leaves the lower
    // part open.
    for (int r2 = 12; r2 <= 54; r2 += 14)
        for (int a = -70; a <= 70; a += 2) {
            // Degrees to radians. The factor 0.7 on the height flattens the arcs and also keeps
            // the widest inside the picture: 54 * 0.7 is 37 after the cut, so its top reaches row
            // 1. The colour darkens with the radius, from 17 percent of the dark red on the first
            // arc to 77 percent on the last.
            const double t = a * 3.14159265 / 180;
            img.set(161 + static_cast<int>(r2 * std::sin(t)), 38 - static_cast<int>(r2 * std::cos(t) * 0.7),
                    mix(hex(0xff6050), hex(0x301010), r2 / 70.0));
        }
    // The halo comes after the arcs and the tower so that its light falls on both, and the small
    // bright lamp comes last so the halo does not redden it.
    glow(img, 161, 38, 26, hex(0xff3020), 1.0);
    fill_circle(img, 161, 38, 2, hex(0xffe0d0));
}

// Shows the second theme's item alone, large in effect through light and not through size: the
// sprite keeps its own pixels, while a halo of radius 70 fills the middle of the picture.
void art_slowstone(Image& img)
{
    img = backdrop(2, 420, 40);
    // Halo and item share the centre (160, 78). The halo is drawn first, so it lights the
    // background and leaves the item's colours as they are.
    glow(img, 160, 78, 70, hex(0x2a8a4a), 0.6);
    center_sprite(img, theme_item(2), 160, 78);
    Rng rng(203);
    // The points are scattered last and over a box that includes the item, so some may glint on
    // the stone itself.
    sparkles(img, rng, 24, 80, 20, 240, 140, hex(0x8af0a0));
}

// Paints a planet below the flying ship in two passes, first the lit sea with its clouds, then a
// thin rim of air just outside it.
void art_ocean_planet(Image& img)
{
    img = backdrop(1, 860, 40);
    const Ramp sea = {hex(0x020818), hex(0x06183a), hex(0x0c3064), hex(0x1a5090), hex(0x3a7ab8), hex(0x8ac0e0)};
    // The planet is a disc of radius 220 round (160, 300), so its top is at row 80 and its centre
    // far below the picture. At column 0 its surface is down at row 149, so the horizon spans
    // almost the whole width. Starting at row 60 leaves room for the rim of air above the top.
    for (int y = 60; y < kArtH; ++y)
        for (int x = 0; x < kArtW; ++x) {
            const double dx = (x - 160) / 220.0, dy = (y - 300) / 220.0;
            const double d2 = dx * dx + dy * dy;
            // Compares squares, which spares the root. A pixel exactly on the edge, with d2 = 1,
            // counts as sea; the pass for the air tests for more than 1, so the two do not
            // overlap.
            if (d2 > 1)
                continue;
            // Brighter to the left and toward the top, held between 0 and 1 because the formula
            // passes both ends. At the top of the planet (160, 80) it gives 0.75 - 20 / 180 =
            // 0.64, at the bottom of the picture in the same column about 0.26.
            const double light = std::clamp(0.75 - dx * 0.6 - (y - 60) / 180.0, 0.0, 1.0);
            Rgb c = ramp_at(sea, light, x, y);
            // Swirls of cloud over the water.
            const double cloud = fractal_noise(x * 1.0, y * 3.0, 32, 3, 0, 240);
            // Only the highest values of the noise become cloud, and they set in gradually from
            // the limit instead of with a hard edge. The share is scaled by the light, so clouds
            // fade on the dark side: a value of 0.72 under a light of 0.64 gives 0.1 * 3 * 0.64 =
            // 0.19.
            if (cloud > 0.62)
                c = mix(c, hex(0xe8f0f8), (cloud - 0.62) * 3 * light);
            img.set(x, y, c);
        }
    // The rim of air: pixels between the edge of the sea and d2 = 1.03, that is up to 1.015 of the
    // radius, a line of about three pixels. The numbers for centre and radius repeat those of the
    // first pass and have to be kept equal to them, or the line would leave the horizon.
    for (int x = 0; x < kArtW; ++x)
        for (int y = 60; y < kArtH; ++y) {
            const double dx = (x - 160) / 220.0, dy = (y - 300) / 220.0;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1 && d2 < 1.03)
                img.set(x, y, hex(0x4a8ad0));
        }
    for (int i = 0; i < 5; ++i)
        trail(img, 90, 40 + i * 2, 50, hex(0xb0c8f0));
    // The ship covers rows 32 to 55, well above the air, which begins near row 77.
    center_sprite(img, kestrel(), 110, 44);
}

// Two walls of the third theme, with the ship still on their left.
void art_sunken_city(Image& img)
{
    img = backdrop(3, 240, 90);
    draw_column(img, 3, 110, 3, 4, -90);
    draw_column(img, 3, 230, 5, 6, -90);
    // The trails are drawn after the ship here, which does no harm: the ship begins at column 44
    // and they run left from column 42.
    center_sprite(img, kestrel(), 60, 60);
    for (int i = 0; i < 4; ++i)
        trail(img, 42, 57 + i * 2, 30, hex(0x5a98b0));
}

void art_clam(Image& img)
{
    img = backdrop(3, 620, 90);
    // The halo's centre is six rows above the item's, so the light seems to rise out of the shell.
    // It is broad and weak, with at most 0.45 at the middle before the small shift of the dither.
    glow(img, 160, 80, 80, hex(0x6ab8c8), 0.45);
    center_sprite(img, theme_item(3), 160, 86);
    Rng rng(205);
    sparkles(img, rng, 14, 90, 20, 230, 130, hex(0xc8e8f0));
}

// Two walls of the fourth theme overgrown with vines, and the ship in the open space to the left.
void art_jungle(Image& img)
{
    img = backdrop(4, 300, 50);
    draw_column(img, 4, 150, 2, 5, -50);
    draw_column(img, 4, 250, 4, 4, -50);
    // Vines hanging over the blocks.
    for (int v = 0; v < 6; ++v) {
        // Three vines for each wall: v % 3 picks the place on a wall, v / 3 the wall. The columns
        // are 156, 168 and 180 for the first and 256, 268 and 280 for the second, which lie over
        // the walls at 150 and 250. Moving a wall means moving its vines here. The vines get
        // longer with v, from 70 to 115 rows.
        const int x = 156 + (v % 3) * 12 + (v / 3) * 100;
        for (int y = 0; y < 70 + v * 9; ++y) {
            // The stem sways up to two pixels to each side. Adding v to the angle starts each vine
            // at another point of the wave, so they do not swing side by side in the same shape.
            img.set(x + static_cast<int>(2 * std::sin(y * 0.1 + v)), y, hex(0x2a5a1c));
            // A leaf every eighth row, two columns to the right of the stem. It repeats the sway
            // of the stem, so the two expressions must stay the same or the leaves come loose.
            if (y % 8 == 4)
                fill_ellipse(img, x + static_cast<int>(2 * std::sin(y * 0.1 + v)) + 2, y, 2, 1, hex(0x4a8a2a));
        }
    }
    center_sprite(img, kestrel(), 70, 80);
}

void art_fireflies(Image& img)
{
    img = backdrop(4, 720, 60);
    // The jungle is dimmed before the ship and the lights are drawn, so both stand out at full
    // brightness against a dusk.
    shade_rect(img, 0, 0, kArtW, kArtH, 0.55);
    center_sprite(img, kestrel(), 160, 80);
    Rng rng(206);
    for (int i = 0; i < 40; ++i) {
        // The angle covers a full turn and the distance runs from 30 up to 100. With the height
        // scaled by 0.6 below, the lights stay between rows 20 and 140, inside the picture. The
        // nearest possible ring is 30 wide and 18 high to each side, which clears the 16 x 12 half
        // size of the ship, so no light is centred on its hull.
        const double a = rng.unit() * 6.2832, r = 30 + rng.unit() * 70;
        const int x = 160 + static_cast<int>(r * std::cos(a)), y = 80 + static_cast<int>(r * std::sin(a) * 0.6);
        // The small halo goes first and its bright centre after it, so the centre stays nearly
        // white.
        glow(img, x, y, 5, hex(0xe0f070), 0.6);
        img.set(x, y, hex(0xfffff0));
    }
}

// Hangs three lanterns on chains among the walls of the fifth theme, with the ship between the
// first two chains and the walls.
void art_ice(Image& img)
{
    img = backdrop(5, 140, 40);
    // Ember lanterns hang on their chains among the ice, each a warm pool
    // of light in the blue.
    for (const auto& [x, y] : {std::array<int, 2>{34, 30}, {126, 88}, {228, 52}}) {
        // The pair is the foot of a chain, and the lantern hangs centred 12 rows below it. The
        // warm light is laid down before chain and lantern, so neither is tinted by it.
        glow(img, x, y + 12, 18, hex(0xff9a30), 0.35);
        // Every second row from the top of the picture down to the foot, which makes the line read
        // as links. Both y and the row above it are covered, whichever of them is even.
        for (int k = 0; k < y + 1; k += 2)
            img.set(x, k, hex(0x6a4010));
        center_sprite(img, theme_item(5), x, y + 12);
    }
    // The walls start at columns 170 and 260. The last lantern's light reaches from column 210 to
    // 246 and so just fits between them; a wider halo or a shifted wall would cut it off.
    draw_column(img, 5, 170, 3, 4, -40);
    draw_column(img, 5, 260, 2, 6, -40);
    for (int i = 0; i < 4; ++i)
        trail(img, 84, 68 + i * 2, 40, hex(0xd0e8f8));
    center_sprite(img, kestrel(), 104, 72);
}

// The ship comes in high on the left, in front of two walls whose openings sit at different
// places.
void art_magma(Image& img)
{
    // Cropped from row 90, the lower part of the background, with the same 90 rows taken off the
    // walls.
    img = backdrop(6, 100, 90);
    draw_column(img, 6, 140, 3, 3, -90);
    draw_column(img, 6, 240, 1, 5, -90);
    center_sprite(img, kestrel(), 70, 40);
}

// Shows blocks being cast: molten rock falls into the first of seven blocks on a belt, and the
// blocks cool from left to right.
void art_forge(Image& img)
{
    img = backdrop(6, 600, 90);
    // A stream of molten rock pours into the first mould: a white-hot core
    // between bands of orange and red.
    const Rgb stream[] = {hex(0x96260e), hex(0xe86814), hex(0xffa424), hex(0xffe070), hex(0xffe070),
                          hex(0xffa424), hex(0xe86814), hex(0x96260e)};
    // The stream is eight columns wide, 28 to 35, one for each colour of the list, and ends at row
    // 103, right on top of the first block. That block covers columns 12 to 51, so the stream
    // meets its middle.
    for (int y = 0; y < 104; ++y)
        for (int k = 0; k < 8; ++k)
            img.set(28 + k, y, stream[k]);
    glow(img, 32, 104, 30, hex(0xffa020), 0.6);
    // The blocks cool along the row: white-hot in the mould, then orange,
    // red, and at last dark stone with only its cracks still burning.
    const Image& block = theme_block(6);
    // One colour for each of the first five blocks. The list and the test for i < 5 below belong
    // together: a longer loop would read past its end.
    const Rgb heat[] = {hex(0xffd060), hex(0xff9a30), hex(0xe86020), hex(0xb03818), hex(0x702010)};
    for (int i = 0; i < 7; ++i) {
        // A copy for each step of the loop, because the theme's block is held by a constant
        // reference and the tint must not build up from one block to the next. The share of heat
        // falls from 0.75 over 0.63, 0.51 and 0.39 to 0.27, while the colour itself darkens. Key
        // pixels are passed over, since a tinted one would no longer equal the key. Blocks six and
        // seven stay plain.
        Image b = block;
        if (i < 5)
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (b.get(x, y) != kKey)
                        b.at(x, y) = mix(b.get(x, y), heat[i], 0.75 - i * 0.12);
        // Blocks are 40 wide and 44 apart, leaving gaps of four pixels. The seventh starts at
        // column 276 and ends at 315, so the whole row fits in the width of 320.
        blit(img, b, 12 + i * 44, 104);
    }
    // The belt starts at row 134, directly under blocks that begin at row 104 and are 30 high, and
    // fills the rest of the picture.
    fill_rect(img, 0, 134, kArtW, 16, hex(0x1a0a08));
    hline(img, 0, kArtW - 1, 134, hex(0x7a3010));
    // Rollers under the row carry the blocks off to the right.
    for (int x = 8; x < kArtW; x += 22) {
        // Each roller has a single light pixel to the upper left, which gives the small disc some
        // roundness.
        fill_circle(img, x, 141, 4, hex(0x3a1a12));
        img.set(x - 1, 139, hex(0x8a4a2a));
    }
    Rng rng(207);
    // The sparks stay round the mould, in columns 10 to 70, so they read as splashes from the
    // stream.
    sparkles(img, rng, 16, 10, 70, 70, 110, hex(0xffa040));
}

// Sets the sixth theme's cold item against the red background: a blue halo first, the gem on the
// same centre, then pale glints over both.
void art_frost_gem(Image& img)
{
    img = backdrop(6, 820, 90);
    glow(img, 160, 76, 70, hex(0x4a90e0), 0.7);
    center_sprite(img, theme_item(6), 160, 76);
    Rng rng(208);
    sparkles(img, rng, 20, 90, 10, 230, 140, hex(0xa0d8ff));
}

// A cog wheel: teeth round a rim, spokes to the hub, lit from the upper
// left and shaded to the lower right, drawn pixel by pixel. Four wheels
// turn in the story: the halls' two great ones and the citadel's two small.
struct CogArt {
    // These two numbers only serve to find a drawing; they are not used to compute its shape. The
    // teeth stand out beyond r, and each grid has 2r + 7 pixels to a side: 75 for r = 34, 55 for
    // 24, 33 for 13 and 27 for 10. The side is odd, so a wheel has a true middle pixel.
    int r, teeth;
    std::vector<std::string> rows;
};

// The table is built at the first call and then shared, so the returned reference stays valid for
// the rest of the run. In the grids 'l' is the lit part, 'b' the body and 'd' the shaded part; cog
// gives these letters their colours.
const std::vector<CogArt>& cog_art()
{
    static const std::vector<CogArt> cogs = {
        {34, 12, {
        ".................................lllllllll.................................",
        ".................................lllllllll.................................",
        ".................................lllllllll.................................",
        ".................................lllllllll.................................",
        "....................lll.....lllllllllllllllllll.....lbb....................",
        "..................llllll.lllllllllllllllllllllllll.lbbbbb..................",
        ".................llllllllllllllllllllllllllllllllllbbbbbbb.................",
        "................lllllllllllllllllllllbllllllllllllbbbbbbbbb................",
        "................llllllllllllll...bbbbbbbbb...llllbbbbbbbbbb................",
        ".................llllllllll.......bbbbbbb.......bbbbbbbbbb.................",
        "................llllllll..........bbbbbbb..........bbbbbbbb................",
        "...............llllllll...........bbbbbbb...........bbbbbbbb...............",
        "..............lllllll.............bbbbbbb.............bbbbbbb..............",
        ".............llllllb..............bbbbbbb..............bbbbbbb.............",
        "............llllll................bbbbbbb................bbbbbb............",
        "...........llllll.................bbbbbbb.................bbbbbb...........",
        ".......ll.llllll...................bbbbb...................bbbbbb.bb.......",
        "......lllllllll....................bbbbb....................bbbbbbbbb......",
        ".....lllllllll.....................bbbbb.....................bbbbbbbbb.....",
        ".....llllllllb.....................bbbbb.....................bbbbbbbbb.....",
        "....lllllllll......................bbbbb......................bbbbbbbbb....",
        "....llllllll.......................bbbbb.......................bbbbbbbb....",
        "....llllllll.......................bbbbb.......................bbbbbbbd....",
        ".....llllll.........................bbb.........................bbbbbd.....",
        "......llll..........................bbb..........................bbbd......",
        ".....lllll.........................bbbbb.........................bbddd.....",
        ".....lllll......................bbbbbbbbbbb......................bdddd.....",
        ".....llll.....................bbbbbbbbbbbbbbb.....................dddd.....",
        "....lllll....................bbbbbbbbbbbbbbbbb....................ddddd....",
        "....lllll...................bbbbbblllllllbbbbbb...................ddddd....",
        "....llll...................bbbbblllllllllllbbbbb...................dddd....",
        "....llll...................bbbbllllllllllllbbbbb...................dddd....",
        "....llll..................bbbbllllllllllllbbbbbbb..................dddd....",
        "llllllllb.................bbbblllllllllllbbbbbbbb.................bdddddddd",
        "llllllllbbbbbbbb..........bbbllllllllllllbbbbbbbb..........bbbbbbbbdddddddd",
        "llllllllbbbbbbbbbbbbbbb..bbbbllllllllllllbbbbbbbbb..bbbbbbbbbbbbbbbdddddddd",
        "llllllllbbbbbbbbbbbbbbbbbbbbblllllllllllllbbbbbbbbbbbbbbbbbbbbbbbbbdddddddd",
        "lllllllbbbbbbbbbbbbbbbbbbbbbblllllllllllllbbbbbbbbbbbbbbbbbbbbbbbbbbddddddd",
        "llllllllbbbbbbbbbbbbbbbbbbbbblllllllllllllbbbbbbbbbbbbbbbbbbbbbbbbbdddddddd",
        "llllllllbbbbbbbbbbbbbbb..bbbbllllllllllllbbbbbbbbb..bbbbbbbbbbbbbbbdddddddd",
        "llllllllbbbbbbbb..........bbbllllllllllllbbbbbbbb..........bbbbbbbbdddddddd",
        "llllllllb.................bbbblllbbblllbbbbbbbbbb.................bdddddddd",
        "....llll..................bbbbllbbbbbbbbbbbbbbbbb..................dddd....",
        "....llll...................bbbbbbbbbbbbbbbbbbbbb...................dddd....",
        "....llll...................bbbbbbbbbbbbbbbbbbbbb...................dddd....",
        "....lllll...................bbbbbbbbbbbbbbbbbbb...................ddddd....",
        "....lllll....................bbbbbbbbbbbbbbbbb....................ddddd....",
        ".....llll.....................bbbbbbbbbbbbbbb.....................dddd.....",
        ".....llllb......................bbbbbbbbbbb......................ddddd.....",
        ".....lllbb.........................bbbbb.........................ddddd.....",
        "......lbbb..........................bbb..........................dddd......",
        ".....lbbbbb.........................bbb.........................dddddd.....",
        "....lbbbbbbb.......................bbbbb.......................dddddddd....",
        "....bbbbbbbb.......................bbbbb.......................dddddddd....",
        "....bbbbbbbbb......................bbbbb......................ddddddddd....",
        ".....bbbbbbbbb.....................bbbbb.....................bdddddddd.....",
        ".....bbbbbbbbb.....................bbbbb.....................ddddddddd.....",
        "......bbbbbbbbb....................bbbbb....................ddddddddd......",
        ".......bb.bbbbbb...................bbbbb...................dddddd.dd.......",
        "...........bbbbbb.................bbbbbbb.................dddddd...........",
        "............bbbbbb................bbbbbbb................dddddd............",
        ".............bbbbbbb..............bbbbbbb..............bdddddd.............",
        "..............bbbbbbb.............bbbbbbb.............ddddddd..............",
        "...............bbbbbbbb...........bbbbbbb...........dddddddd...............",
        "................bbbbbbbb..........bbbbbbb..........dddddddd................",
        ".................bbbbbbbbbb.......bbbbbbb.......dddddddddd.................",
        "................bbbbbbbbbbdddd...bbbbbbbbb...dddddddddddddd................",
        "................bbbbbbbbbddddddddddddbddddddddddddddddddddd................",
        ".................bbbbbbbdddddddddddddddddddddddddddddddddd.................",
        "..................bbbbbd.ddddddddddddddddddddddddd.dddddd..................",
        "....................bbd.....ddddddddddddddddddd.....ddd....................",
        ".................................ddddddddd.................................",
        ".................................ddddddddd.................................",
        ".................................ddddddddd.................................",
        ".................................ddddddddd................................."}},
        {24, 9, {
        "............................llll.......................",
        "............................llllllll...................",
        "............................llllllll...................",
        "..............llll......llllllllllll...................",
        ".............llllll.lllllllllllllll....................",
        "...........llllllllllllllllllllllllllb.................",
        "...........lllllllllllllllllllllllllbbbb...............",
        "...........llllllllllllllllblllllllbbbbbb..............",
        "............lllllllll....bbbbb....bbbbbbbbb.bbb........",
        "...........llllllll......bbbbb......bbbbbbbbbbbb.......",
        "..........lllllll........bbbbb........bbbbbbbbbbb......",
        ".........llllllb.........bbbbb.........bbbbbbbbbbb.....",
        "........llllll...........bbbbb...........bbbbbbbbb.....",
        "........lllll.............bbb.............bbbbbbbb.....",
        ".......lllll..............bbb..............bbbbbb......",
        "...llllllllb..............bbb..............bbbbbb......",
        "...llllllll...............bbb...............bbbbb......",
        "..llllllll................bbb................bbbbb.....",
        "..llllllll................bbb................bbbbd.....",
        ".llllllll..............bbbbbbbbb..............bbdd.....",
        ".llllllll.............bbbbbbbbbbb.............bdddd....",
        ".lllllll.............bbbbblllbbbbb.............dddd....",
        "..llllll............bbbblllllllbbbb............dddd....",
        "....llll...........bbbbllllllllbbbbb...........dddd....",
        "...lllll...........bbbllllllllbbbbbb...........dddddddd",
        "...lllllbbbbb......bbbllllllllbbbbbb......bbbbbdddddddd",
        "...lllllbbbbbbbbbbbbblllllllllbbbbbbbbbbbbbbbbbdddddddd",
        "...llllbbbbbbbbbbbbbblllllllllbbbbbbbbbbbbbbbbbbddddddd",
        "...lllllbbbbbbbbbbbbblllllllllbbbbbbbbbbbbbbbbbdddddddd",
        "...lllllbbbbb......bbbllllllllbbbbbb......bbbbbdddddddd",
        "...lllll...........bbbllbbbbbbbbbbbb...........dddddddd",
        "....llll...........bbbbbbbbbbbbbbbbb...........dddd....",
        "..llllll............bbbbbbbbbbbbbbb............dddd....",
        ".lllllll.............bbbbbbbbbbbbb.............dddd....",
        ".lllllllb.............bbbbbbbbbbb.............ddddd....",
        ".llllllbb..............bbbbbbbbb..............dddd.....",
        "..llllbbbb................bbb................ddddd.....",
        "..lllbbbbb................bbb................ddddd.....",
        "...lbbbbbbb...............bbb...............ddddd......",
        "...bbbbbbbbb..............bbb..............bddddd......",
        ".......bbbbb..............bbb..............dddddd......",
        "........bbbbb.............bbb.............dddddddd.....",
        "........bbbbbb...........bbbbb...........ddddddddd.....",
        ".........bbbbbbb.........bbbbb.........bdddddddddd.....",
        "..........bbbbbbb........bbbbb........ddddddddddd......",
        "...........bbbbbbbb......bbbbb......dddddddddddd.......",
        "............bbbbbbbbb....bbbbb....ddddddddd.ddd........",
        "...........bbbbbbbbbdddddddbddddddddddddd..............",
        "...........bbbbbbbbddddddddddddddddddddd...............",
        "...........bbbbbbbdddddddddddddddddddd.................",
        ".............bbbbdd.ddddddddddddddd....................",
        "..............bbdd......dddddddddddd...................",
        "............................dddddddd...................",
        "............................dddddddd...................",
        "............................dddd......................."}},
        {13, 10, {
        ".................................",
        "..........llll.....llll..........",
        "..........llll.....llll..........",
        "..........lllllllllllll..........",
        "...........lllllllllll...........",
        ".........llllllllllllbbb.........",
        "....ll..llllllllllllbbbbb..bb....",
        "...lllllllllllllbllbbbbbbbbbbb...",
        "...lllllllll...bbb...bbbbbbbbb...",
        "...llllllll.....b.....bbbbbbbb...",
        ".....lllll......b......bbbbb.....",
        "....lllll......bbb......bbbbd....",
        "....llll.....bbbbbbb.....bbdd....",
        "....llll....bbblllbbb....bddd....",
        "ll.lllll....bbllllbbb....ddddd.dd",
        "llllllllb..bblllllbbbb..bdddddddd",
        "lllllllbbbbbblllllbbbbbbbbddddddd",
        "llllllllb..bblllllbbbb..bdddddddd",
        "ll.lllll....bbbbbbbbb....ddddd.dd",
        "....lllb....bbbbbbbbb....dddd....",
        "....llbb.....bbbbbbb.....dddd....",
        "....lbbbb......bbb......ddddd....",
        ".....bbbbb......b......ddddd.....",
        "...bbbbbbbb.....b.....dddddddd...",
        "...bbbbbbbbb...bbb...ddddddddd...",
        "...bbbbbbbbbbbddbddddddddddddd...",
        "....bb..bbbbbdddddddddddd..dd....",
        ".........bbbdddddddddddd.........",
        "...........ddddddddddd...........",
        "..........ddddddddddddd..........",
        "..........dddd.....dddd..........",
        "..........dddd.....dddd..........",
        "................................."}},
        {10, 8, {
        "...........lllll...........",
        "...........lllll...........",
        "............lll............",
        "...........lllll...........",
        "....lll.lllllllllbb.bbb....",
        "....llllllllllllbbbbbbb....",
        "....lllllllllllbbbbbbbb....",
        ".....llllllllbbbbbbbbb.....",
        "....llllll...b...bbbbbb....",
        "....lllll...bbb...bbbbb....",
        "....llll..bbbbbbb..bbbd....",
        "ll.lllll..bblllbb..bbddd.dd",
        "llllllll.bblllbbbb.bddddddd",
        "lllllllbbbbllllbbbbbddddddd",
        "lllllllb.bblblbbbb.dddddddd",
        "ll.lllbb..bbbbbbb..ddddd.dd",
        "....lbbb..bbbbbbb..dddd....",
        "....bbbbb...bbb...ddddd....",
        "....bbbbbb...b...dddddd....",
        ".....bbbbbbbbbdddddddd.....",
        "....bbbbbbbbddddddddddd....",
        "....bbbbbbbdddddddddddd....",
        "....bbb.bbddddddddd.ddd....",
        "...........ddddd...........",
        "............ddd............",
        "...........ddddd...........",
        "...........ddddd..........."}}};
    return cogs;
}

// Draws one of the stored wheels in the caller's colours, centred on (cx, cy). Radius and teeth
// must both match an entry of the table, as nothing is scaled: (34, 12) works, (34, 10) does not.
void cog(Image& img, int cx, int cy, int r, int teeth, Rgb body, Rgb lit)
{
    for (const CogArt& c : cog_art())
        if (c.r == r && c.teeth == teeth) {
            // The shade is the body colour at 0.6, so a caller only picks two colours. This lets
            // the same grids serve as dim wheels in the halls and as lit ones on the citadel.
            const Image wheel = pixel_grid(c.rows, {{'b', body}, {'l', lit}, {'d', scale(body, 0.6)}});
            blit(img, wheel, cx - wheel.width() / 2, cy - wheel.height() / 2);
            return;
        }
    // A size that was not drawn stops the painting with an exception, so a wheel cannot go missing
    // unnoticed. A new size needs a new grid in cog_art first.
    throw std::logic_error("no cog is drawn at that size");
}

// A tower of the Iron Citadel, drawn pixel by pixel: its battlements (solid
// merlons, their tops, their left faces and the walk between them catching
// the light) on the cornice, then storeys of iron with their windows burning (or dark),
// down to the foot of the picture. Two storeys alternate so the windows
// do not repeat in step. The cornice lies on row `top`, the walls start at
// column `x` (the cornice overhangs them by two).
struct TowerArt {
    // The two storeys must have the same number of rows, because citadel_tower steps by the height
    // of the first for both. They have 24 now. The rows of all three parts are equally wide, 40
    // for a tower and 52 for the keep, with two empty columns at either side of a storey for the
    // overhang of the cornice.
    std::vector<std::string> top, storey_a, storey_b;
};

// Chooses between the narrow tower and the wider keep. Both are static, so the reference outlives
// the call.
const TowerArt& tower_art(bool keep)
{
    static const TowerArt tower = {{
        "hhhhhhi....hhhhhhi....hhhhhhi....hhhhhhi",
        "heeeeei....heeeeei....heeeeei....heeeeei",
        "heeeeei....heeeeei....heeeeei....heeeeei",
        "heeeeei....heeeeei....heeeeei....heeeeei",
        "heeeeei....heeeeei....heeeeei....heeeeei",
        "heeeeei....heeeeei....heeeeei....heeeeei",
        "heeeeeihhhhheeeeeihhhhheeeeeihhhhheeeeei",
        "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"},
                                   {
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiywiiiiiywiiiiiddiiiiiywiiiiiil..",
        "..eiiiiiwwiiiiiwwiiiiiddiiiiiwwiiiiiil..",
        "..eiiiiiwwiiiiiwwiiiiiddiiiiiwwiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeel..",
        "..ekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkl.."},
                                   {
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiddiiiiiywiiiiiywiiiiiywiiiiiil..",
        "..eiiiiiddiiiiiwwiiiiiwwiiiiiwwiiiiiil..",
        "..eiiiiiddiiiiiwwiiiiiwwiiiiiwwiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeel..",
        "..ekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkl.."}};
    static const TowerArt great_keep = {{
        "hhhhhhhi...hhhhhhhi...hhhhhhhi...hhhhhhhi...hhhhhhhi",
        "heeeeeei...heeeeeei...heeeeeei...heeeeeei...heeeeeei",
        "heeeeeei...heeeeeei...heeeeeei...heeeeeei...heeeeeei",
        "heeeeeei...heeeeeei...heeeeeei...heeeeeei...heeeeeei",
        "heeeeeei...heeeeeei...heeeeeei...heeeeeei...heeeeeei",
        "heeeeeei...heeeeeei...heeeeeei...heeeeeei...heeeeeei",
        "heeeeeeihhhheeeeeeihhhheeeeeeihhhheeeeeeihhhheeeeeei",
        "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"},
                                        {
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiywiiiiiddiiiiiywiiiiiywiiiiiywiiiiiddiiiiil..",
        "..eiiiiwwiiiiiddiiiiiwwiiiiiwwiiiiiwwiiiiiddiiiiil..",
        "..eiiiiwwiiiiiddiiiiiwwiiiiiwwiiiiiwwiiiiiddiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeel..",
        "..ekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkl.."},
                                        {
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiywiiiiiywiiiiiddiiiiiywiiiiiddiiiiiywiiiiil..",
        "..eiiiiwwiiiiiwwiiiiiddiiiiiwwiiiiiddiiiiiwwiiiiil..",
        "..eiiiiwwiiiiiwwiiiiiddiiiiiwwiiiiiddiiiiiwwiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiil..",
        "..eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeel..",
        "..ekkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkl.."}};
    return keep ? great_keep : tower;
}

// Stacks a tower from its grids: the battlements once, then storeys in turn until the picture
// ends.
void citadel_tower(Image& img, bool keep, int x, int top)
{
    // One set of colours for all the grids of a tower. The list only refers to its array, which
    // lives as long as this named list does, so it can be used throughout the function but must
    // not be kept beyond it.
    const std::initializer_list<Ink> inks = {{'e', hex(0x4a3a40)}, {'i', hex(0x12141c)}, {'l', hex(0x7a3a28)},
                                             {'k', hex(0x0e0814)}, {'w', hex(0xff7030)}, {'y', hex(0xffb060)},
                                             {'d', hex(0x3a1a14)}, {'h', hex(0x8a6a64)}};
    const TowerArt& art = tower_art(keep);
    // The last two rows of the top are the lit edge of the cornice and the dark line under it.
    // With nine rows this is 7, so row 7 of the grid lands on `top` and the battlements stand in
    // the seven rows above. A tower with top = 30 thus begins at row 23.
    const int cornice = static_cast<int>(art.top.size()) - 2;
    // The grid is two columns wider than the walls on each side, so it starts at x - 2 to bring
    // the walls to x.
    blit(img, pixel_grid(art.top, inks), x - 2, top - cornice);
    const Image a = pixel_grid(art.storey_a, inks), b = pixel_grid(art.storey_b, inks);
    bool first = true;
    // The walls begin below the two rows of the cornice. For top = 30 the storeys start at rows
    // 32, 56, 80, 104 and 128, and the last one runs past row 149, so the wall reaches the foot of
    // the picture without a gap. The flag flips with each step to alternate the two window
    // patterns.
    for (int y = top + 2; y < kArtH; y += a.height(), first = !first)
        blit(img, first ? a : b, x - 2, y);
}

// Builds the fortress from back to front: the great wheel, the towers, chimneys and spire, the
// pipes and small cogs on the walls, the red light, and the belt across the foot.
void art_citadel(Image& img)
{
    img = backdrop(6, 360, 90);
    // Darkens the red background slightly before anything is drawn on it, so the glowing windows
    // and joints stay the brightest spots.
    shade_rect(img, 0, 0, kArtW, kArtH, 0.8);
    const Rgb iron = hex(0x12141c), edge = hex(0x4a3a40), lit = hex(0x7a3a28);
    // A wheel the size of a mountain turning behind the fortress.
    for (int y = -70; y <= 70; ++y)
        for (int x = -70; x <= 70; ++x) {
            // Distance and angle from the wheel's centre at (160, 60). The wheel is worked out by
            // formula and not taken from cog_art, whose largest grid is for a radius of 34.
            const double d = std::hypot(x, y), a = std::atan2(y, x);
            // The cosine of 16 times the angle rises 16 times in a turn, which gives 16 teeth
            // reaching to 70 with notches down to 64 between them.
            const double outer = std::cos(a * 16) > 0.1 ? 70 : 64;
            // Leaves six openings between hub and rim, at distances from 18 to 50, wherever the
            // cosine of six times the angle is below -0.2; what remains between them are six
            // spokes. The outer two pixels get the lighter edge colour, and this follows the teeth
            // because it is measured from the same limit. The wheel spans rows -10 to 130, so its
            // upper teeth fall outside the picture.
            if (d <= outer && !(d < 50 && d > 18 && std::cos(a * 6) < -0.2))
                img.set(160 + x, 60 + y, d > outer - 2 ? edge : hex(0x1c1418));
        }
    // Towers stepped up to the central spire, their windows burning.
    const int towers[][3] = {{38, 80, 0}, {84, 56, 0}, {136, 30, 1}, {194, 50, 0}, {240, 74, 0}};
    for (const auto& t : towers)
        citadel_tower(img, t[2] != 0, t[0], t[1]);
    // Chimneys pouring smoke into the red air.
    for (int c : {96, 206}) {
        // The chimneys reach down to row 59, past the cornices at rows 56 and 50 of the towers
        // they stand on. They are drawn after the towers, so no sky shows between chimney and
        // roof.
        fill_rect(img, c, 30, 6, 30, iron);
        // Eight puffs, each three columns farther left and four rows higher than the one before,
        // growing in radius from 3 to 6 through the whole-number i / 2, so the smoke leans with
        // the wind and spreads.
        for (int i = 0; i < 8; ++i)
            fill_circle(img, c + 3 - i * 3, 26 - i * 4, 3 + i / 2, mix(hex(0x3a2a2a), hex(0x2a1010), i / 8.0));
    }
    // The spire stands on the keep, whose walls run from 136 to 183 with their middle near column
    // 160. Its foot at row 30 meets the keep's cornice.
    fill_polygon(img, {{150, 30}, {160, 0}, {170, 30}}, iron);
    // The machine in it: pipes joining the towers, glowing at their joints,
    // and cogs turning on the flanks of the great hall.
    for (const auto& [x0, x1, y] : {std::array<int, 3>{74, 84, 96}, {120, 136, 76}, {184, 194, 88},
                                    {230, 240, 104}}) {
        // The end column is not included: a pipe from 74 to 84 is ten wide and fills columns 74 to
        // 83, exactly from one wall to the next. The line of light on top therefore stops at x1 -
        // 1.
        fill_rect(img, x0, y, x1 - x0, 5, hex(0x2a2024));
        hline(img, x0, x1 - 1, y, lit);
        // A glowing joint of 3 x 3 pixels in the middle of the pipe, one row below its lit edge so
        // that edge stays unbroken.
        fill_rect(img, (x0 + x1) / 2 - 1, y + 1, 3, 3, hex(0xff7030));
    }
    // The cogs sit on the left and right edges of the keep, half over its wall. Both sizes are
    // among those in cog_art; any other would end in the exception of cog.
    cog(img, 136, 110, 13, 10, hex(0x2a2024), lit);
    cog(img, 186, 112, 10, 8, hex(0x2a2024), lit);
    // The halo lies over the top of the keep and the foot of the spire, so it has to follow both,
    // and the bright eye in its centre comes last.
    glow(img, 160, 34, 22, hex(0xff3020), 0.9);
    fill_circle(img, 160, 34, 3, hex(0xffd0a0));
    // This strip covers the feet of the towers, so it must come after them. The blocks on it are
    // cut to their upper ten rows, which fill rows 140 to 149; they stand 48 apart and the last,
    // at column 294, runs out of the picture.
    fill_rect(img, 0, 138, kArtW, 12, hex(0x0a0608));
    hline(img, 0, kArtW - 1, 138, lit);
    // Fresh blocks leave on the belt at its foot.
    for (int x = 6; x < kArtW; x += 48)
        blit(img, theme_block(7).crop(0, 0, 40, 10), x, 140);
}

// Shows the inside of the fortress: two great wheels at the back, a row of blocks on their way, a
// hammer over them and the ship passing through.
void art_halls(Image& img)
{
    img = backdrop(7, 480, 60);
    // The wheels that drive the belts, turning in the dark of the hall.
    cog(img, 60, 70, 34, 12, hex(0x1c2028), hex(0x3a4250));
    // This wheel covers columns 223 to 277 and so reaches behind the head of the hammer, which is
    // drawn later and hides that part.
    cog(img, 250, 84, 24, 9, hex(0x1c2028), hex(0x3a4250));
    const Image& block = theme_block(7);
    // The blocks are 44 apart from column -10 to 298, so the row is cut at both sides and seems to
    // go on beyond the picture.
    for (int i = 0; i < 8; ++i)
        blit(img, block, i * 44 - 10, 122);
    // A hammer on its piston, coming down on a fresh block: the rod in
    // lengths, the head lit from the upper left, its face white-hot from
    // the blow and the sparks flying. Drawn pixel by pixel.
    static const std::vector<std::string> rod = {"khssmk", "khssmk", "khssmk", "khssmk",
                                                 "khssmk", "khssmk", "khssmk", "kddddk"};
    // The head is centred in a grid of 48 columns, and the lowest rows hold the heat of the blow
    // and the sparks to both sides. The grid has 25 rows, so from row 90 it ends at row 114, a
    // little above the blocks at row 122.
    static const std::vector<std::string> hammer = {
        "..................kkkkkkkkkkkk..................",
        "..................khhhhsssssmk..................",
        "..................khssssssmmdk..................",
        "..................khssssssmmdk..................",
        "..................kddddddddddk..................",
        "..................kkkkkkkkkkkk..................",
        "......kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk......",
        "......khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhk......",
        "......khssssssssssssssssssssssssssssssssmk......",
        "......khssssssssssssssssssssssssssssssssmk......",
        "......khssssssssssssssssssssssssssssssssmk......",
        "......khddddddddddddddddddddddddddddddddmk......",
        "......khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhmk......",
        "......ksmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddk......",
        "......ksmmmhsmmmmmmmmmmmmmmmmmmmmmmmhsmddk......",
        "......ksmmmsdmmmmmmmmmmmmmmmmmmmmmmmsdmddk......",
        "......ksmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddk......",
        "......ksmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddk......",
        "......ksmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddk......",
        "......ksmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddk......",
        "......kddddddddddddddddddddddddddddddddddk......",
        "......kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...oo.",
        ".oo......krrrrrrrrrrrrrrrrrrrrrrrrrrrrk.........",
        "...y.....roooooooooooooooooooooooooooor.....y...",
        "....oo...oyyyyyyyyyyyyyyyyyyyyyyyyyyyyo...oo...."};
    // Rod and hammer share these colours, so the metal matches where they join.
    const std::initializer_list<Ink> inks = {{'k', hex(0x0e0814)}, {'d', hex(0x161c26)}, {'m', hex(0x384454)},
                                             {'s', hex(0x4e5c6e)}, {'h', hex(0x909eb0)}, {'r', hex(0xc04010)},
                                             {'o', hex(0xffb040)}, {'y', hex(0xfff0a0)}};
    // The rod is one piece of eight rows repeated. Its last row is dark, which marks a joint at
    // each repeat.
    const Image length = pixel_grid(rod, inks);
    // The pieces start at rows 0, 8 and so on up to 88, so the last one reaches row 95 and
    // overlaps the hammer's collar. The hammer is drawn afterwards and covers the end, which hides
    // the seam. The rod's columns 207 to 212 lie in the middle of the hammer, whose grid starts at
    // 186 and is 48 wide.
    for (int y = 0; y < 90; y += length.height())
        blit(img, length, 207, y);
    blit(img, pixel_grid(hammer, inks), 186, 90);
    center_sprite(img, kestrel(), 100, 60);
}

// Shows the last wall with light breaking through its single gap toward the ship.
void art_gate(Image& img)
{
    img = backdrop(7, 820, 60);
    // The hall is darkened before the light is painted, so only the gap and its beams are bright.
    shade_rect(img, 0, 0, kArtW, kArtH, 0.6);
    // The last wall: one gap, and the heart's light pouring through it.
    const Image& block = theme_block(7);
    // The colours from the edge of the light to its core, dark red to nearly white.
    const Ramp light = {hex(0x6a1a10), hex(0xc84020), hex(0xff8a40), hex(0xffd8a0), hex(0xfff8e8)};
    // This box, 120 columns and 30 rows, is exactly the space the missing row of blocks leaves
    // below. If the gap is moved, these limits and the centre row 75 must move as well.
    for (int y = 60; y < 90; ++y)
        for (int x = 200; x < 320; ++x) {
            // Brightest on the middle row at the mouth of the gap, where it is 1. It falls to 1 -
            // 15 / 18 = 0.17 at row 60, and to about 0.7 at the far end of the middle row.
            const double v = 1.0 - std::fabs(y - 75) / 18.0 - (x - 200) / 400.0;
            img.set(x, y, ramp_at(light, v, x, y));
        }
    for (int s = 0; s < 5; ++s) {
        // Row 2 of five is left out: 2 * 30 = 60, where the light begins. The other blocks, three
        // side by side from column 200, do not touch the painted light.
        if (s == 2)
            continue;
        for (int c = 0; c < 3; ++c)
            blit(img, block, 200 + c * 40, s * 30);
    }
    // Beams spilling out of the gap toward the ship.
    for (int x = 120; x < 200; ++x) {
        // The beam widens by a quarter pixel for each column away from the wall. Next to the gap
        // it covers rows 59 to 90, at column 120 rows 40 to 110.
        const double spread = (200 - x) * 0.25;
        for (int y = static_cast<int>(75 - 15 - spread); y <= static_cast<int>(75 + 15 + spread); ++y) {
            // The light thins with distance, from almost 0.6 at the gap to 0.3 at column 160 and 0
            // at column 120, where no pixel is lit any more.
            const double t = (1.0 - (200 - x) / 80.0) * 0.6;
            // The share decides how many pixels are lit, through the threshold of meet, and not
            // how strongly: a lit pixel takes half of the beam's colour. The bounds are tested
            // first, so nothing outside the picture is read.
            if (img.inside(x, y) && t > meet(x, y))
                img.at(x, y) = mix(img.get(x, y), hex(0xff9a60), 0.5);
        }
    }
    // The ship ends at column 125, just where the beams run out, and is drawn over them.
    center_sprite(img, kestrel(), 110, 75);
}

// The heart of the Citadel: a great crystal in the iron ring that held it,
// its teeth now still, four arms clasping the stone. The crystal's facets
// are lit from the upper left round a white-hot core; the ring's inner edge
// still glows with its light. Drawn pixel by pixel.
const std::vector<std::string>& heart_art()
{
    // The digits '1' to '6' are the crystal from its dark outline to the white core, 'o' is the
    // glowing inner edge of the ring, and the other letters are the iron. art_heart gives them
    // their colours. The grid has 105 rows, an odd number, so it has a middle row to centre on.
    static const std::vector<std::string> rows = {
        ".........................................................................................................",
        ".............................................k............kk.............................................",
        "........................................kkkkkk............khkkkkk........................................",
        ".....................................kkkhhhhhk............khhhhhhkkk.....................................",
        "....................................khhhhhhssk............kssshhhhhk.....................................",
        "....................................khhssssssk............kssssssshk.....................................",
        ".....................................ksssssssskkkkkkkkkkkksssssssssk.....................................",
        ".....................................kssssssssshhhhhhhhhhhssssmmssk......................................",
        ".....................................sssssssssshhhhhhhhhhhssssmmmmmk.....................................",
        "...................................kkksssssssssssssssssssssssmmmmmmkkk..........k........................",
        ".......................kk........kkhhhsssssssssssssssssssssssmmmmmhhhhkk.......ksk.......................",
        ".....................kkhhk.....kkhhdhsdssssssssssssssssssssssmmmmmmdhsdhkk....kssskk.....................",
        "....................kkhhsk...kkhhhshssdssssssssssssssssssssssmmmmmmhssdhhhkk..kmmsskk....................",
        "...................khhhssskkkhhhsssssddsssssssooooooooooooossmmmmmmssddmmhhskmmmmmsssk...................",
        "..................khhhsssssshhhssssddddssoooookkkkhsmmdkkkkooooommmddddmmmhssmmmmmmsssk..................",
        ".................khhhssssssshsssssssssooookkkk...khsmmdk...kkkkoooommmmmmmmmmmmmmmmmsssk.................",
        ".................khsssssssssssssssssoookkk.......khsmmdk.......kkkooommmmmmmmmmmmmmmmmk..................",
        "..................ksssssssssssssssookkk..........khsmmdk..........kkkoommmmmmmmmmmmmmk...................",
        "...................kssssssssssssookkk............khsmmdk............kkkoommmmmmmmmmmk....................",
        "....................sssssssssssookk..............khs1mdk..............kkoommmmmmmmmmk....................",
        "...................khssssssssookk................kh161dk................kkoommmmmmmssk...................",
        "..................khhsssssssook..................k16461k..................koommmmmmmssk..................",
        ".................khhsssssssokk...................1654461...................kkommmmmmmssk.................",
        "................khhhssssssokk...................165544441...................kkommmmmmsssk................",
        "...............kkhhsssssookk...................16555444441...................kkoommmmmsskk...............",
        "...............khhssssssok....................1655544444441....................kommmmmmssk...............",
        "........k.....khhssssssok....................165555444444441....................kommmmmmssk...kkk........",
        ".......kkkk..khhssssssokk...................16555554444444441...................kkommmmmmssk.kmskk.......",
        ".......khhskkkhhsssssokk...................1655555544444444441...................kkommmmmssmkmmssk.......",
        "......kkhssssshsssssook...................165555555444444444441...................koommmmmmmmmmmskk......",
        "......khhsssssssssssok...................16555555554444444444441...................kommmmmmmmmmmssk......",
        ".....kkhsssssssssssok...................1655555555544444444444441...................kommmmmmmmmmmskk.....",
        ".....khhssssssssssook..................165555555554444444444444441..................koommmmmmmmmdddk.....",
        ".....khsssssssssssok..................16555555555544444444444444441..................kommmmmmmmddddk.....",
        "....khhssssssssssokk.................1655555555555444444444444444441.................kkommmmmmmdddkkk....",
        "....kkkssssdhsdssok.................165555555555554444444444444444441.................kommmdhsdmkk.......",
        ".......kssshssdsokk................16555555555555554444444444444444441................kkommhssdm.........",
        "........kksssddsok................1655555555555555544444444444444444441................kommssddkk........",
        "........khhddddook...............165555555555555555544444444444444444441...............koomdddddk........",
        "........khhssssok...............16555555555555556555544444444444444444441...............kommmmddk........",
        "........khsssssok..............165555555555555566655554444444444444444441...............kommmmmdk........",
        ".......khhssssook...............16555555555555666665555444444444444443331...............koommmmddk.......",
        ".......khhssssok................16444555555555666665555444444444433333331................kommmmddk.......",
        ".......khhssssok................16444444555556666666555544444333333333331................kommmmddk.......",
        ".......khsssssok................16444444555566666666655553333333333333331................kommmmmdk.......",
        ".......khsssssok................16444445555666666666665555333333333333331................kommmmmdk.......",
        "......khhssssok.................16444455556666666666666555533333333333331.................kommmdddk......",
        "......khhssssok..................164444555566666666666555533333333333331..................kodddddddkkkkk.",
        ".kkkkksssssssok..................164444455556666666665555333333333333331..................kodddddddddddk.",
        ".khhsssssssssok..................164444445555666666655553333333333333331..................kodddddddddddk.",
        ".khhsssssssssokkkkkkkkkkkkkkkkkkk164444444555566666555533333333333333331kkkkkkkkkkkkkkkkkkkodddddddddddk.",
        ".khhsssssssssohhhhhhhhhhhhhhhhhhh164444444555566666555533333333333333331hhhhhhhhhhhhhhhhhhhodddddddddddk.",
        ".khhsssssssssosssssssssssssssssss164444444455556665555333333333333333331sssssssssssssssssssodddddddddddk.",
        ".khhsssssssssommmmmmmmmmmmmmmmmmm.1644444444555565555233333333333333331.mmmmmmmmmmmmmmmmmmmodddddddddddk.",
        ".khhsssssssssommmmmmmmmmmmmmmmmmm.1644444444455555552223333333333333331.mmmmmmmmmmmmmmmmmmmodddddddddddk.",
        ".khhsssssssssoddddddddddddddddddd.1644444444335555522222333333333333331.dddddddddddddddddddodddddddddddk.",
        ".khhsssssssssokkkkkkkkkkkkkkkkkkk.1644444444335555522222333333333333331.kkkkkkkkkkkkkkkkkkkodddddddkkkkk.",
        ".kkkkkshhssssok...................1444444443333555222222233333333333331...................koddddddk......",
        "......khhssssok...................1444444443333353222222223333333333331...................koddddddk......",
        ".......khsssssok...................14444443333333322222222233333333331...................koddddddk.......",
        ".......khsssssok...................14444443333333322222222223333333331...................koddddddk.......",
        ".......khhmmmmok...................14444433333333322222222223333333331...................koddddddk.......",
        ".......khhmmmmok...................14444433333333322222222222333333331...................koddddddk.......",
        ".......khhmmmmook..................14444333333333322222222222233333331..................kooddddddk.......",
        "........khmmmmmok..................14444333333333322222222222223333331..................koddddddk........",
        "........khhmmmmok...................144333333333332222222222222233331...................koddddddk........",
        "........khhmmmmook..................144333333333332222222222222233331..................kooddddddk........",
        "........kkhdhsdmok..................143333333333333222222222222223331..................kodddhsdkk........",
        ".........mmhssdmokk.................143333333333333222222222222222331.................kkoddhssdddk.......",
        ".......kkmmssddmmok.................133333333333333222222222222222231.................kodddssdddddkkk....",
        "....kkksssmddddmmokk................133333333333333222222222222222221................kkoddddddddddddk....",
        ".....khsssmmmmmmmmok.................1333333333333322222222222222221.................koddddddddddddk.....",
        ".....khhsssmmmmmmmook.................13333333333332222222222222221.................kooddddddddddddk.....",
        ".....kkhsssmmmmmmmmok..................133333333333222222222222221..................koddddddddddddkk.....",
        "......khhsssmmmmmmmmok..................1333333333322222222222221..................kodddddddddddddk......",
        "......kkhsssmmmmmmmmook..................13333333332222222222221..................kooddddddddddddkk......",
        ".......khhsskmssmmmmmokk..................133333333222222222221..................kkodddddddkkkdddk.......",
        ".......kkhmk.kssmmmmmmokk..................1333333332222222221..................kkoddddddddk..kkkk.......",
        "........kkk...kssmmmmmmok...................13333333222222221...................koddddddddk.....k........",
        "...............kssmmmmmmok...................133333322222221...................koddddddddk...............",
        "...............kkssmmmmmookk..................1333332222221..................kkoodddddddkk...............",
        "................ksssmmmmmmokk..................13333222221..................kkodddddddddk................",
        ".................kssmmmmmmmokk..................133322221..................kkodddddddddk.................",
        "..................kssmmmmmmmook..................1332221..................koodddddddddk..................",
        "...................kssmmmmmmmookk................k13221k................kkoodddddddddk...................",
        "....................kmmmmmmmmmmookk..............kh111dk..............kkooddddddddddd....................",
        "....................kmmmmmmmmmmmookkk............khsmmdk............kkkooddddddddddddk...................",
        "...................kmmmmmmmmmmmmmmookkk..........khsmmdk..........kkkoodddddddddddddddk..................",
        "..................kmmmmmmmmmmmmmmmmmoookkk.......khsmmdk.......kkkoooddddddddddddddddddk.................",
        ".................ksssmmmmmmmmmmmmmmmmmooookkkk...khsmmdk...kkkkooooddddddddddddddddddddk.................",
        "..................ksssmmmmmmsssmmmmmmmmmmoooookkkkhsmmdkkkkoooooddddddddddddddddddddddk..................",
        "...................ksssmmmmmksssmmmdhsdmmmmmmmooooooooooooodddddddddhsddddddkkkddddddk...................",
        "....................kkssmmk..kksssmhssdmmmmmmmmddddddddddddddddddddhssddddkk...kdddkk....................",
        ".....................kksssk....kksdssddmmmmmmmmddddddddddddddddddddssdddkk.....kddkk.....................",
        ".......................ksk.......kkddddmmmmmmmmdddddddddddddddddddddddkk........kk.......................",
        "........................k..........kkkmmmmmmmmdddddddddddddddddddddkkk...................................",
        ".....................................kmmmmmmmmdddddddddddddddddddddd.....................................",
        "......................................kddmmmmmdddddddddddddddddddddk.....................................",
        ".....................................kdddddddddkkkkkkkkkkkkddddddddk.....................................",
        ".....................................kddddddddk............kddddddddk....................................",
        ".....................................kddddddddk............kddddddddk....................................",
        ".....................................kkkddddddk............kdddddkkk.....................................",
        "........................................kkkkkdk............kkkkkk........................................",
        ".............................................kk............k.............................................",
        "........................................................................................................."};
    return rows;
}

// Paints the machine's heart large on the right and the ship facing it from the left.
void art_heart(Image& img)
{
    img = backdrop(7, 120, 60);
    shade_rect(img, 0, 0, kArtW, kArtH, 0.45);
    const int cx = 210, cy = 74;
    // The heart's light on the hall, in three flat pools: brightest within
    // the ring, fading beyond its teeth.
    const Rgb light = hex(0xff4a20);
    // Lights the hall round the heart before the heart itself is drawn, so that stone and ring
    // keep the colours of their grid.
    for (int y = 0; y < kArtH; ++y)
        for (int x = 0; x < kArtW; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // The tests run from the inside out and the first that fits counts: half of the light
            // within 38 pixels, 0.3 up to 60, 0.16 up to 72 and none beyond. The steps are hard on
            // purpose of the flat look described above, with no dither between them.
            const double t = d < 38 ? 0.5 : d < 60 ? 0.3 : d < 72 ? 0.16 : 0.0;
            if (t > 0)
                img.at(x, y) = mix(img.get(x, y), light, t);
        }
    const std::vector<std::string>& rows = heart_art();
    // The offset is half of the grid's size, so the drawing follows if its size changes: 105 rows
    // give 52, and the heart begins at row 74 - 52 = 22. The casts keep the sum signed; without
    // them the subtraction would be done in an unsigned type and wrap round when the offset is
    // larger than the centre.
    blit(img,
         pixel_grid(rows, {{'k', hex(0x0e0814)},
                           {'d', hex(0x1c2028)},
                           {'m', hex(0x2a303c)},
                           {'s', hex(0x4a5466)},
                           {'h', hex(0x7a8698)},
                           {'o', hex(0xc85028)},
                           {'1', hex(0x5a140c)},
                           {'2', hex(0xc83c18)},
                           {'3', hex(0xf07830)},
                           {'4', hex(0xffb050)},
                           {'5', hex(0xffd890)},
                           {'6', hex(0xfff8e0)}}),
         cx - static_cast<int>(rows[0].size()) / 2, cy - static_cast<int>(rows.size()) / 2);
    center_sprite(img, kestrel(), 74, 74);
    // Embers drifting off the stone: a few glints, placed by hand.
    const Rgb ember = hex(0xffb060), white = hex(0xfff8e0);
    // Column, row, and whether the glint is a large one. A small glint is one pale pixel; a large
    // one gets four orange neighbours, which makes a cross like those of sparkles but at fixed
    // places, without random numbers.
    for (const auto& [x, y, big] : {std::array<int, 3>{152, 30, 1}, {268, 24, 0}, {276, 108, 1}, {146, 122, 0},
                                    {252, 136, 0}, {160, 88, 0}, {282, 64, 0}}) {
        img.set(x, y, white);
        if (big != 0)
            for (const auto& [dx, dy] : {std::array<int, 2>{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                img.set(x + dx, y + dy, ember);
    }
}

// Five walls of different themes break down side by side, to show that the walls fall on more than
// one world.
void art_crumble(Image& img)
{
    img = backdrop(1, 120, 40);
    // One generator serves the whole picture and is passed on by reference. What a wall looks like
    // thus depends on the walls before it, and a change to the order or number of draws alters all
    // that follows.
    Rng rng(210);
    // The walls start at columns 14, 76, 138, 200 and 262, one for each entry. The loop counts to
    // five by itself, so it must be changed along with this list.
    const int themes[] = {1, 3, 5, 7, 2};
    for (int i = 0; i < 5; ++i)
        crumbling_column(img, themes[i], 14 + i * 62, rng);
    // Dust rolling out from the feet of the fallen walls.
    for (int i = 0; i < 12; ++i) {
        // Twelve clouds, 27 columns apart and shifted a little at random, lie along the bottom
        // over the feet of the walls. They are drawn after the walls to hide where the pieces end.
        const int x = 10 + i * 27 + rng.range(-4, 4), y = 140 + rng.range(-4, 4), r = rng.range(7, 12);
        fill_circle(img, x, y, r, hex(0x2a2434));
        // A lighter disc of half the radius, moved a third of it up and to the left, rounds the
        // cloud as if lit from that side.
        fill_circle(img, x - r / 3, y - r / 3, r / 2, hex(0x3e3848));
    }
}

// The counterpart of art_launch: the ship flies toward the station on the right, whose lamp is lit
// this time.
void art_home(Image& img)
{
    img = backdrop(1, 900, 40);
    // The lamp is at row 80 - 44 = 36. Its flare runs from column 197 to 263, well inside the
    // picture, as relay_station needs for reading those pixels.
    relay_station(img, 230, 80, true);
    for (int i = 0; i < 5; ++i)
        trail(img, 70, 96 + i * 2, 50, hex(0xd0b0f0));
    center_sprite(img, kestrel(), 92, 100);
}

// Gathers the logo, the items of the seven themes and the three ships in rows above the closing
// text.
void art_credits(Image& img)
{
    img = backdrop(1, 40, 40);
    // Dims the background first, so the many small sprites stay readable against it.
    shade_rect(img, 0, 0, kArtW, kArtH, 0.6);
    draw_logo(img, 160, 14, 5);
    // Seven places of 34 columns make 238, and half of that, 7 * 17 = 119, is taken off the middle
    // column 160. With five columns of inset the items start at 46, 80 and so on up to 250. Themes
    // count from 1, hence the i - 1.
    for (int i = 1; i <= 7; ++i)
        draw_sprite(img, theme_item(i), 160 - 7 * 17 + (i - 1) * 34 + 5, 66);
    // Ships of 32 columns, 56 apart, starting at 88, 144 and 200. Together they cover columns 88
    // to 231, which centres them on the picture. The models are counted from 0, unlike the themes
    // above.
    for (int i = 0; i < 3; ++i)
        draw_sprite(img, ship_models()[static_cast<std::size_t>(i)].paint(), 88 + i * 56, 106);
}

// The pages in the order the story is told: file name, theme, heading, text and painter. The theme
// sets the colours of the frame and text box only; the painter picks its own background. A null
// heading leaves out the title panel, which marks the pages that continue a chapter. A text must
// wrap to at most five lines once {SPEND} has been replaced, so new or longer texts should be run
// through story_page_too_long.
const std::vector<StoryPage> kPages = {
    {"story1.png", 1, "THE LATTICE",
     "No one saw who built the Lattice. One night its walls rose between the stars, block upon block, and "
     "every world fell silent behind them.\nOnly the gaps stay open. Only a gaprunner can fly them.",
     art_lattice},
    {"story_image1.png", 1, nullptr,
     "You fly the Kestrel out of Relay Station Nine, the last post still lit. Find the heart of the "
     "Lattice, and stop it.\nCatch star shards, up to five. Press {SPEND} to spend one: for three seconds "
     "the walls slow to half speed.",
     art_launch},
    {"story2.png", 2, "RUBBLE BELT",
     "Past the nebula turns the Rubble Belt, a ring of broken moons. Here the walls are cut from the rock "
     "itself, and the stones drift close enough to touch.",
     art_belt},
    {"story_image3.png", 2, nullptr,
     "An old miners' beacon still blinks among the stones. Its last message plays on and on:\n"
     "\"THE WALLS GROW FROM THE DEEP. FOLLOW THE SIGNAL DOWN.\"",
     art_beacon},
    {"story_image4.png", 2, nullptr,
     "Green slowstone glitters in the drift. The miners swore by it: hold one tight, and the world waits a "
     "moment for you.",
     art_slowstone},
    {"story3.png", 3, "SUNKEN SEA",
     "The signal falls toward a blue world of wide seas and one far, green shore. You dive, and the Lattice "
     "follows you under the waves.",
     art_ocean_planet},
    {"story_image5.png", 3, nullptr,
     "Down here the walls stand among the pillars of a city that sank long ago. Its people built no walls. "
     "Someone built them over it.",
     art_sunken_city},
    {"story_image6.png", 3, nullptr,
     "Pearls sleep in the giant clams of the deep. Each one beats slowly, like a heart at rest.", art_clam},
    {"story4.png", 4, "EMERALD WILDS",
     "On the far shore a jungle climbs into the clouds. Vines have swallowed the Lattice whole, but its "
     "blocks still close every path but the gaps. Golden sunfruit hang in the gaps: each one holds time "
     "still for you.",
     art_jungle},
    {"story_image7.png", 4, nullptr,
     "Fireflies gather round your wings as if they had waited for you. They lead you to the signal's "
     "source: a beam shot from this world's pole to its frozen moon. You ride the beam up and out.",
     art_fireflies},
    {"story5.png", 5, "FROST CAVERNS",
     "The signal runs on under the moon's ice. Every breath of your engine rings through the caverns, and "
     "the ice sings back. The walls here are clear as glass, and just as hard. Ember lanterns glow among "
     "them: catch the warmth.",
     art_ice},
    {"story6.png", 6, "MAGMA CORE",
     "Deeper still, the ice gives way to fire. The moon's core glows red, and the Lattice drinks its heat.",
     art_magma},
    {"story_image11.png", 6, nullptr,
     "This is where the blocks are born: poured from the magma, cooled in rows, and carried out to the "
     "stars by the thousand.",
     art_forge},
    {"story_image12.png", 6, nullptr,
     "Frost gems from the caverns keep your hull cool. Hold on to them. The way ahead is hotter still.",
     art_frost_gem},
    {"story7.png", 7, "IRON CITADEL",
     "At the centre of the core stands a fortress of iron: the machine that builds the Lattice. Its engines "
     "have run alone for a thousand years. Its power cells glow green in the dark halls: take them.",
     art_citadel},
    {"story_image13.png", 7, nullptr,
     "Its halls shake with hammers and wheels. Fresh blocks ride out on endless belts to walls across the "
     "sky.",
     art_halls},
    {"story_image14.png", 7, nullptr,
     "The heart lies at the end of the last hall. One more run. Reach it, and the walls come down.", art_gate},
    {"conclusion.png", 7, "THE HEART",
     "You slip through the final gap into the heart of the Citadel. One touch of the Relay key, and the great "
     "machine falls silent. For the first time in a thousand years, the hammers stop.",
     art_heart},
    {"story_image15.png", 1, nullptr,
     "Across the sky the walls crumble into dust. Worlds that were alone for so long see each other's lights "
     "again.",
     art_crumble},
    {"story_image16.png", 1, "THE END",
     "Far away, Relay Station Nine lights its beacon for you. The way home is open.", art_home},
    {"credits.png", 1, nullptr,
     "GAPRUNNER: seven worlds, from the Violet Nebula to the Iron Citadel.\n"
     "Design, art, music and code: the gaprunner team.\nFont: Evanescent, by the gaprunner team.\n"
     "Thank you for playing!",
     art_credits},
};

// The text box holds five lines above the "next" hint.
constexpr int kTextLines = 5;
// Leaves 14 pixels free on either side, matching the column where story_picture starts its lines.
// The length test and the drawing both use this width, so they break the lines alike.
constexpr int kTextWidth = kScreenW - 28;

// A page's text for this build: "{SPEND}" names the button that spends an
// item, the console's or the desktop's.
std::string page_text(const StoryPage& page)
{
    // Works on a copy, so the table keeps its marks. The replacement has to come before the
    // wrapping, because the button's name is not as long as the mark and may move a line break.
    std::string text = page.text;
    const std::string mark = "{SPEND}";
    // Searches again from the start after each replacement until no mark is left, so a text may
    // hold several or none. This ends only as long as the button's name does not contain the mark
    // itself.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), button_name(kSpendHint));
    return text;
}

} // namespace

// Hands out the table itself, not a copy. The table is filled while the program starts up, so code
// that runs before main in another source file should not rely on it.
const std::vector<StoryPage>& story_pages() { return kPages; }

// Checks the texts without painting anything. It returns the file name of the first page that
// needs more than five lines, or null when they all fit; later pages that are too long show up
// only after the first has been shortened. The answer holds for this build's button names, since a
// longer name can push a text onto a sixth line.
const char* story_page_too_long()
{
    // Wraps the text just as story_picture does, with the button's name already in it. Five lines
    // pass, six do not. The size is cast so that two signed numbers are compared.
    for (const StoryPage& page : kPages)
        if (static_cast<int>(wrap_text(page_text(page), kTextWidth).size()) > kTextLines)
            return page.file;
    return nullptr;
}

// Puts a page together from the top down: picture, dividing line, heading, text box, text and
// hint. It draws as many lines as the text yields and does not check them itself; the limit is
// tested by story_page_too_long.
Image story_picture(const StoryPage& page)
{
    // The page's theme number picks the colours used for the frame. This is separate from the
    // picture, whose painter names its theme itself.
    const LevelTheme& t = level_theme(page.theme);
    Image img(kScreenW, kScreenH, t.deep);
    // Starts out empty. The painters assign a background crop to it as their first step, which
    // gives it its size of 320 x 150; a new painter has to do the same before it draws.
    Image art;
    page.illustrate(art);
    blit(img, art, 0, 0);
    // Two rows close off the picture, at rows 150 and 151: the theme's accent and a dark line
    // below it.
    hline(img, 0, kScreenW - 1, kArtH, t.accent);
    hline(img, 0, kScreenW - 1, kArtH + 1, kTextShadow);

    // Pages without a heading leave this corner of the picture free. The panel covers rows 4 to 27
    // over the art, so it has to be drawn after the art is copied in.
    if (page.heading) {
        // The width is measured at the same scale of 2 the heading is drawn with, plus 8 pixels on
        // either side: the panel starts at column 4 and the text at column 12.
        const int w = text_width(page.heading, 2) + 16;
        glass_panel(img, 4, 4, w, 24, t.accent, 0.3);
        draw_headline(img, 12, 9, page.heading, kGoldTop, kGoldBottom, kRim, 2);
    }

    // The text box keeps four pixels from the dividing line's top row, from the sides and from the
    // bottom of the screen.
    glass_panel(img, 4, kArtH + 4, kScreenW - 8, kScreenH - kArtH - 8, t.accent, 0.0);
    // Fills the inside of the panel with the theme's deep colour, two pixels in from each edge, so
    // the border remains and the text stands on an even ground. It must follow the panel, which
    // would otherwise be drawn over it.
    fill_rect(img, 6, kArtH + 6, kScreenW - 12, kScreenH - kArtH - 12, t.deep);
    // The first line starts at row 161, five rows below the filled area's upper edge at row 156.
    int y = kArtH + 11;
    for (const std::string& l : wrap_text(page_text(page), kTextWidth)) {
        // An empty line from the wrapping still moves y on by one line height, so it leaves a
        // blank row in the box.
        draw_text(img, 14, y, l, kTextLight, kTextShadow);
        y += kLineHeight;
    }
    // Names the button that confirms in this build, followed by the pointer glyph.
    const std::string next = button_name(kConfirmHint) + " " + kPointerGlyph;
    // The hint is measured first, as its length depends on the button's name, and then placed so
    // that it ends 14 pixels from the right edge, the same margin the text has. It sits 16 rows
    // above the bottom of the screen, which is why the text is held to five lines.
    draw_keys(img, kScreenW - 14 - keys_width(next), kScreenH - 16, next, t.accent);
    return img;
}
