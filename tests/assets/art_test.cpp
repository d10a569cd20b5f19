// The art direction held as measures over the data (docs/art.md): no dither
// over surfaces, a small palette a world, blocks that stand out from their
// world and a play area darker than them, and blocks dark enough for the
// HUD's grey texts drawn over them.
// Every figure is taken on the picture as the screen holds it, each colour
// cut to the 16-bit display format (5-6-5).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "art/story_inks.h"
#include "data_picture.h"
#include "worlds.h"

namespace {

const std::string kData = GAPRUNNER_DATA_DIR;

struct Rgb565 {
    int r = 0, g = 0, b = 0;  // widened back to 8 bits, as the display does
    std::uint16_t packed = 0;
    bool key = false;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb565> px;
    const Rgb565& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Picture load(const std::string& name)
{
    Picture p;
    for_each_data_pixel(kData + "/" + name, &p.w, &p.h, [&p](Uint8 r, Uint8 g, Uint8 b) {
        const int r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
        Rgb565 c;
        c.r = r5 << 3 | r5 >> 2;
        c.g = g6 << 2 | g6 >> 4;
        c.b = b5 << 3 | b5 >> 2;
        c.packed = static_cast<std::uint16_t>(r5 << 11 | g6 << 5 | b5);
        c.key = r5 == 0 && g6 == 63 && b5 == 31;
        p.px.push_back(c);
    });
    return p;
}

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgb565& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

std::vector<std::string> every_picture()
{
    std::vector<std::string> list = {"competition.png", "pause.png",      "menu_background.png",
                                     "game_over.png",   "high_score.png", "score.png",
                                     "conclusion.png",  "credits.png"};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        for (const char* f : {"option", "ship_option"})
            list.push_back(f + n + ".png");
        list.push_back("ship" + n + ".bmp");
    }
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        for (const char* f : {"level_select", "story", "background"})
            list.push_back(f + n + ".png");
        for (const char* f : {"item", "block"})
            list.push_back(f + n + ".bmp");
    }
    for (int n : {1, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16})
        list.push_back("story_image" + std::to_string(n) + ".png");
    return list;
}

std::string file_name(const testing::TestParamInfo<std::string>& i)
{
    std::string s = i.param;
    for (char& c : s)
        if (c == '.')
            c = '_';
    return s;
}

// ------------------------------------------------------------- no dither

// A 2x2 window is a checker when its diagonals hold one colour each and the
// two colours differ: the mark of an ordered dither. A pixel is isolated
// when none of its eight neighbours shares its colour: noise, or a sparse
// dither's lone dots. Windows and pixels that touch the key colour are not counted
// (a sprite's edge is not a surface).
struct DitherFigures {
    double checker = 0, isolated = 0;  // in percent
};

DitherFigures dither_of(const Picture& p)
{
    long windows = 0, checkers = 0, pixels = 0, lone = 0;
    for (int y = 0; y + 1 < p.h; ++y)
        for (int x = 0; x + 1 < p.w; ++x) {
            const Rgb565 &a = p.at(x, y), &b = p.at(x + 1, y), &c = p.at(x, y + 1), &d = p.at(x + 1, y + 1);
            if (a.key || b.key || c.key || d.key)
                continue;
            ++windows;
            if (a.packed == d.packed && b.packed == c.packed && a.packed != b.packed)
                ++checkers;
        }
    for (int y = 1; y + 1 < p.h; ++y)
        for (int x = 1; x + 1 < p.w; ++x) {
            const std::uint16_t v = p.at(x, y).packed;
            bool touches_key = false, alone = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Rgb565& n = p.at(x + dx, y + dy);
                    touches_key = touches_key || n.key;
                    if ((dx || dy) && n.packed == v)
                        alone = false;
                }
            if (touches_key)
                continue;
            ++pixels;
            lone += alone;
        }
    DitherFigures f;
    f.checker = windows ? 100.0 * checkers / windows : 0;
    f.isolated = pixels ? 100.0 * lone / pixels : 0;
    return f;
}

constexpr double kCheckerMost = 3.0, kIsolatedMost = 4.0;

class Surfaces : public testing::TestWithParam<std::string> {};

TEST_P(Surfaces, CarryNoDitherAndNoNoise)
{
    const Picture p = load(GetParam());
    ASSERT_GT(p.w, 0) << GetParam();
    const DitherFigures f = dither_of(p);
    std::printf("[ surfaces ] %-22s checker %5.1f%%  isolated %5.1f%%\n", GetParam().c_str(), f.checker,
                f.isolated);
    EXPECT_LE(f.checker, kCheckerMost) << GetParam() << ": 2x2 checkers, a dither over a surface";
    EXPECT_LE(f.isolated, kIsolatedMost) << GetParam() << ": pixels with no neighbour of their colour";
}

