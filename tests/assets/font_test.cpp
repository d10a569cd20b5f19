// Checks of the game's font "evanescent.ttf", opened with SDL_ttf and
// rendered as the game renders every text (TTF_RenderText_Solid): each text
// fits the screen from the place the game draws it, the three sizes the game
// opens draw the characters of the game's own texts as their glyphs drawn
// for that size and every other character as the pixel font's design in
// whole squares of one size, and two builds give the same bytes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art/pixel_font_glyphs.h"
#include "art/pixel_font_strikes.h"

namespace {

const std::string kFontFile = std::string(GAPRUNNER_DATA_DIR) + "/evanescent.ttf";
constexpr int kScreenW = 320, kScreenH = 240;

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

FontPtr open_font(int points)
{
    if (!TTF_WasInit())
        TTF_Init();
    return FontPtr(TTF_OpenFont(kFontFile.c_str(), points), TTF_CloseFont);
}

// The game's colour; solid rendering gives an 8-bit surface whose pixel 0 is
// the background and any other value ink.
SurfacePtr render(TTF_Font* font, const std::string& text)
{
    const SDL_Color grey = {200, 200, 200, 0};
    return SurfacePtr(TTF_RenderText_Solid(font, text.c_str(), grey), SDL_FreeSurface);
}

struct Ink {
    int w = 0, h = 0;
    std::vector<bool> px;
    explicit Ink(const SDL_Surface* s) : w(s->w), h(s->h), px(static_cast<size_t>(s->w) * s->h)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0;
    }
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && px[static_cast<size_t>(y) * w + x]; }
};

std::string printable_ascii()
{
    std::string s;
    for (char c = 32; c <= 126; ++c)
        s += c;
    return s;
}

// The printable characters that `points` draws from the small design
// enlarged: all but those with a glyph drawn for the size.
std::string enlarged_characters(int points)
{
    std::string s;
    for (char c : printable_ascii())
        if (!find_strike_glyph(points, c))
            s += c;
    return s;
}

// ------------------------------------------------- every text on the screen

struct PlacedText {
    const char* what;
    const char* widest;  // the widest text the game can draw there
    int points;
    int x, y;
    int room;  // the width it may take from x
    int band;  // the HUD's top rows, which its ink stays within (0: anywhere)
};

std::ostream& operator<<(std::ostream& os, const PlacedText& t) { return os << t.what; }

const PlacedText kPlacedTexts[] = {
    {"speed", "speed: 9", 28, 200, 0, 120, 24},
    {"combo banner", "COMBO: 999", 60, 40, 80, 280, 0},
    {"score", "4294967295", 40, 0, 0, 320, 24},
    {"loading", "Loading...", 40, 90, 90, 230, 0},
    {"results score", "4294967295", 40, 0, 90, 320, 0},
    {"results best", "4294967295", 40, 0, 170, 320, 0},
};

class PlacedTextTest : public testing::TestWithParam<PlacedText> {};

TEST_P(PlacedTextTest, FitsOnTheScreenFromWhereTheGameDrawsIt)
{
    const PlacedText& t = GetParam();
    const FontPtr font = open_font(t.points);
    ASSERT_TRUE(font) << TTF_GetError();
    const SurfacePtr s = render(font.get(), t.widest);
    ASSERT_TRUE(s) << TTF_GetError();
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font.get(), t.widest, &w, &h), 0);
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    EXPECT_LE(s->w, t.room) << '"' << t.widest << "\" at " << t.points << " points";
    EXPECT_LE(t.x + s->w, kScreenW);
    EXPECT_LE(t.y + s->h, kScreenH) << '"' << t.widest << "\" at " << t.points << " points is " << s->h
                                    << " px tall";
    RecordProperty("size", std::to_string(s->w) + "x" + std::to_string(s->h));
}

// The score and the speed are written over the lives row; their letters stay
// within the quiet band the backgrounds keep behind the HUD.
class HudTextTest : public testing::TestWithParam<PlacedText> {};

