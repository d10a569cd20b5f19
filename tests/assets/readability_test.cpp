// What a player must be able to read at a glance in every world: the HUD
// texts over the quiet bands at the top of the backgrounds, and the ship,
// the items and the blocks against the background they fly over.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data_picture.h"
#include "worlds.h"

namespace {

const std::string kData = GAPRUNNER_DATA_DIR;

// The picture as the game shows it: every colour cut to the 16-bit display
// format (5-6-5) and widened back, the way the screen holds it.
struct Picture {
    int w = 0, h = 0;
    std::vector<double> lum;  // WCAG relative luminance per pixel
    std::vector<bool> opaque;
    double at(int x, int y) const { return lum[static_cast<std::size_t>(y) * w + x]; }
    bool solid(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < w && y < h && opaque[static_cast<std::size_t>(y) * w + x];
    }
};

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(int r, int g, int b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }

double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

Picture load(const std::string& name)
{
    Picture p;
    for_each_data_pixel(kData + "/" + name, &p.w, &p.h, [&p](Uint8 r, Uint8 g, Uint8 b) {
        // 5-6-5, widened as the display's format widens it.
        const int r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
        p.opaque.push_back(!(r5 == 0 && g6 == 63 && b5 == 31));
        p.lum.push_back(luminance(r5 << 3 | r5 >> 2, g6 << 2 | g6 >> 4, b5 << 3 | b5 >> 2));
    });
    return p;
}

// The game's text colour: red, green and blue 200.
const double kTextLum = luminance(200, 200, 200);

// ------------------------------------------------------------ HUD texts

// A rendered text's box, measured as the game renders it: unsmoothed, from
// the data's own font at the game's size.
struct Box {
    int w = 0, h = 0;
};

Box rendered_box(int points, const std::vector<std::string>& texts)
{
    Box box;
    if (TTF_Init() != 0)
        return box;
    if (TTF_Font* font = TTF_OpenFont((kData + "/evanescent.ttf").c_str(), points)) {
        const SDL_Color grey{200, 200, 200, 0};
        for (const std::string& t : texts)
            if (SDL_Surface* s = TTF_RenderText_Solid(font, t.c_str(), grey)) {
                box.w = std::max(box.w, s->w);
                box.h = std::max(box.h, s->h);
                SDL_FreeSurface(s);
            }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return box;
}

struct HudText {
    const char* what;
    int x, y, points;
    std::vector<std::string> widest;  // every case that could be the largest box
};

const HudText kHudTexts[] = {
    {"score", 0, 0, 40, {"4294967295", "8888888888"}},
    {"speed", 200, 0, 28,
     {"speed: 1", "speed: 2", "speed: 3", "speed: 4", "speed: 5", "speed: 6", "speed: 7", "speed: 8", "speed: 9"}},
};


class HudOver : public testing::TestWithParam<World> {};

// The background scrolls under the HUD, so each text's box passes over every
// column of the picture: each of its rows must hold 4.5:1 (WCAG AA for text)
// against the grey text all the way along.
TEST_P(HudOver, EveryTextBoxKeepsFourAndAHalfToOne)
{
    const std::string file = "background" + std::to_string(GetParam().n) + ".png";
    const Picture bg = load(file);
    ASSERT_EQ(bg.w, 1280) << file;
    for (const HudText& t : kHudTexts) {
        const Box box = rendered_box(t.points, t.widest);
        ASSERT_GT(box.h, 0) << "cannot render the " << t.what << " with the data's font";
        const int rows = std::min(box.h, bg.h - t.y);
        double worst = 1e9;
        int wx = 0, wy = 0;
        for (int y = t.y; y < t.y + rows; ++y)
            for (int x = 0; x < bg.w; ++x) {
                const double c = contrast(kTextLum, bg.at(x, y));
                if (c < worst) {
                    worst = c;
                    wx = x;
                    wy = y;
                }
            }
        std::printf("[ contrast ] %-12s %-5s box %dx%d: lowest %.2f:1\n", GetParam().name, t.what, box.w, box.h,
                    worst);
        EXPECT_GE(worst, 4.5) << file << " under the " << t.what << " at (" << wx << ", " << wy << ")";
    }
}

// The lives row along the top and the item stock along the bottom sit on
// quiet bands, so the HUD reads as a HUD and a live item over busy ground is
// not taken for a stock icon: inside each band no pixel stands out from the
// darkest by more than 2.5:1, a lane of dim, even light.
TEST_P(HudOver, RowsOfLivesAndStockLieOnQuietBands)
{
    const std::string file = "background" + std::to_string(GetParam().n) + ".png";
    const Picture bg = load(file);
    ASSERT_EQ(bg.w, 1280) << file;
    const struct {
        const char* what;
        int y0, y1;
    } bands[] = {{"lives", 0, 22}, {"stock", 217, 239}};  // inside their rules
    for (const auto& band : bands) {
        double darkest = 1.0, brightest = 0.0;
        int bx = 0, by = 0;
        for (int y = band.y0; y <= band.y1; ++y)
            for (int x = 0; x < bg.w; ++x) {
                darkest = std::min(darkest, bg.at(x, y));
                if (bg.at(x, y) > brightest) {
                    brightest = bg.at(x, y);
                    bx = x;
                    by = y;
                }
            }
        EXPECT_LE(contrast(brightest, darkest), 2.5)
            << file << ": the " << band.what << " band is busy; brightest at (" << bx << ", " << by << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, HudOver, testing::ValuesIn(kWorlds), world_name);

// ---------------------------------------------- sprites against the world

// How well a sprite's silhouette stands out where it is drawn: for every
// pixel of its outer edge, the luminance contrast with the background pixel
// just outside it, taking the best of the edge pixel and the two behind it
// (a dark outline reads as well as a light rim just inside it: whichever
// differs from the ground draws the shape, at most two pixels in). The
// median over the edge is the figure for one place, and a sprite must keep
// it at every place it can be drawn.
constexpr int kEdgeDepth = 3;

// One step across the sprite's edge: the ground pixel just outside (as an
// offset from the sprite's corner) and the luminances of the edge pixel and
// those behind it.
struct EdgeStep {
    int ox, oy;
    std::vector<double> inside;
};

std::vector<EdgeStep> edge_of(const Picture& sprite)
{
    std::vector<EdgeStep> edge;
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int y = 0; y < sprite.h; ++y)
        for (int x = 0; x < sprite.w; ++x) {
            if (!sprite.solid(x, y))
                continue;
            for (int k = 0; k < 4; ++k) {
                if (sprite.solid(x + dx[k], y + dy[k]))
                    continue;
                EdgeStep step{x + dx[k], y + dy[k], {}};
                // The edge pixel and up to two behind it, along the line in.
                for (int d = 0; d < kEdgeDepth && sprite.solid(x - d * dx[k], y - d * dy[k]); ++d)
                    step.inside.push_back(sprite.at(x - d * dx[k], y - d * dy[k]));
                edge.push_back(step);
            }
        }
    return edge;
}

double edge_contrast(const std::vector<EdgeStep>& edge, const Picture& bg, int px, int py)
{
    std::vector<double> ratios;
    for (const EdgeStep& step : edge) {
        const int gx = px + step.ox, gy = py + step.oy;
        if (gx < 0 || gy < 0 || gx >= bg.w || gy >= bg.h)
            continue;
        const double ground = bg.at(gx, gy);
        double c = 1.0;
        for (double l : step.inside)
            c = std::max(c, contrast(l, ground));
        ratios.push_back(c);
    }
    if (ratios.empty())
        return 1e9;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

struct Placement {
    double ratio = 1e9;
    int x = -1, y = -1;
};

// The worst place over the background's repeating 960 px and the heights
// the sprite can take: the ship and the item from y 0 to 216, a block at
// each of the eight slots.
Placement worst_place(const Picture& sprite, const Picture& bg, const std::vector<int>& ys)
{
    const std::vector<EdgeStep> edge = edge_of(sprite);
    Placement worst;
    for (int y : ys)
        for (int x = 0; x < 960; x += 2) {
            const double c = edge_contrast(edge, bg, x, y);
            if (c < worst.ratio)
                worst = {c, x, y};
        }
    return worst;
}

std::vector<int> every(int from, int to, int step)
{
    std::vector<int> v;
    for (int y = from; y <= to; y += step)
        v.push_back(y);
    return v;
}

// WCAG 2.1's least contrast for the graphical objects a user must make out
// (success criterion 1.4.11, non-text contrast) is 3:1.
constexpr double kSpriteEdgeMinimum = 3.0;

class SpritesOver : public testing::TestWithParam<World> {};

TEST_P(SpritesOver, StandOutAtEveryPlaceTheyCanBe)
{
    const int n = GetParam().n;
    const Picture bg = load("background" + std::to_string(n) + ".png");
    ASSERT_EQ(bg.w, 1280);
    struct Case {
        std::string file;
        std::vector<int> ys;
    };
    const std::vector<int> flight = every(0, 216, 2);
    std::vector<Case> cases = {{"item" + std::to_string(n) + ".bmp", flight},
                               {"block" + std::to_string(n) + ".bmp", every(0, 210, 30)}};
    // Arcade mode flies any ship in any world.
    for (int s = 1; s <= 3; ++s)
        cases.push_back({"ship" + std::to_string(s) + ".bmp", flight});
    for (const Case& c : cases) {
        const Picture sprite = load(c.file);
        ASSERT_GT(sprite.w, 0) << c.file;
        const Placement w = worst_place(sprite, bg, c.ys);
        std::printf("[ contrast ] %-12s %-10s edge at worst %.2f:1\n", GetParam().name, c.file.c_str(), w.ratio);
        EXPECT_GE(w.ratio, kSpriteEdgeMinimum)
            << c.file << " over background" << n << ".png at (" << w.x << ", " << w.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, SpritesOver, testing::ValuesIn(kWorlds), world_name);


// ------------------------------------------- the score over the lives row

// In arcade mode the score (40 point, text grey) is drawn at (0, 0) over the
// lives row, one ship per life from x = 0, 32 px apart, on the background's
// top band. Each ship must leave the digits readable: of the digits' ink,
// the share whose pixel under it contrasts less than 3:1 with the grey is
// counted over every score of 1 to 6 digits and 1 to 8 lives.
struct Glyph {
    int w = 0, h = 0;
    std::vector<bool> ink;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && ink[static_cast<std::size_t>(y) * w + x]; }
};

Glyph rendered(TTF_Font* font, const std::string& text)
{
    Glyph g;
    const SDL_Color grey{200, 200, 200, 0};
    if (SDL_Surface* s = TTF_RenderText_Solid(font, text.c_str(), grey)) {
        g.w = s->w;
        g.h = s->h;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                g.ink.push_back(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0);
        SDL_FreeSurface(s);
    }
    return g;
}

// What lies under the score: `lives` ships over the top of a background
// whose window starts at x 0.
Picture lives_row(const Picture& ship, int lives, const Picture& bg)
{
    Picture row;
    row.w = 320;
    row.h = 40;
    for (int y = 0; y < row.h; ++y)
        for (int x = 0; x < row.w; ++x) {
            double l = bg.at(x, y);
            const int i = x / 32;
            if (i < lives && ship.solid(x - 32 * i, y))
                l = ship.at(x - 32 * i, y);
            row.lum.push_back(l);
            row.opaque.push_back(true);
        }
    return row;
}

struct Share {
    double hidden = 0, ink = 0;
    double percent() const { return ink > 0 ? 100.0 * hidden / ink : 0.0; }
    void add(const Share& o)
    {
        hidden += o.hidden;
        ink += o.ink;
    }
};

class ScoreOverLives : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        font_ = TTF_OpenFont((kData + "/evanescent.ttf").c_str(), 40);
        ASSERT_NE(font_, nullptr);
        for (int d = 0; d < 10; ++d)
            digits_[d] = rendered(font_, std::to_string(d));
        advance_ = digits_[0].w;
    }
    void TearDown() override
    {
        if (font_)
            TTF_CloseFont(font_);
        TTF_Quit();
    }

    // Digit `d` drawn as the k-th character of the score: its hidden and
    // inked pixel counts over `row`.
    Share digit_over(const Picture& row, int d, int k) const
    {
        Share s;
        const Glyph& g = digits_[d];
        for (int y = 0; y < g.h && y < row.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const int sx = k * advance_ + x;
                if (!g.at(x, y) || sx >= row.w)
                    continue;
                s.ink += 1;
                if (contrast(kTextLum, row.at(sx, y)) < 3.0)
                    s.hidden += 1;
            }
        return s;
    }

    // Every score of 1 to 6 digits: at the first place the digits 1 to 9
    // (and 0 for the one-digit score 0), at the others 0 to 9, each counted
    // as often as the scores holding it there.
    Share every_score(const Picture& row) const
    {
        Share total;
        double per[6][10][2];
        for (int k = 0; k < 6; ++k)
            for (int d = 0; d < 10; ++d) {
                const Share s = digit_over(row, d, k);
                per[k][d][0] = s.hidden;
                per[k][d][1] = s.ink;
            }
        for (int n = 1; n <= 6; ++n)
            for (int k = 0; k < n; ++k)
                for (int d = 0; d < 10; ++d) {
                    double scores = 0;
                    if (n == 1)
                        scores = 1;
                    else if (k == 0)
                        scores = d == 0 ? 0 : std::pow(10.0, n - 1);
                    else
                        scores = 9 * std::pow(10.0, n - 2);
                    total.hidden += scores * per[k][d][0];
                    total.ink += scores * per[k][d][1];
                }
        return total;
    }

    TTF_Font* font_ = nullptr;
    Glyph digits_[10];
    int advance_ = 0;
};

// The count adds up single digits side by side: that is what the game's
// font renders for a number, so a change of the font that breaks it shows.
TEST_F(ScoreOverLives, DigitsSitSideBySideAtOneAdvance)
{
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(digits_[d].w, advance_) << "digit " << d;
    for (const std::string number : {"1234567890", "908172", "4444", "10"}) {
        const Glyph whole = rendered(font_, number);
        ASSERT_EQ(whole.w, advance_ * static_cast<int>(number.size())) << number;
        for (std::size_t k = 0; k < number.size(); ++k) {
            const Glyph& g = digits_[number[k] - '0'];
            for (int y = 0; y < whole.h; ++y)
                for (int x = 0; x < advance_; ++x)
                    ASSERT_EQ(whole.at(static_cast<int>(k) * advance_ + x, y), g.at(x, y))
                        << number << " at (" << k * advance_ + x << ", " << y << ")";
        }
    }
}

TEST_F(ScoreOverLives, AtMostThreePercentOfTheDigitsIsLostOverEveryShip)
{
    std::vector<Picture> grounds;
    for (const World& w : kWorlds)
        grounds.push_back(load("background" + std::to_string(w.n) + ".png"));
    for (int s = 1; s <= 3; ++s) {
        const std::string file = "ship" + std::to_string(s) + ".bmp";
        const Picture ship = load(file);
        ASSERT_EQ(ship.w, 32) << file;
        Share all;
        std::string by_lives;
        for (int lives = 1; lives <= 8; ++lives) {
            Share these;
            for (const Picture& bg : grounds)
                these.add(every_score(lives_row(ship, lives, bg)));
            char figure[16];
            std::snprintf(figure, sizeof figure, " %4.1f", these.percent());
            by_lives += figure;
            all.add(these);
        }
        std::printf("[ readable ] score over %s: %.1f%% of the ink below 3:1 (1 to 8 lives:%s)\n", file.c_str(),
                    all.percent(), by_lives.c_str());
        EXPECT_LE(all.percent(), 3.0) << "the score is lost over " << file;
    }
}

}  // namespace