// A dotted fade (a halo, a glow, a light dithered out over its ground) can
// hide in a large picture under the whole picture's share: the same checker
// count, taken in every 16x16 square of the picture, finds it where it
// lies. The pixel font's strokes alone fill a tenth of a square at most.
constexpr int kSquare = 16;
constexpr double kCheckerInSquareMost = 12.0;

struct Square {
    double checker = 0;  // in percent of the square's 2x2 windows
    int x = 0, y = 0;
};

Square densest_square(const Picture& p)
{
    // sums[y][x]: checkers among the 2x2 windows whose corner lies above and
    // to the left of (x, y).
    std::vector<std::vector<long>> sums(static_cast<std::size_t>(p.h) + 1,
                                        std::vector<long>(static_cast<std::size_t>(p.w) + 1, 0));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            bool checker = false;
            if (x + 1 < p.w && y + 1 < p.h) {
                const Rgb565 &a = p.at(x, y), &b = p.at(x + 1, y), &c = p.at(x, y + 1), &d = p.at(x + 1, y + 1);
                checker = !(a.key || b.key || c.key || d.key) && a.packed == d.packed && b.packed == c.packed &&
                          a.packed != b.packed;
            }
            sums[y + 1][x + 1] = sums[y][x + 1] + sums[y + 1][x] - sums[y][x] + checker;
        }
    const int n = kSquare - 1;  // 2x2 windows along a square's side
    Square worst;
    for (int y = 0; y + n <= p.h - 1; ++y)
        for (int x = 0; x + n <= p.w - 1; ++x) {
            const long count = sums[y + n][x + n] - sums[y][x + n] - sums[y + n][x] + sums[y][x];
            const double share = 100.0 * count / (n * n);
            if (share > worst.checker)
                worst = {share, x, y};
        }
    return worst;
}

TEST_P(Surfaces, HoldNoDottedFadeInAnySquare)
{
    const Picture p = load(GetParam());
    ASSERT_GT(p.w, 0) << GetParam();
    const Square s = densest_square(p);
    std::printf("[ squares  ] %-22s densest 16x16 checker %5.1f%% at (%d, %d)\n", GetParam().c_str(), s.checker, s.x,
                s.y);
    EXPECT_LE(s.checker, kCheckerInSquareMost)
        << GetParam() << ": a dotted fade in the 16x16 square at (" << s.x << ", " << s.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Art, Surfaces, testing::ValuesIn(every_picture()), file_name);

// The measure itself, on pictures made for it: a dithered surface fails
// both figures, flat bands with a hand-placed highlight pass.
Picture made(int w, int h, std::uint16_t (*colour)(int x, int y))
{
    Picture p;
    p.w = w;
    p.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb565 c;
            c.packed = colour(x, y);
            p.px.push_back(c);
        }
    return p;
}

TEST(SurfaceMeasure, TellsDitherAndNoiseFromBands)
{
    const DitherFigures checker = dither_of(made(32, 32, [](int x, int y) -> std::uint16_t { return (x + y) & 1; }));
    EXPECT_GT(checker.checker, 90.0);
    // A sparse dither: one dot in four, each alone among its neighbours.
    const DitherFigures sparse =
        dither_of(made(32, 32, [](int x, int y) -> std::uint16_t { return x % 2 == 0 && y % 2 == 0; }));
    EXPECT_GT(sparse.isolated, 20.0);
    // Noise: a colour a pixel.
    const DitherFigures noise = dither_of(made(32, 32, [](int x, int y) -> std::uint16_t {
        return static_cast<std::uint16_t>((x * 7919 + y * 104729) * 2654435761u >> 20);
    }));
    EXPECT_GT(noise.isolated, 90.0);
    const DitherFigures bands = dither_of(made(32, 32, [](int x, int y) -> std::uint16_t {
        if (x == 10 && y == 10)
            return 7;  // one highlight
        return static_cast<std::uint16_t>(y / 8);
    }));
    EXPECT_EQ(bands.checker, 0.0);
    EXPECT_LT(bands.isolated, 0.2);
}