TEST_P(HudTextTest, KeepsItsInkInTheHudBand)
{
    const PlacedText& t = GetParam();
    const FontPtr font = open_font(t.points);
    ASSERT_TRUE(font) << TTF_GetError();
    const SurfacePtr s = render(font.get(), t.widest);
    ASSERT_TRUE(s) << TTF_GetError();
    const Ink ink(s.get());
    int lowest = -1;
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x)
            if (ink.at(x, y))
                lowest = y;
    ASSERT_GE(lowest, 0) << "no ink";
    EXPECT_LT(t.y + lowest, t.band) << '"' << t.widest << "\" at " << t.points << " points";
}

std::string text_name(const testing::TestParamInfo<PlacedText>& i)
{
    std::string n = i.param.what;
    for (char& c : n)
        if (c == ' ')
            c = '_';
    return n;
}

std::vector<PlacedText> hud_texts()
{
    std::vector<PlacedText> hud;
    for (const PlacedText& t : kPlacedTexts)
        if (t.band > 0)
            hud.push_back(t);
    return hud;
}

INSTANTIATE_TEST_SUITE_P(Font, PlacedTextTest, testing::ValuesIn(kPlacedTexts), text_name);
INSTANTIATE_TEST_SUITE_P(Font, HudTextTest, testing::ValuesIn(hud_texts()), text_name);

// The widest cases above stand for every number of their length only if no
// digit is wider than another.
TEST(FontDigits, AreAllOneWidthAtEachSize)
{
    for (int points : {28, 40, 60}) {
        const FontPtr font = open_font(points);
        ASSERT_TRUE(font) << TTF_GetError();
        int widths[10];
        for (int d = 0; d < 10; ++d)
            ASSERT_EQ(TTF_SizeText(font.get(), std::string(1, static_cast<char>('0' + d)).c_str(), &widths[d],
                                   nullptr),
                      0);
        for (int d = 1; d < 10; ++d)
            EXPECT_EQ(widths[d], widths[0]) << "digit " << d << " at " << points << " points";
    }
}

// ------------------------------------------------------ crisp at 28, 40, 60

struct Strike {
    int points;
    int pixel;  // screen pixels per design pixel, each way
};

std::ostream& operator<<(std::ostream& os, const Strike& s) { return os << s.points << " points"; }

const Strike kStrikes[] = {{28, 2}, {40, 3}, {60, 5}};

class StrikeTest : public testing::TestWithParam<Strike> {};

// Whether some placement of a grid of `n` x `n` cells makes every cell all
// ink or all blank (outside the surface counts as blank).
bool on_a_grid(const Ink& ink, int n, int* ox, int* oy)
{
    for (*oy = 0; *oy < n; ++*oy)
        for (*ox = 0; *ox < n; ++*ox) {
            bool uniform = true;
            for (int cy = *oy - n; uniform && cy < ink.h; cy += n)
                for (int cx = *ox - n; uniform && cx < ink.w; cx += n) {
                    const bool first = ink.at(cx, cy);
                    for (int j = 0; uniform && j < n; ++j)
                        for (int i = 0; uniform && i < n; ++i)
                            uniform = ink.at(cx + i, cy + j) == first;
                }
            if (uniform)
                return true;
        }
    return false;
}

// The shortest horizontal and vertical runs of ink.
void shortest_runs(const Ink& ink, int* across, int* down)
{
    *across = *down = ink.w + ink.h;
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            if (ink.at(x, y) && !ink.at(x - 1, y)) {
                int n = 0;
                while (ink.at(x + n, y))
                    ++n;
                *across = std::min(*across, n);
            }
            if (ink.at(x, y) && !ink.at(x, y - 1)) {
                int n = 0;
                while (ink.at(x, y + n))
                    ++n;
                *down = std::min(*down, n);
            }
        }
}

// Every enlarged character, rendered unsmoothed in one line: the ink is
// whole squares of one size on one grid, without a stray one-pixel step, and
// the smallest mark (one design pixel: a comma's, an apostrophe's) is
// exactly one such square.
TEST_P(StrikeTest, DrawsEveryCharacterInWholeSquaresOfOneSize)
{
    const Strike& k = GetParam();
    const FontPtr font = open_font(k.points);
    ASSERT_TRUE(font) << TTF_GetError();
    const SurfacePtr s = render(font.get(), enlarged_characters(k.points));
    ASSERT_TRUE(s) << TTF_GetError();
    const Ink ink(s.get());
    int ox = 0, oy = 0;
    EXPECT_TRUE(on_a_grid(ink, k.pixel, &ox, &oy)) << "no grid of " << k.pixel << " px squares holds the ink";
    int across = 0, down = 0;
    shortest_runs(ink, &across, &down);
    EXPECT_EQ(across, k.pixel);
    EXPECT_EQ(down, k.pixel);
}