TEST(SurfaceMeasure, FindsADottedFadeThatTheWholePictureHides)
{
    // A screen of flat bands with one small dithered halo, 20 px across.
    const Picture halo = made(320, 240, [](int x, int y) -> std::uint16_t {
        const int dx = x - 200, dy = y - 90;
        if (dx * dx + dy * dy < 100)
            return static_cast<std::uint16_t>(8 + ((x + y) & 1));
        return static_cast<std::uint16_t>(y / 40);
    });
    EXPECT_LE(dither_of(halo).checker, kCheckerMost);
    const Square s = densest_square(halo);
    EXPECT_GT(s.checker, kCheckerInSquareMost);
    EXPECT_NEAR(s.x, 190, 8);
    EXPECT_NEAR(s.y, 80, 8);
    // The same screen with the halo in two flat rings passes.
    const Picture rings = made(320, 240, [](int x, int y) -> std::uint16_t {
        const int dx = x - 200, dy = y - 90, d2 = dx * dx + dy * dy;
        if (d2 < 100)
            return static_cast<std::uint16_t>(d2 < 30 ? 9 : 8);
        return static_cast<std::uint16_t>(y / 40);
    });
    EXPECT_EQ(densest_square(rings).checker, 0.0);
}

// ------------------------------------------------------ a world's palette


class WorldArt : public testing::TestWithParam<World> {
protected:
    // The share, in per cent, of the background's play area (between the
    // HUD's two bands) whose pixels pass `counts`.
    template <typename Counts>
    static double play_area_share(const Picture& bg, Counts counts)
    {
        long passing = 0, all = 0;
        for (int y = 24; y < 216; ++y)
            for (int x = 0; x < bg.w; ++x) {
                passing += counts(bg.at(x, y));
                ++all;
            }
        return 100.0 * passing / all;
    }
};

// A world is painted from one palette: its background (with the HUD's
// bands), its block and its item together hold at most 24 colours.
TEST_P(WorldArt, PaintsFromOnePaletteOfAtMost24Colours)
{
    const std::string n = std::to_string(GetParam().n);
    std::set<std::uint16_t> colours;
    for (const std::string& f : {"background" + n + ".png", "block" + n + ".bmp", "item" + n + ".bmp"}) {
        const Picture p = load(f);
        ASSERT_GT(p.w, 0) << f;
        for (const Rgb565& c : p.px)
            if (!c.key)
                colours.insert(c.packed);
    }
    std::printf("[ palette  ] %-12s %zu colours\n", GetParam().name, colours.size());
    EXPECT_LE(colours.size(), 24u) << "world " << n;
}

// The columns are what the eye must find: of the background's play area
// (between the HUD's two bands), at most a tenth lies within 40 (RGB
// distance) of the block's mean colour.
TEST_P(WorldArt, PlayAreaStaysClearOfTheBlocksColour)
{
    const std::string n = std::to_string(GetParam().n);
    const Picture block = load("block" + n + ".bmp");
    const Picture bg = load("background" + n + ".png");
    ASSERT_GT(block.w, 0);
    ASSERT_EQ(bg.w, 1280);
    double r = 0, g = 0, b = 0, count = 0;
    for (const Rgb565& c : block.px)
        if (!c.key) {
            r += c.r;
            g += c.g;
            b += c.b;
            count += 1;
        }
    ASSERT_GT(count, 0);
    r /= count;
    g /= count;
    b /= count;
    const double share = play_area_share(bg, [&](const Rgb565& c) {
        return std::sqrt((c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b)) < 40.0;
    });
    std::printf("[ blocks   ] %-12s %5.1f%% of the play area near the block's (%.0f, %.0f, %.0f)\n",
                GetParam().name, share, r, g, b);
    EXPECT_LE(share, 10.0) << "background" << n << ".png melts into block" << n << ".bmp";
}

// The play area is darker than the columns, so that they are what the eye
// finds: at most a twentieth of the background between the HUD's two bands
// is lighter than the block's mean luminance (a furnace's fire, a glint).
TEST_P(WorldArt, PlayAreaStaysDarkerThanTheBlock)
{
    const std::string n = std::to_string(GetParam().n);
    const Picture block = load("block" + n + ".bmp");
    const Picture bg = load("background" + n + ".png");
    ASSERT_GT(block.w, 0);
    ASSERT_EQ(bg.w, 1280);
    double sum = 0;
    long count = 0;
    for (const Rgb565& c : block.px)
        if (!c.key) {
            sum += luminance(c);
            ++count;
        }
    ASSERT_GT(count, 0);
    const double mean = sum / static_cast<double>(count);
    const double share = play_area_share(bg, [mean](const Rgb565& c) { return luminance(c) > mean; });
    std::printf("[ blocks   ] %-12s %5.1f%% of the play area lighter than the block (%.3f)\n", GetParam().name,
                share, mean);
    EXPECT_LE(share, 5.0) << "background" << n << ".png outshines block" << n << ".bmp";
}

// "speed: N" and "COMBO: N" are drawn in grey 200 over the columns too: at
// most 30% of a block's pixels may keep less than 3:1 against that grey.
TEST_P(WorldArt, BlockKeepsTheGreyTextReadable)
{
    const std::string file = "block" + std::to_string(GetParam().n) + ".bmp";
    const Picture block = load(file);
    ASSERT_GT(block.w, 0) << file;
    Rgb565 grey;
    grey.r = grey.g = grey.b = 200;
    const double text = luminance(grey);
    long low = 0, all = 0;
    for (const Rgb565& c : block.px)
        if (!c.key) {
            ++all;
            low += contrast(text, luminance(c)) < 3.0;
        }
    const double share = all ? 100.0 * low / all : 0;
    std::printf("[ blocks   ] %-12s %5.1f%% of the block below 3:1 against the grey\n", GetParam().name, share);
    EXPECT_LE(share, 30.0) << file;
}

INSTANTIATE_TEST_SUITE_P(Art, WorldArt, testing::ValuesIn(kWorlds), world_name);

// ------------------------------------------- pages set in a world's palette

// A story page's picture (the top 320x150 of the page) is painted in the
// palette of the world it is set in, and so is the scenery a world's
// selection shows in its window: every pixel is a colour of that world's
// background, block or item, of the shared UI (the ships' sprites, the
// logo), or of another world's block or item that the page shows. A
// page's heading stands in a panel of the UI's and is not counted.
struct PageArt {
    const char* file;
    int world;
    int x, y, w, h;  // the picture on the screen
    bool headed;
};

void PrintTo(const PageArt& p, std::ostream* os) { *os << p.file; }

constexpr int kArtW = 320, kArtH = 150;

const PageArt kPageArt[] = {
    {"story1.png", 1, 0, 0, kArtW, kArtH, true},         {"story_image1.png", 1, 0, 0, kArtW, kArtH, false},
    {"story2.png", 2, 0, 0, kArtW, kArtH, true},         {"story_image3.png", 2, 0, 0, kArtW, kArtH, false},
    {"story_image4.png", 2, 0, 0, kArtW, kArtH, false},  {"story3.png", 3, 0, 0, kArtW, kArtH, true},
    {"story_image5.png", 3, 0, 0, kArtW, kArtH, false},  {"story_image6.png", 3, 0, 0, kArtW, kArtH, false},
    {"story4.png", 4, 0, 0, kArtW, kArtH, true},         {"story_image7.png", 4, 0, 0, kArtW, kArtH, false},
    {"story5.png", 5, 0, 0, kArtW, kArtH, true},         {"story6.png", 6, 0, 0, kArtW, kArtH, true},
    {"story_image11.png", 6, 0, 0, kArtW, kArtH, false}, {"story_image12.png", 6, 0, 0, kArtW, kArtH, false},
    {"story7.png", 7, 0, 0, kArtW, kArtH, true},         {"story_image13.png", 7, 0, 0, kArtW, kArtH, false},
    {"story_image14.png", 7, 0, 0, kArtW, kArtH, false}, {"conclusion.png", 7, 0, 0, kArtW, kArtH, true},
    {"story_image15.png", 1, 0, 0, kArtW, kArtH, false}, {"story_image16.png", 1, 0, 0, kArtW, kArtH, true},
    {"credits.png", 1, 0, 0, kArtW, kArtH, false},
    // The selection's window on the world, inside its frame.
    {"level_select1.png", 1, 52, 30, 260, 118, false},   {"level_select2.png", 2, 52, 30, 260, 118, false},
    {"level_select3.png", 3, 52, 30, 260, 118, false},   {"level_select4.png", 4, 52, 30, 260, 118, false},
    {"level_select5.png", 5, 52, 30, 260, 118, false},   {"level_select6.png", 6, 52, 30, 260, 118, false},
    {"level_select7.png", 7, 52, 30, 260, 118, false},
};

void add_colours(std::set<std::uint16_t>& colours, const std::string& file)
{
    const Picture p = load(file);
    ASSERT_GT(p.w, 0) << file;
    for (const Rgb565& c : p.px)
        if (!c.key)
            colours.insert(c.packed);
}

std::uint16_t packed(unsigned rgb)
{
    return static_cast<std::uint16_t>((rgb >> 19 & 31) << 11 | (rgb >> 10 & 63) << 5 | (rgb >> 3 & 31));
}