// Each enlarged glyph is the pixel font's design, each design pixel a
// square of `pixel` screen pixels: the same lettering as in the pictures.
// The glyph's advance is its width and one blank column.
TEST_P(StrikeTest, DrawsEachGlyphAsTheDesignScaledUp)
{
    const Strike& k = GetParam();
    const FontPtr font = open_font(k.points);
    ASSERT_TRUE(font) << TTF_GetError();
    const int top = TTF_FontAscent(font.get()) - kCapRows * k.pixel;
    ASSERT_GE(top, 0);
    for (char c : enlarged_characters(k.points)) {
        const GlyphDesign* g = find_glyph(c);
        ASSERT_NE(g, nullptr) << "no design for '" << c << "'";
        const SurfacePtr s = render(font.get(), std::string(1, c));
        ASSERT_TRUE(s) << "'" << c << "': " << TTF_GetError();
        const Ink ink(s.get());
        EXPECT_EQ(ink.w, (glyph_width(*g) + 1) * k.pixel) << "'" << c << "'";
        ASSERT_GE(ink.h, top + kGlyphRows * k.pixel) << "'" << c << "'";
        int wrong = 0;
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x) {
                const int gx = x / k.pixel, gy = (y - top) / k.pixel;
                const bool design = y >= top && gy < kGlyphRows && gx < glyph_width(*g) && glyph_ink(*g, gx, gy);
                wrong += ink.at(x, y) != design;
            }
        EXPECT_EQ(wrong, 0) << "'" << c << "' at " << k.points << " points";
    }
}

// --------------------------------------------- the game's texts, at 1x

// Every character the game's own texts can hold at each size: "speed: N",
// the score and the results' numbers with "Loading...", "COMBO: N".
struct GameTexts {
    Strike strike;
    const char* characters;
};

std::ostream& operator<<(std::ostream& os, const GameTexts& t) { return os << t.strike.points << " points"; }

const GameTexts kGameTexts[] = {
    {{28, 2}, "speed: 0123456789"},
    {{40, 3}, "Loading.0123456789"},
    {{60, 5}, "COMBO: 0123456789"},
};

class GameTextTest : public testing::TestWithParam<GameTexts> {};

// Each character is the glyph drawn for the size, pixel for pixel, set as
// the enlarged one was (its top on the capitals' top) and never wider, so
// every text still sits and fits where it always did.
TEST_P(GameTextTest, DrawsEachCharacterAsTheGlyphDrawnForTheSize)
{
    const GameTexts& t = GetParam();
    const Strike& k = t.strike;
    const FontPtr font = open_font(k.points);
    ASSERT_TRUE(font) << TTF_GetError();
    const int top = TTF_FontAscent(font.get()) - kCapRows * k.pixel;
    for (const char* c = t.characters; *c; ++c) {
        const StrikeGlyph* g = find_strike_glyph(k.points, *c);
        ASSERT_NE(g, nullptr) << "no glyph drawn for '" << *c << "' at " << k.points << " points";
        const SurfacePtr s = render(font.get(), std::string(1, *c));
        ASSERT_TRUE(s) << "'" << *c << "': " << TTF_GetError();
        const Ink ink(s.get());
        EXPECT_EQ(ink.w, strike_glyph_width(*g) + k.pixel) << "'" << *c << "'";
        EXPECT_LE(ink.w, (glyph_width(glyph_or_question_mark(*c)) + 1) * k.pixel) << "'" << *c << "'";
        int wrong = 0;
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x)
                wrong += ink.at(x, y) != strike_glyph_ink(*g, x, y - top);
        EXPECT_EQ(wrong, 0) << "'" << *c << "' at " << k.points << " points";
    }
}

// The length of the run of ink through (x, y) along (dx, dy).
int run_through(const Ink& ink, int x, int y, int dx, int dy)
{
    int n = 1;
    for (int i = 1; ink.at(x - i * dx, y - i * dy); ++i)
        ++n;
    for (int i = 1; ink.at(x + i * dx, y + i * dy); ++i)
        ++n;
    return n;
}

// The characters in one line: not the small design in squares of `pixel`
// (no grid of them holds the ink), yet of the same weight, every stroke at
// least `pixel` thick (each ink pixel lies in a run of at least `pixel`
// across or down: a stem, a bar, a stepped diagonal), and within the
// enlarged glyphs' rows.
TEST_P(GameTextTest, DrawsTheTextsAtOnePixelInTheStrokeOfTheSize)
{
    const GameTexts& t = GetParam();
    const Strike& k = t.strike;
    const FontPtr font = open_font(k.points);
    ASSERT_TRUE(font) << TTF_GetError();
    const SurfacePtr s = render(font.get(), t.characters);
    ASSERT_TRUE(s) << TTF_GetError();
    const Ink ink(s.get());
    int ox = 0, oy = 0;
    EXPECT_FALSE(on_a_grid(ink, k.pixel, &ox, &oy)) << "the ink is squares of " << k.pixel << " px";
    const int top = TTF_FontAscent(font.get()) - kCapRows * k.pixel;
    int thin = 0, outside = 0;
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x) {
            if (!ink.at(x, y))
                continue;
            outside += y < top || y >= top + kGlyphRows * k.pixel;
            thin += run_through(ink, x, y, 1, 0) < k.pixel && run_through(ink, x, y, 0, 1) < k.pixel;
        }
    EXPECT_EQ(thin, 0) << "ink pixels in strokes thinner than " << k.pixel << " px";
    EXPECT_EQ(outside, 0) << "ink pixels above the capitals or below the descenders";
}

INSTANTIATE_TEST_SUITE_P(Font, GameTextTest, testing::ValuesIn(kGameTexts),
                         [](const testing::TestParamInfo<GameTexts>& i) {
                             return std::to_string(i.param.strike.points) + "_points";
                         });

INSTANTIATE_TEST_SUITE_P(Font, StrikeTest, testing::ValuesIn(kStrikes),
                         [](const testing::TestParamInfo<Strike>& i) {
                             return std::to_string(i.param.points) + "_points";
                         });

// Sizes the game does not open are drawn from the outlines: the font still
// opens and draws there, about as wide as the size asks.
TEST(FontOutlines, DrawOtherSizes)
{
    for (int points : {12, 24, 33, 72}) {
        const FontPtr font = open_font(points);
        ASSERT_TRUE(font) << points << " points: " << TTF_GetError();
        const SurfacePtr s = render(font.get(), "COMBO");
        ASSERT_TRUE(s) << TTF_GetError();
        // Five glyphs of six design pixels, twelve of them to the em.
        EXPECT_NEAR(s->w, 5 * 6 * points / 12.0, 5) << points << " points";
        const Ink ink(s.get());
        int inked = 0;
        for (bool b : ink.px)
            inked += b;
        EXPECT_GT(inked, 0) << points << " points";
    }
}

// ------------------------------------------------------------ determinism

std::string read_bytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Built again now, the font is the data's font to the byte: no date or other
// trace of the moment of the build is in it.
TEST(FontBuild, GivesTheSameBytesAsTheDataBuiltEarlier)
{
    char tmpl[] = "/tmp/gaprunner-font-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string glyphs = dir + "/glyphs.txt", font = dir + "/evanescent.ttf";
    const std::string build = std::string(EXPORT_GLYPHS_PATH) + " " + glyphs + " && " + GAPRUNNER_PYTHON + " " +
                              BUILD_FONT_SCRIPT + " " + glyphs + " " + font + " " + GAPRUNNER_VERSION;
    EXPECT_EQ(std::system(build.c_str()), 0) << build;
    const std::string again = read_bytes(font), data = read_bytes(kFontFile);
    EXPECT_FALSE(data.empty());
    EXPECT_TRUE(again == data) << "the font differs from the one built with the data";
    std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