// The heading's panel at (4, 4), 24 rows tall: as wide as the dark line
// along its top, which starts two pixels in.
int heading_panel_width(const Picture& p)
{
    const std::uint16_t edge = p.at(6, 4).packed;
    int x = 6;
    while (x + 1 < p.w && p.at(x + 1, 4).packed == edge)
        ++x;
    return x + 3 - 4;
}

class PageInWorld : public testing::TestWithParam<PageArt> {};

TEST_P(PageInWorld, IsPaintedFromItsWorldsPaletteAndTheUis)
{
    const PageArt& page = GetParam();
    const std::string n = std::to_string(page.world);
    std::set<std::uint16_t> allowed;
    for (const std::string& f : {"background" + n + ".png", "block" + n + ".bmp", "item" + n + ".bmp"})
        add_colours(allowed, f);
    for (int s = 1; s <= 3; ++s)
        add_colours(allowed, "ship" + std::to_string(s) + ".bmp");
    for (const unsigned ink : kStoryUiInks)
        allowed.insert(packed(ink));
    for (const StoryGuest& g : kStoryGuests)
        if (std::string(g.page) == page.file)
            add_colours(allowed, g.picture);

    const Picture p = load(page.file);
    ASSERT_EQ(p.w, 320) << page.file;
    const int panel_w = page.headed ? heading_panel_width(p) : 0;
    if (page.headed) {
        ASSERT_GT(panel_w, 40) << page.file << ": no heading's panel at (4, 4)";
    }
    long outside = 0;
    std::set<std::uint16_t> strays;
    for (int y = page.y; y < page.y + page.h; ++y)
        for (int x = page.x; x < page.x + page.w; ++x) {
            if (page.headed && x >= 4 && x < 4 + panel_w && y >= 4 && y < 28)
                continue;
            const Rgb565& c = p.at(x, y);
            if (!allowed.count(c.packed)) {
                ++outside;
                strays.insert(c.packed);
            }
        }
    std::printf("[ page ink ] %-18s world %d: %6ld pixels in %3zu colours outside its palette\n", page.file,
                page.world, outside, strays.size());
    EXPECT_EQ(outside, 0) << page.file << ": " << strays.size() << " colours of no palette of world " << n;
}

INSTANTIATE_TEST_SUITE_P(Art, PageInWorld, testing::ValuesIn(kPageArt), [](const testing::TestParamInfo<PageArt>& i) {
    std::string s = i.param.file;
    for (char& c : s)
        if (c == '.')
            c = '_';
    return s;
});

// ------------------------------------------------- where the light falls

// A world's play area is lit from where its light comes from: the mean
// luminance of the upper, middle and lower thirds of rows 24 to 215, over
// one period of the strip, darkens towards the sea floor under the light of
// the surface, and brightens towards the lava that lights the Magma Core's
// air from below. A palette that turns a band's tone round, or bands laid
// the wrong way up, breaks the order.
struct LitWorld {
    World world;
    int towards_floor;  // -1: each third darker than the one above it; +1: lighter
};

const LitWorld kLitWorlds[] = {{{3, "SunkenSea"}, -1}, {{6, "MagmaCore"}, +1}};

void PrintTo(const LitWorld& w, std::ostream* os) { *os << w.world.name; }

class LitFrom : public testing::TestWithParam<LitWorld> {};

TEST_P(LitFrom, ThePlayAreaDarkensAwayFromItsLight)
{
    const LitWorld& w = GetParam();
    const Picture bg = load("background" + std::to_string(w.world.n) + ".png");
    ASSERT_EQ(bg.w, 1280);
    double third[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        for (int y = 24 + 64 * k; y < 24 + 64 * (k + 1); ++y)
            for (int x = 0; x < 960; ++x)
                third[k] += luminance(bg.at(x, y));
        third[k] /= 64.0 * 960;
    }
    std::printf("[ light    ] %-12s thirds, top to floor: %.4f %.4f %.4f\n", w.world.name, third[0], third[1],
                third[2]);
    for (int k = 0; k < 2; ++k)
        EXPECT_GT(w.towards_floor * (third[k + 1] - third[k]), 0.0)
            << w.world.name << ": third " << k + 1 << " against the one above it";
}

INSTANTIATE_TEST_SUITE_P(Art, LitFrom, testing::ValuesIn(kLitWorlds),
                         [](const testing::TestParamInfo<LitWorld>& i) { return std::string(i.param.world.name); });

}  // namespace
