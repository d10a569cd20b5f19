// The seven scrolling backgrounds. Each is painted on a 960 px wide strip
// whose every shape wraps around its ends, then widened to 1280 px by
// repeating its first 320 columns: the game's window wraps from 960 back to
// 0, and the seam cannot be seen because columns x and x + 960 are equal.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "level_themes.h"
#include "rng.h"

namespace {

constexpr int W = kBackgroundPeriod;
constexpr int H = kScreenH;

double smoothstep(double a, double b, double v)
{
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Draws a shape at x and at its two wrapped copies; the canvas clips them.
void wrapped(int x, const std::function<void(int)>& draw)
{
    draw(x - W);
    draw(x);
    draw(x + W);
}

// How low an outline hangs at column x: its points run along the strip,
// joined by straight runs, the last to the first across the seam.
template <std::size_t N>
int outline_at(const Pt (&edge)[N], int x)
{
    x = ((x % W) + W) % W;
    for (std::size_t i = 0; i < N; ++i) {
        const Pt a = edge[i];
        Pt b = edge[(i + 1) % N];
        if (i + 1 == N)
            b.x += W;
        if (x >= a.x && x < b.x)
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return edge[0].y;
}

// A point of ice or rock hanging from a roof at x: `half` pixels each side
// of its root, `length` down to its point.
struct Hanging {
    int x, half, length;
};

// Draws a hanging point from row `top` down, narrowing row by row to a
// single pixel; `paint` gives each pixel's colour from its row k, its
// column from the middle and the row's half width.
void hang(Image& img, const Hanging& h, int top, const std::function<Rgb(int k, int dx, int half)>& paint)
{
    wrapped(h.x, [&](int ox) {
        for (int k = 0; k < h.length; ++k) {
            const int half = (h.half * (h.length - k) + h.length / 2) / h.length;
            for (int dx = -half; dx <= half; ++dx)
                img.set(ox + dx, top + k, paint(k, dx, half));
        }
    });
}

// Keeps the HUD readable: the grey text needs a contrast of 4.5:1 against
// every pixel of the top rows (with a little to spare here), which caps
// their luminance. Below the HUD the cap eases off over a few rows so bright
// shapes fade rather than stop at a hard line.
void darken_hud_band(Image& img)
{
    const double hud_limit = (luminance(kHudGrey) + 0.05) / 4.7 - 0.05;
    for (int y = 0; y < 72; ++y) {
        const double limit = y < kHudRows ? hud_limit : hud_limit + (y - kHudRows + 1) * 0.03;
        for (int x = 0; x < img.width(); ++x)
            img.at(x, y) = limit_luminance(img.at(x, y), limit);
    }
}

// One band: the world shows through at a fraction of its light, pulled
// towards the band's tint, so the shapes behind stay but go quiet.
void smoke_rows(Image& img, int y0, int y1, Rgb tint)
{
    const double limit = (luminance(kHudGrey) + 0.05) / 6.0 - 0.05;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width(); ++x)
            img.at(x, y) = limit_luminance(mix(tint, img.at(x, y), 0.3), limit);
}

Image finish(Image strip)
{
    darken_hud_band(strip);
    Image out(kBackgroundWidth, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < kBackgroundWidth; ++x)
            out.at(x, y) = strip.get(x % W, y);
    keep_off_key(out, false);
    return out;
}

// Small stars; dimmer inside the HUD band.
void scatter_stars(Image& img, Rng& rng, int count, const Ramp& tint, int y0, int y1)
{
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(y0, y1);
        double b = rng.unit();
        b = b * b;
        Rgb c = tint[static_cast<std::size_t>(b * (tint.size() - 1) + 0.5)];
        img.set(x, y, c);
        if (b > 0.8) {
            // The brightest get a tiny cross, the rest stay single pixels.
            const Rgb arm = mix(c, img.get((x + 2) % W, y), 0.55);
            wrapped(x, [&](int ox) {
                img.set(ox - 1, y, arm);
                img.set(ox + 1, y, arm);
                img.set(ox, y - 1, arm);
                img.set(ox, y + 1, arm);
            });
        }
    }
}

// A four-pointed glint, the "bright star" of every sky in the game.
void sparkle(Image& img, int x, int y, int arm, Rgb core, Rgb glow)
{
    wrapped(x, [&](int ox) {
        for (int k = 1; k <= arm; ++k) {
            const Rgb c = k <= arm / 2 ? glow : mix(glow, img.get(((ox + k) % W + W) % W, y), 0.5);
            img.set(ox + k, y, c);
            img.set(ox - k, y, c);
            img.set(ox, y + k, c);
            img.set(ox, y - k, c);
        }
        img.set(ox, y, core);
    });
}

} // namespace

void lay_hud_bands(Image& img, const LevelTheme& t)
{
    const Rgb tint = mix(t.deep, Rgb{0, 0, 0}, 0.3);
    // The rule lies under the score's box too, so it keeps the text's 4.5:1.
    const double text_limit = (luminance(kHudGrey) + 0.05) / 4.7 - 0.05;
    const Rgb rule = limit_luminance(mix(t.accent, tint, 0.45), text_limit);
    const Rgb edge = mix(tint, Rgb{0, 0, 0}, 0.6);
    smoke_rows(img, 0, kHudBand, tint);
    smoke_rows(img, H - kHudBand, H, tint);
    // Each band is closed on its inner side by a dim line of the world's
    // accent over a dark one, a frame that says "HUD" without shouting.
    hline(img, 0, img.width() - 1, kHudBand - 1, rule);
    hline(img, 0, img.width() - 1, kHudBand, edge);
    hline(img, 0, img.width() - 1, H - kHudBand, rule);
    hline(img, 0, img.width() - 1, H - kHudBand - 1, edge);
    keep_off_key(img, false);
}

// ---------------------------------------------------------------- 1: nebula

namespace {

// Distance in x on the wrapped strip.
double strip_dx(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), static_cast<double>(W));
    return std::min(d, W - d);
}

// One puff of a cloud: a disc at (x, y) of radius r.
struct Puff {
    int x, y, r;
};

// How dense a cloud of puffs is at (x, y): each puff adds a soft lump that
// is flatter than tall, so the puffs melt into one bank.
double cloud_density(const std::vector<Puff>& puffs, int x, int y)
{
    double sum = 0;
    for (const Puff& p : puffs) {
        const double dx = strip_dx(x, p.x) / p.r, dy = (y - p.y) * 1.5 / p.r;
        const double q = 1 - dx * dx - dy * dy;
        if (q > 0)
            sum += q * q;
    }
    return sum;
}

// A cloud laid in four flat bands of its ramp, lit from the upper left: a
// dark rim where its lower right edge turns from the light, a body, a
// denser core, and a lit rim along the upper left edges of body and core.
// The ramp's entries 2 to 5 are used; the brightest stays well below the
// blocks and the items.
void cloud(Image& img, const std::vector<Puff>& puffs, const Ramp& ramp)
{
    constexpr double kEdge = 0.3, kCore = 0.8;
    auto density = [&](int x, int y) { return cloud_density(puffs, ((x % W) + W) % W, y); };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double d = density(x, y);
            if (d <= kEdge)
                continue;
            Rgb c = ramp[3];
            if (density(x + 5, y + 3) <= kEdge)
                c = ramp[2];
            else if (d > kCore)
                c = density(x - 4, y - 3) <= kCore ? ramp[5] : ramp[4];
            else if (density(x - 3, y - 2) <= kEdge)
                c = ramp[4];
            img.at(x, y) = c;
        }
}

} // namespace

Image nebula_background()
{
    Image img(W, H);
    const Ramp magenta = {hex(0x06040f), hex(0x0d0822), hex(0x1c0e3a), hex(0x321454), hex(0x521c6c),
                          hex(0x7c2a80), hex(0xa8428c), hex(0xd46c9c), hex(0xf0a0b4)};
    const Ramp indigo = {hex(0x06040f), hex(0x0a0a26), hex(0x121844), hex(0x1c2866), hex(0x2a3c88),
                         hex(0x3c58a8), hex(0x5a80c4), hex(0x88acdc), hex(0xc0d4ee)};
    // Deep space in three flat bands, a little lighter towards the middle
    // where the clouds gather.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double wave = std::sin(x * 2 * 3.14159265 / W * 2);
            const double v = y < 64 + 14 * wave || y > 204 - 10 * wave ? 0.0 : 0.12;
            img.at(x, y) = ramp_at(magenta, v, x, y);
        }
    // The clouds' bands: shadow, body, core and lit rim (entries 2 to 5).
    const Ramp bank = {magenta[0], magenta[1], magenta[3], magenta[4], magenta[5], magenta[6]};
    const Ramp haze = {indigo[0], indigo[1], indigo[3], indigo[4], indigo[5], indigo[6]};
    // Three great clouds, placed by hand: a long magenta bank low on the
    // left, a tall indigo one beside the planet, and a magenta drift across
    // the seam that ties the strip's two ends together.
    cloud(img,
          {{30, 176, 40}, {80, 160, 52}, {135, 142, 60}, {190, 150, 56}, {240, 168, 50}, {290, 180, 40},
           {110, 186, 46}, {150, 172, 40}, {175, 190, 44}, {330, 190, 28}, {60, 120, 30}},
          bank);
    cloud(img,
          {{405, 118, 36}, {445, 96, 46}, {495, 100, 52}, {540, 122, 44}, {575, 146, 34}, {470, 138, 44},
           {520, 150, 30}, {505, 130, 32}, {380, 140, 24}},
          haze);
    cloud(img,
          {{740, 196, 30}, {785, 180, 42}, {835, 172, 52}, {885, 166, 48}, {930, 178, 44}, {0, 192, 38},
           {860, 204, 40}, {800, 206, 30}, {45, 204, 26}},
          bank);
    // Small wisps between them, far off.
    cloud(img, {{330, 80, 18}, {350, 74, 22}, {372, 80, 16}}, haze);
    cloud(img, {{680, 70, 16}, {700, 64, 20}, {722, 70, 15}}, haze);
    Rng rng(1);
    scatter_stars(img, rng, 500, {hex(0x302848), hex(0x9088b0), hex(0xd8d0f0), hex(0xffffff)}, 0,
                  H - 1);

    // A ringed planet far away, its ring passing behind and then in front.
    const int px = 640, py = 150, pr = 24;
    const Ramp planet = {hex(0x1c0c2c), hex(0x3c1a44), hex(0x6c3050), hex(0xa8505c), hex(0xd8806a),
                         hex(0xf4b888)};
    const Rgb ring_hi = hex(0xe0b0a0), ring_lo = hex(0x7c4a64);
    auto ring = [&](bool front) {
        for (int y = -12; y <= 12; ++y)
            for (int x = -48; x <= 48; ++x) {
                // Tilted ellipse: rotate by a small slope.
                const double rx = x, ry = y - x * 0.18;
                const double d = std::sqrt((rx / 46.0) * (rx / 46.0) + (ry / 9.0) * (ry / 9.0));
                if (d < 0.72 || d > 1.0 || (ry > 0) != front)
                    continue;
                if (!front && x * x + y * y <= pr * pr)
                    continue;
                const Rgb c = d > 0.86 ? ring_hi : ring_lo;
                img.set(px + x, py + y, (d > 0.8 && d < 0.84) ? mix(ring_lo, hex(0x1c0e3a), 0.5) : c);
            }
    };
    ring(false);
    shade_ball(img, px, py, pr, planet);
    ring(true);

    // A handful of bright glints scattered across the clouds.
    const int glints[][3] = {{80, 110, 4}, {250, 70, 3}, {420, 150, 5}, {530, 95, 3},
                             {760, 60, 3}, {860, 130, 4}, {330, 200, 3}, {910, 205, 3}};
    for (const auto& g : glints)
        sparkle(img, g[0], g[1], g[2], hex(0xffffff), hex(0xf0c0e8));
    return finish(img);
}

// ---------------------------------------------------------- 2: rubble belt

namespace {

// A rock of the belt, drawn as an outline and its craters in units of a
// rock ten across its radius; asteroid() sizes it.
struct Crater {
    int x, y, r;
};
struct RockShape {
    std::vector<Pt> outline;
    std::vector<Crater> craters;
};

const RockShape kRockShapes[] = {
    // A potato, fat at the bottom, one big pit and a small one.
    {{{-9, -3}, {-6, -8}, {-1, -10}, {5, -8}, {9, -4}, {10, 2}, {7, 7}, {2, 9}, {-4, 9}, {-8, 6}, {-10, 1}},
     {{1, 1, 3}, {-4, -4, 2}}},
    // A long chunk lying on its side.
    {{{-10, -1}, {-7, -6}, {-2, -7}, {4, -6}, {8, -3}, {10, 1}, {7, 5}, {1, 7}, {-5, 6}, {-9, 3}},
     {{-3, 0, 2}, {4, 1, 2}}},
    // A broken piece: flat faces and a notch where a corner came off.
    {{{-8, -6}, {-2, -9}, {3, -9}, {6, -5}, {9, -6}, {10, 0}, {8, 5}, {4, 8}, {-2, 9}, {-7, 6}, {-10, 1}},
     {{-2, 2, 3}}},
    // A lump with a bite out of its right side.
    {{{-9, -4}, {-5, -9}, {1, -8}, {4, -10}, {8, -6}, {9, -1}, {6, 2}, {8, 6}, {3, 9}, {-3, 8}, {-8, 5}},
     {{-3, -2, 2}, {1, 4, 2}, {-5, 3, 1}}},
    // A sliver, thin and pointed.
    {{{-10, 2}, {-8, -3}, {-3, -6}, {3, -7}, {9, -5}, {10, -1}, {6, 3}, {0, 6}, {-6, 6}},
     {{1, -1, 2}}},
};

// One rock at (cx, cy), r pixels across its radius, lit from the upper left
// in five flat tones of `tone` (dark rim, shadow, body, lit face, glint): the
// shadow is a crescent along the lower right edge, the lit face one along
// the upper left, each a copy of the rock's own outline moved a third of its
// size away; each crater is a pit whose lower right wall catches the light.
void asteroid(Image& img, int cx, int cy, int r, const RockShape& shape, const Ramp& tone)
{
    const int n = r + 2;
    const double k = r / 10.0;
    auto at = [&](int v) { return n + static_cast<int>(std::lround(v * k)); };
    Image mask(2 * n + 1, 2 * n + 1, kKey);
    std::vector<Pt> pts;
    for (const Pt& p : shape.outline)
        pts.push_back({at(p.x), at(p.y)});
    fill_polygon(mask, pts, tone[2]);
    auto in = [&](int x, int y) { return mask.inside(x, y) && mask.get(x, y) != kKey; };
    const int away = std::max(1, static_cast<int>(std::lround(0.3 * r)));
    Image rock = mask;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (!in(x, y))
                continue;
            Rgb c = tone[2];
            if (!in(x + away, y + away))
                c = tone[1];
            else if (!in(x - away, y - away))
                c = tone[3];
            if (!in(x + 1, y + 1))
                c = tone[0];
            else if (c == tone[3] && (!in(x - 1, y) || !in(x, y - 1)))
                c = tone[4];
            rock.at(x, y) = c;
        }
    for (const Crater& cr : shape.craters) {
        const int px = at(cr.x), py = at(cr.y);
        const double pr = std::max(1.0, cr.r * k);
        auto pit = [&](int x, int y) { return std::hypot(x - px, y - py) <= pr; };
        for (int y = py - n; y <= py + n; ++y)
            for (int x = px - n; x <= px + n; ++x) {
                if (!pit(x, y) || !in(x, y) || !in(x + 1, y + 1))
                    continue;
                const bool lit_wall = !pit(x + 1, y + 1) || !pit(x + 1, y);
                rock.at(x, y) = lit_wall ? (rock.get(x, y) == tone[1] ? tone[2] : tone[3]) : tone[1];
            }
    }
    wrapped(cx, [&](int ox) { blit(img, rock, ox - n, cy - n); });
}

// The far rocks, a few pixels across, drawn pixel by pixel: 'l' lit,
// 'm' body, 's' shadow.
const std::vector<std::string> kPebbles[] = {
    {".l.", "lms", ".s."},
    {".lm.", "lmms", ".ss."},
    {".ll.", "lmms", "lmss", ".ss."},
    {"..lm.", ".lmms", "lmmss", ".sss."},
    {".ll..", "lmmm.", "lmmss", ".mss.", "..s.."},
};

// The giant's bands from its south pole to its north, each where it
// starts (on the sphere, -1 to 1 along its axis), pale or dark, and how its
// edge rolls round the planet (height, waves round the globe, phase).
struct Band {
    double from;
    bool pale;
    double roll;
    int waves;
    double phase;
};
const Band kGiantBands[] = {
    {-1.0, false, 0.0, 0, 0.0}, {-0.80, true, 0.02, 3, 0.5}, {-0.60, false, 0.03, 4, 2.0},
    {-0.38, true, 0.04, 3, 1.0}, {-0.10, false, 0.03, 5, 3.0}, {0.02, true, 0.02, 2, 0.0},
    {0.18, false, 0.05, 3, 4.0}, {0.44, true, 0.03, 4, 1.5},  {0.60, false, 0.02, 3, 5.0},
    {0.82, true, 0.0, 0, 0.0},
};

// The banded giant: a sphere seen from a little above its equator, so its
// bands bow downwards, and tipped to the belt's slant; lit from the upper
// left, each band in three flat tones (lit, day, dusk) before a hard
// terminator and the night side, with a bright limb where the light grazes
// its edge, and one storm, an oval in the widest dark belt.
void banded_giant(Image& img, int gx, int gy, int gr)
{
    const Rgb pale[] = {hex(0xc8965c), hex(0x9c6c3c), hex(0x6a4426)};
    const Rgb dark[] = {hex(0x8a5632), hex(0x643820), hex(0x3e2216)};
    const Rgb night = hex(0x161018), limb = hex(0xe8c088);
    const double tilt = 0.35, tip = 0.12;
    const double lx = -0.56, ly = -0.5, lz = 0.66;
    for (int y = -gr; y <= gr; ++y)
        for (int x = -gr; x <= gr; ++x) {
            const double nx = x / (gr + 0.5), ny = y / (gr + 0.5);
            const double d2 = nx * nx + ny * ny;
            if (d2 > 1)
                continue;
            const double nz = std::sqrt(1 - d2);
            const double along = ny * std::cos(tilt) - nz * std::sin(tilt) - tip * nx;
            const double round = std::atan2(nx, nz);
            std::size_t b = 0;
            for (std::size_t i = 1; i < std::size(kGiantBands); ++i) {
                const Band& band = kGiantBands[i];
                if (along > band.from + band.roll * std::sin(round * band.waves + band.phase))
                    b = i;
            }
            // The storm: an oval of pale cloud in the wide dark belt.
            const double sx = (round - 0.35) / 0.28, sy = (along - 0.30) / 0.07;
            const bool storm = sx * sx + sy * sy <= 1;
            const Rgb* tones = kGiantBands[b].pale || storm ? pale : dark;
            const double light = nx * lx + ny * ly + nz * lz;
            Rgb c = night;
            if (light > 0.72)
                c = tones[0];
            else if (light > 0.3)
                c = tones[1];
            else if (light > 0.08)
                c = tones[2];
            if (light > 0.45 && d2 > (1 - 2.2 / gr) * (1 - 2.2 / gr))
                c = limb;
            img.set(gx + x, gy + y, c);
        }
}

struct PlacedRock {
    int x, y, shape, r;
};
struct Pebble {
    int x, y, grid;
};

} // namespace

Image belt_background()
{
    Image img(W, H);
    // Black space and a warm, sunlit dust band: the belt reads by the
    // contrast between the two, and the rocks catch a hard light.
    const Ramp space = {hex(0x030305), hex(0x0a0810), hex(0x161018), hex(0x2a1c1e), hex(0x4a3024),
                        hex(0x74502e), hex(0xa0743c), hex(0xc89a56)};
    fill_rect(img, 0, 0, W, H, space[0]);
    // The dust band, sunlit from the upper left, in two long banks placed by
    // hand along a gentle slant (low on the left, high on the right), with
    // a thin gap of black space between them and a few loose drifts.
    const Ramp dust = {space[0], space[1], space[3], space[4], space[5], space[6]};
    cloud(img,
          {{0, 140, 74}, {60, 150, 44}, {118, 158, 84}, {178, 152, 42}, {232, 166, 76}, {292, 160, 44},
           {342, 150, 66}, {396, 144, 36}, {150, 186, 44}, {262, 190, 40}, {920, 134, 56}},
          dust);
    cloud(img,
          {{482, 132, 40}, {532, 122, 70}, {592, 114, 42}, {648, 106, 82}, {708, 118, 44}, {762, 108, 72},
           {818, 118, 42}, {866, 126, 62}, {620, 142, 46}, {742, 144, 42}},
          dust);
    cloud(img, {{430, 90, 20}, {448, 84, 24}, {468, 92, 16}}, dust);
    cloud(img, {{350, 212, 22}, {372, 206, 26}, {396, 212, 18}}, dust);
    Rng rng(2);
    scatter_stars(img, rng, 500, {hex(0x2a2428), hex(0x5c5050), hex(0x9c8c80), hex(0xe8dcc8)}, 0, H - 1);

    // The broken moons' parent, a banded giant hanging in the dust.
    banded_giant(img, 770, 118, 46);

    // Three depths of rocks, each with its own tones: pebbles far away,
    // dim; rocks of the belt, lit hard; and a few great ones close by,
    // hugging the bottom edge, partly off the screen.
    const Ramp far_rock = {hex(0x120e10), hex(0x221a1a), hex(0x352824), hex(0x4a382c)};
    const Pebble pebbles[] = {
        {14, 92, 2},   {58, 204, 0},  {96, 78, 1},   {131, 122, 3}, {172, 98, 0},
        {204, 208, 4}, {246, 84, 1},  {283, 134, 2}, {318, 196, 0}, {352, 102, 3},
        {391, 178, 1}, {418, 72, 0},  {457, 150, 4}, {489, 202, 2}, {523, 86, 1},
        {561, 176, 0}, {598, 74, 3},  {634, 198, 1}, {667, 90, 2},  {703, 186, 0},
        {738, 76, 4},  {779, 196, 1}, {812, 82, 0},  {846, 168, 3}, {879, 94, 2},
        {903, 206, 0}, {934, 112, 1}, {948, 182, 4},
    };
    for (const Pebble& p : pebbles) {
        const Image pebble =
            pixel_grid(kPebbles[p.grid], {{'l', far_rock[3]}, {'m', far_rock[2]}, {'s', far_rock[1]}});
        wrapped(p.x, [&](int ox) { blit(img, pebble, ox, p.y); });
    }
    const Ramp mid_rock = {hex(0x140e0e), hex(0x3a2820), hex(0x6e5034), hex(0xb08a58), hex(0xe8c890)};
    const PlacedRock rocks[] = {
        {32, 112, 0, 7},  {104, 172, 3, 9},  {122, 84, 1, 5},   {212, 140, 2, 11}, {262, 200, 4, 6},
        {300, 116, 0, 8}, {378, 160, 1, 10}, {436, 196, 2, 6},  {496, 140, 3, 12}, {540, 94, 4, 7},
        {586, 188, 0, 9}, {652, 150, 2, 6},  {664, 84, 1, 8},   {846, 96, 3, 7},   {880, 190, 0, 11},
        {928, 150, 4, 6},  {72, 194, 3, 15}, {764, 198, 2, 17},
    };
    for (const PlacedRock& p : rocks)
        asteroid(img, p.x, p.y, p.r, kRockShapes[p.shape], mid_rock);
    const Ramp near_rock = {hex(0x060404), hex(0x140e0c), hex(0x2a1c14), hex(0x4a3220), hex(0x7a5634)};
    const PlacedRock boulders[] = {
        {40, 252, 2, 34}, {200, 244, 0, 28}, {350, 258, 3, 40}, {520, 248, 1, 30}, {680, 256, 4, 36},
        {840, 246, 0, 32},
    };
    for (const PlacedRock& p : boulders)
        asteroid(img, p.x, p.y, p.r, kRockShapes[p.shape], near_rock);
    const int glints[][3] = {{150, 96, 3}, {470, 120, 4}, {700, 88, 3}, {880, 170, 3}};
    for (const auto& g : glints)
        sparkle(img, g[0], g[1], g[2], hex(0xfff4d8), hex(0xd0a070));
    return finish(img);
}

// ------------------------------------------------------------ 3: sunken sea

namespace {

// The sea's water in seven tones, from the deep by the floor to the light
// just under the surface. Everything in the water is laid in these tones:
// the light of a shaft a tone up, a ruin a tone or two down, so that the
// drowned city reads as silhouettes of the water itself. Four of them are
// what the HUD's bands make of the sea: the deepest is the bands' dark
// edge, the lightest their rule, and the smoked glass turns the upper
// water into the third and the sand into the second. So the bands bring
// no colour of their own, and the world's twelve ground paints hold every
// tone of the sea exactly.
const Ramp kSea = {hex(0x02070c), hex(0x091822), hex(0x0a2230), hex(0x0e2e40),
                   hex(0x123a4e), hex(0x18485c), hex(0x225863)};
const Rgb kSand = hex(0x14282c), kSandLit = hex(0x26443e);
// The tone of the open water in the highest band; each band below is one
// tone deeper.
constexpr int kSurfaceTone = 5;

// The edges between the water's three bands, rolling gently like a swell.
int sea_depth(int x, int y)
{
    const double turn = x * 2 * 3.14159265 / W;
    const double edges[] = {78 + 5 * std::sin(turn * 3 + 0.6), 142 + 6 * std::sin(turn * 2 + 2.1)};
    int depth = 0;
    for (const double e : edges)
        if (y > e)
            ++depth;
    return depth;
}

// A shaft of light through a gap in the surface, falling towards the lower
// right: a wedge from its point at `x` under the HUD band, its left edge at
// the light's slant and its right edge `spread` wider each row, lighting
// the water down to the band edge `reach` (1 or 2), or to the floor (3).
struct Shaft {
    int x;
    double spread;
    int reach;
};

bool in_shaft(const Shaft& s, int x, int y)
{
    if (y < kHudBand)
        return false;
    const double fall = y - kHudBand, from = s.x + fall * 0.42, width = 2 + fall * s.spread;
    const double dx = std::fmod(x - from + 2.0 * W, static_cast<double>(W));
    return dx < width && sea_depth(x, y) < s.reach;
}

// The ruins are laid out in a plan before they are toned: each pixel says
// which plane covers it. The far ones stand a tone off the water, the near
// ones two tones off, with the faces turned to the light (their upper and
// left edges) one tone back up; the joints between the near stones are a
// tone deeper still, and the stone under a joint catches the light.
enum Plane : std::uint8_t { kOpen = 0, kFar = 1, kNear = 2, kJoint = 3 };

void plan_polygon(Image& plan, Plane p, const std::vector<Pt>& pts)
{
    wrapped(0, [&](int ox) {
        std::vector<Pt> moved = pts;
        for (Pt& q : moved)
            q.x += ox;
        fill_polygon(plan, moved, Rgb{p, 0, 0});
    });
}

void plan_rect(Image& plan, Plane p, int x0, int y0, int x1, int y1)
{
    plan_polygon(plan, p, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A ring of stones over (cx, cy), from the left impost (180 degrees) over
// the top to the right one (0), with the stones between `gap_from` and
// `gap_to` degrees fallen out.
void plan_arch(Image& plan, Plane p, int cx, int cy, int inner, int outer, double gap_from, double gap_to)
{
    wrapped(cx, [&](int ox) {
        for (int y = -outer; y <= 0; ++y)
            for (int x = -outer; x <= outer; ++x) {
                const double r = std::hypot(x + 0.5, y + 0.5);
                const double a = std::atan2(-(y + 0.5), x + 0.5) * 180 / 3.14159265;
                if (r >= inner && r < outer && (a < gap_from || a > gap_to))
                    plan.set(ox + x, cy + y, Rgb{p, 0, 0});
            }
    });
}

Plane plane_at(const Image& plan, int x, int y)
{
    if (y < 0 || y >= H)
        return kOpen;
    return static_cast<Plane>(plan.get(((x % W) + W) % W, y).r);
}

// A joint along a row of near stones, from x0 to x1 at y; it is cut only
// where there is stone.
void plan_joint(Image& plan, int x0, int x1, int y)
{
    for (int x = x0; x <= x1; ++x)
        if (plane_at(plan, x, y) == kNear)
            plan.set(((x % W) + W) % W, y, Rgb{kJoint, 0, 0});
}

// The joints between the stones of a ring over (cx, cy), one along each
// listed angle (degrees from the right impost).
void plan_ring_joints(Image& plan, int cx, int cy, int inner, int outer, std::initializer_list<double> angles)
{
    for (const double a : angles) {
        const double t = a * 3.14159265 / 180;
        for (int r = inner; r < outer; ++r) {
            const int x = cx + static_cast<int>(std::floor(r * std::cos(t))),
                      y = cy - 1 - static_cast<int>(std::floor(r * std::sin(t)));
            plan_joint(plan, x, x, y);
        }
    }
}

// The drowned city, drawn from the left of the strip to its right end.
void plan_ruins(Image& plan)
{
    // A temple front far off: three steps, six columns under a broken
    // beam, the left half of its gable, the two right columns snapped.
    plan_rect(plan, kFar, 34, 190, 270, 236);
    plan_rect(plan, kFar, 42, 184, 262, 190);
    plan_rect(plan, kFar, 50, 178, 254, 184);
    for (int i = 0; i < 4; ++i) {
        const int x = 62 + 32 * i;
        plan_rect(plan, kFar, x, 120, x + 14, 178);
        plan_rect(plan, kFar, x - 3, 116, x + 17, 120);
    }
    plan_polygon(plan, kFar, {{190, 178}, {190, 150}, {194, 146}, {197, 151}, {200, 143}, {204, 149}, {204, 178}});
    plan_polygon(plan, kFar, {{222, 178}, {222, 168}, {226, 163}, {230, 169}, {236, 165}, {236, 178}});
    plan_polygon(plan, kFar, {{54, 104}, {172, 104}, {176, 108}, {171, 112}, {179, 116}, {54, 116}});
    plan_polygon(plan, kFar, {{54, 104}, {136, 78}, {142, 82}, {137, 88}, {148, 93}, {142, 99}, {150, 104}});
    // Drums of the snapped columns, fallen down the steps.
    plan_rect(plan, kFar, 262, 196, 284, 206);
    plan_rect(plan, kFar, 288, 200, 300, 208);

    // Near: an arch on two piers, a stone of its ring fallen out.
    plan_rect(plan, kNear, 318, 134, 338, 236);
    plan_rect(plan, kNear, 406, 134, 426, 236);
    plan_rect(plan, kNear, 314, 128, 342, 134);
    plan_rect(plan, kNear, 402, 128, 430, 134);
    for (const int x : {318, 406}) {
        plan_rect(plan, kNear, x - 2, 194, x + 22, 200);
        plan_rect(plan, kNear, x - 5, 200, x + 25, 236);
    }
    plan_arch(plan, kNear, 372, 128, 36, 56, 48, 64);
    plan_ring_joints(plan, 372, 128, 36, 56, {16, 34, 80, 100, 124, 146, 166});
    for (const int y : {150, 166, 182})
        for (const int x : {318, 406})
            plan_joint(plan, x, x + 19, y);

    // Near: a lone column still holding a slab of its beam askew.
    plan_rect(plan, kNear, 508, 98, 528, 236);
    plan_rect(plan, kNear, 502, 90, 534, 98);
    plan_rect(plan, kNear, 505, 192, 531, 198);
    plan_rect(plan, kNear, 502, 198, 534, 236);
    plan_polygon(plan, kNear, {{486, 84}, {548, 76}, {549, 84}, {487, 92}});
    for (const int y : {124, 152, 178})
        plan_joint(plan, 508, 527, y);

    // Far: a colonnade under its beam, the last column fallen at its feet,
    // and a broken tower behind it.
    plan_polygon(plan, kFar, {{640, 200}, {640, 72}, {648, 66}, {652, 72}, {662, 62}, {668, 70}, {676, 66},
                              {680, 76}, {680, 200}});
    // Its windows, two rows of round-headed slits the water shows through.
    for (const int y : {84, 108})
        for (const int x : {648, 664}) {
            plan_rect(plan, kOpen, x, y + 3, x + 6, y + 14);
            plan_rect(plan, kOpen, x + 1, y + 1, x + 5, y + 3);
            plan_rect(plan, kOpen, x + 2, y, x + 4, y + 1);
        }
    plan_rect(plan, kFar, 586, 128, 708, 138);
    for (int i = 0; i < 4; ++i) {
        const int x = 592 + 30 * i;
        plan_rect(plan, kFar, x, 138, x + 11, 236);
    }
    plan_rect(plan, kFar, 716, 200, 744, 236);
    plan_rect(plan, kFar, 748, 203, 770, 236);

    // Near: two columns, one whole under its capital, one snapped, and a
    // drum of it on the floor.
    plan_rect(plan, kNear, 818, 118, 836, 236);
    plan_rect(plan, kNear, 812, 110, 842, 118);
    plan_rect(plan, kNear, 815, 194, 839, 200);
    plan_rect(plan, kNear, 812, 200, 842, 236);
    plan_rect(plan, kNear, 866, 200, 896, 236);
    plan_polygon(plan, kNear, {{872, 236}, {872, 164}, {877, 158}, {881, 165}, {885, 156}, {890, 162}, {890, 236}});
    plan_polygon(plan, kNear, {{904, 198}, {934, 198}, {937, 202}, {937, 210}, {904, 210}});
    for (const int y : {144, 170})
        plan_joint(plan, 818, 835, y);
    plan_joint(plan, 872, 889, 182);
}

// The tone a ruin's pixel takes below the water's: the far plane one, the
// near plane two, one less where a near face is turned to the light, and
// its joints three.
int ruin_shade(const Image& plan, int x, int y)
{
    const Plane p = plane_at(plan, x, y);
    if (p == kJoint)
        return 3;
    if (p != kNear)
        return p == kFar ? 1 : 0;
    const bool lit = plane_at(plan, x - 1, y) < kNear || plane_at(plan, x - 2, y) < kNear ||
                     plane_at(plan, x - 3, y) < kNear || plane_at(plan, x, y - 1) != kNear;
    return lit ? 1 : 2;
}

// The floor's sand on a written curve: low dunes that join at the seam.
int floor_top(int x)
{
    const double turn = x * 2 * 3.14159265 / W;
    return 206 + static_cast<int>(std::lround(4 * std::sin(turn * 2 + 1.0) + 3 * std::sin(turn * 5 + 4.0)));
}

// A boulder on the floor: a polygon, dark, with a rim in the sand's two
// colours along the edges turned to the light.
void boulder(Image& img, const std::vector<Pt>& pts, Rgb body, Rgb rim, Rgb lit)
{
    Image shape(W, H, kKey);
    wrapped(0, [&](int ox) {
        std::vector<Pt> moved = pts;
        for (Pt& q : moved)
            q.x += ox;
        fill_polygon(shape, moved, body);
    });
    auto open = [&](int x, int y) { return y < 0 || shape.get((x + W) % W, y) == kKey; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (open(x, y))
                continue;
            if (open(x - 1, y) || open(x, y - 1))
                img.at(x, y) = lit;
            else if (open(x - 2, y) || open(x, y - 2) || open(x - 1, y - 1))
                img.at(x, y) = rim;
            else
                img.at(x, y) = body;
        }
}

// A strand of kelp rooted at x, swaying as it rises: a stem two pixels wide,
// lit on its left, with a blade on alternate sides every few pixels.
struct Kelp {
    int x, height;
    double sway, phase;
};

// One blade, growing up and to the right from the stem at its lower left
// corner; the left ones are its mirror. Its upper edge catches the light.
const char* const kKelpBlade[] = {
    ".....ll",
    "...llld",
    "..lldd.",
    ".lddd..",
    "ldd....",
};

void kelp(Image& img, const Kelp& k, Rgb dark, Rgb lit)
{
    const int root = floor_top(k.x) + 3;
    for (int i = 0; i < k.height; ++i) {
        const int y = root - i;
        const double t = i / static_cast<double>(k.height);
        const int x = k.x + static_cast<int>(std::lround(k.sway * t * std::sin(i * 0.07 + k.phase)));
        wrapped(x, [&](int ox) {
            img.set(ox, y, lit);
            img.set(ox + 1, y, dark);
            if (i % 10 != 7 || i > k.height - 4)
                return;
            const bool right = (i / 10) % 2;
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 7; ++c) {
                    const char ink = kKelpBlade[r][c];
                    if (ink != '.')
                        img.set(right ? ox + 2 + c : ox - 1 - c, y - 4 + r, ink == 'l' ? lit : dark);
                }
        });
    }
}

// A small fish swimming to the left, lighter than the water it crosses.
const char* const kFish[] = {
    ".xx.x",
    "xxxxx",
    ".xx.x",
};

void fish(Image& img, Pt at, Rgb c)
{
    wrapped(at.x, [&](int ox) {
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 5; ++k)
                if (kFish[r][k] == 'x')
                    img.set(ox + k, at.y + r, c);
    });
}

// Bubbles rising: 0 is a single glint, 1 a small ring, 2 a larger one with
// its glint at the upper left.
struct Bubble {
    int x, y, size;
};

void bubble(Image& img, const Bubble& b, Rgb rim, Rgb glint)
{
    wrapped(b.x, [&](int ox) {
        if (b.size == 0) {
            img.set(ox, b.y, glint);
        } else if (b.size == 1) {
            img.set(ox, b.y - 1, rim);
            img.set(ox - 1, b.y, rim);
            img.set(ox + 1, b.y, rim);
            img.set(ox, b.y + 1, rim);
        } else {
            hline(img, ox, ox + 1, b.y - 1, rim);
            hline(img, ox, ox + 1, b.y + 2, rim);
            vline(img, ox - 1, b.y, b.y + 1, rim);
            vline(img, ox + 2, b.y, b.y + 1, rim);
            img.set(ox, b.y, glint);
        }
    });
}

} // namespace

Image ocean_background()
{
    Image img(W, H);
    // Broad shafts of light from the upper left, placed by hand: some reach
    // only the upper water, the longest to the floor.
    const Shaft shafts[] = {{10, 0.3, 2}, {150, 0.16, 1}, {290, 0.4, 3}, {460, 0.22, 2},
                            {590, 0.34, 3}, {750, 0.18, 1}, {830, 0.28, 2}};
    Image plan(W, H);
    plan_ruins(plan);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int tone = kSurfaceTone - sea_depth(x, y) - ruin_shade(plan, x, y);
            for (const Shaft& s : shafts)
                if (in_shaft(s, x, y)) {
                    ++tone;
                    break;
                }
            img.at(x, y) = kSea[static_cast<std::size_t>(std::clamp(tone, 0, 6))];
        }

    // The floor: sand lit along its top, thicker where it rises towards the
    // light. Under the HUD's lower band there is nothing but sand, as over
    // its upper band there is nothing but the upper water (see kSea).
    for (int x = 0; x < W; ++x) {
        const int top = floor_top(x), rim = floor_top(x + 1) < top || floor_top(x - 1) > top ? 2 : 1;
        for (int y = top; y < H; ++y)
            img.at(x, y) = y < top + rim ? kSandLit : kSand;
    }
    // Ripples the current left in the sand, a few below each crest; none
    // under the HUD's band, where they would only add a shade to its glass.
    const int ripples[][3] = {{60, 4, 5},  {118, 5, 6},  {204, 3, 4},  {356, 4, 6},  {392, 7, 5},
                              {520, 4, 4}, {596, 5, 6},  {652, 3, 5},  {690, 6, 4},  {744, 4, 5},
                              {850, 5, 6}, {902, 3, 4}};
    for (const auto& r : ripples) {
        const int y = floor_top(r[0]) + r[1];
        if (y < H - kHudBand)
            hline(img, r[0], r[0] + r[2] - 1, y, kSandLit);
    }
    // Boulders half sunk in the sand, in groups by the ruins.
    const std::vector<std::vector<Pt>> boulders = {
        {{268, 214}, {272, 204}, {282, 199}, {294, 202}, {298, 214}},
        {{292, 214}, {296, 208}, {304, 206}, {310, 214}},
        {{436, 216}, {440, 206}, {452, 200}, {466, 203}, {472, 216}},
        {{556, 214}, {561, 205}, {570, 203}, {578, 214}},
        {{780, 216}, {786, 203}, {800, 197}, {812, 202}, {818, 216}},
        {{808, 216}, {814, 209}, {824, 208}, {828, 216}},
        {{940, 214}, {946, 204}, {958, 201}, {968, 206}, {972, 214}},
    };
    for (const auto& b : boulders)
        boulder(img, b, kSea[1], kSand, kSandLit);
    // Kelp in beds between the ruins.
    const Rgb kelp_dark = hex(0x10342a), kelp_lit = hex(0x225c3a);
    const Kelp beds[] = {
        {12, 62, 5, 0.3},    {20, 88, 6, 1.9},  {27, 44, 4, 4.0},  {286, 70, 5, 2.4},   {294, 104, 7, 0.8},
        {303, 52, 4, 3.3},   {446, 84, 6, 5.1}, {455, 58, 5, 1.2}, {462, 118, 8, 2.6},  {548, 46, 4, 0.1},
        {566, 76, 6, 3.7},   {784, 96, 7, 4.4}, {793, 60, 5, 0.6}, {801, 130, 8, 2.0},  {948, 72, 6, 1.4},
        {956, 50, 4, 3.1},
    };
    for (const Kelp& k : beds)
        kelp(img, k, kelp_dark, kelp_lit);
    // Strings of bubbles rising from the beds, larger as they rise.
    const Rgb foam = hex(0xa8d8e0);
    const Bubble bubbles[] = {
        {22, 132, 0},  {24, 118, 1},  {21, 100, 0}, {23, 84, 2},   {298, 150, 0}, {300, 134, 1},
        {297, 118, 0}, {299, 96, 2},  {301, 74, 1}, {460, 120, 0}, {458, 104, 1}, {461, 86, 2},
        {804, 126, 0}, {802, 110, 0}, {805, 96, 1}, {803, 78, 2},  {801, 62, 1},  {950, 140, 0},
        {952, 124, 1}, {949, 106, 2},
    };
    for (const Bubble& b : bubbles)
        bubble(img, b, kSea[6], foam);
    // A school of fish in the middle water, between the ruins.
    const Pt school[] = {{548, 104}, {560, 98},  {563, 110}, {575, 103}, {579, 115},
                         {590, 96},  {592, 108}, {604, 101}, {612, 112}};
    for (const Pt& f : school)
        fish(img, f, kSea[6]);
    return finish(img);
}

// --------------------------------------------------------- 4: emerald wilds

namespace {

// The forest's paints, eleven of the ground's twelve. The air and the far
// trees are one ramp of misty teal, so a shaft of light lifts each of them
// by one step; the leaves (and the moss down the lit side of the near
// trunks), the fireflies and the flowers have their own few. The lit
// leaves stay dark enough for the HUD's rows; the flowers' orange is the
// sunfruit's shade, which keeps it a paint of the world's palette.
struct Wilds {
    Rgb deep = hex(0x102323), air = hex(0x183330), mist = hex(0x254843);
    Rgb far = hex(0x335b53), far_lit = hex(0x40706d);
    Rgb shade = hex(0x081310), leaf = hex(0x15351d), leaf_lit = hex(0x2c5a24);
    Rgb firefly = hex(0xffffaa), flower = hex(0xf08a3a);
};

// A clump of leaves, of a bush or of moss: an ellipse at (x, y).
struct Lobe {
    int x, y, rx, ry;
};

bool in_lobe(const Lobe& l, double x, double y)
{
    const double dx = strip_dx(x, l.x) / l.rx, dy = (y - l.y) / l.ry;
    return dx * dx + dy * dy <= 1.0;
}

// A clump of leaves: a lobe whose lower edge ends in leaf tips, one every
// seven pixels, two pixels long.
bool in_clump(const Lobe& l, int x, int y)
{
    if (in_lobe(l, x, y))
        return true;
    if (y <= l.y)
        return false;
    const int along = ((x - l.x) % 7 + 7) % 7;
    const int tip = along == 3 ? 2 : along == 2 || along == 4 ? 1 : 0;
    return tip > 0 && in_lobe(l, x, y - tip);
}

// Lobes laid one over another in the order given, each a flat body with a
// lit rim along its upper left edge and a shadow along its lower right, so
// every lobe reads as a clump of its own in the mass.
void lobes(Image& img, const std::vector<Lobe>& list, Rgb shadow, Rgb body, Rgb lit, int rim = 2)
{
    for (const Lobe& l : list)
        for (int y = l.y - l.ry; y <= l.y + l.ry + 2; ++y)
            for (int x = l.x - l.rx; x <= l.x + l.rx; ++x) {
                if (y < 0 || y >= H || !in_clump(l, x, y))
                    continue;
                Rgb c = body;
                if (!in_clump(l, x + rim / 2, y + rim))
                    c = shadow;
                else if (!in_lobe(l, x - rim - 1, y - rim))
                    c = lit;
                img.at(((x % W) + W) % W, y) = c;
            }
}

// A mass of leaves: each lobe listed, and smaller clumps hanging from its
// lower edge (or, for a bush, `hang` -1, rising from behind its upper
// one), so the mass ends in scallops rather than in one smooth curve.
void leaf_mass(Image& img, const std::vector<Lobe>& list, Rgb shadow, Rgb body, Rgb lit, int rim = 2, int hang = 1)
{
    int turn = 0;
    for (const Lobe& l : list) {
        const int rx = std::max(4, l.rx * 2 / 5), ry = std::max(3, l.ry / 2), h = l.ry * hang;
        // The lobe itself as two rounder clumps, the right one a little lower.
        std::vector<Lobe> clumps = {{l.x - l.rx / 3, l.y - h / 8, l.rx * 2 / 3, l.ry},
                                    {l.x + l.rx / 3, l.y + h / 8, l.rx * 2 / 3, l.ry}};
        // Three ways the smaller clumps hang, taken in turn so that no two
        // neighbours hang alike: three in a row, two apart, one large.
        switch (turn++ % 3) {
        case 0:
            clumps.push_back({l.x - l.rx * 11 / 20, l.y + h * 3 / 5, rx, ry});
            clumps.push_back({l.x + l.rx / 8, l.y + h * 4 / 5, rx, ry});
            clumps.push_back({l.x + l.rx * 11 / 20, l.y + h * 3 / 5, rx, ry});
            break;
        case 1:
            clumps.push_back({l.x - l.rx * 2 / 5, l.y + h * 7 / 10, rx + 1, ry});
            clumps.push_back({l.x + l.rx * 9 / 20, l.y + h / 2, rx, ry});
            break;
        default:
            clumps.push_back({l.x + l.rx * 3 / 10, l.y + h * 7 / 10, l.rx * 11 / 20, ry + 1});
            break;
        }
        if (hang < 0)
            std::reverse(clumps.begin(), clumps.end());
        lobes(img, clumps, shadow, body, lit, rim);
    }
}

// A polygon moved `dx` to the right, at its place and its wrapped copies.
void polygon_at(Image& img, const std::vector<Pt>& pts, int dx, Rgb c)
{
    wrapped(0, [&](int ox) {
        std::vector<Pt> at;
        for (const Pt& p : pts)
            at.push_back({p.x + ox + dx, p.y});
        fill_polygon(img, at, c);
    });
}

// A shape lit from the left: the whole in the lit paint, then the body over
// it `rim` pixels to the right, which leaves a lit strip down the left edge.
void lit_polygon(Image& img, const std::vector<Pt>& pts, Rgb body, Rgb lit, int rim)
{
    polygon_at(img, pts, 0, lit);
    polygon_at(img, pts, rim, body);
}

// A great trunk of the near forest: from the canopy down to a swelling
// foot, its buttress roots spreading from it like fins. Each root is the x
// of its tip on the floor, from the trunk's left edge: left of the trunk
// or right of it.
struct Trunk {
    int x, w, lean;
    std::vector<int> roots;
};

// A vine hangs from the canopy at (x, top), `length` long, swaying `sway`
// pixels over its length; a liana hangs in a loop between two points.
struct Vine {
    int x, top, length, sway;
};

struct Liana {
    int x0, y0, x1, y1, sag;
};

// A fern frond: from its root it rises at `angle` (degrees from the
// ground, to the right) and curls by `curl` degrees over its length.
struct Frond {
    int x, y, length, angle, curl;
};

void frond(Image& img, const Frond& f, Rgb body, Rgb lit)
{
    double x = f.x, y = f.y;
    const double pi = 3.14159265;
    for (int k = 0; k < f.length; ++k) {
        const double t = k / static_cast<double>(f.length);
        const double a = (f.angle + f.curl * t) * pi / 180;
        const double dx = std::cos(a), dy = -std::sin(a);
        x += dx;
        y += dy;
        const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
        wrapped(px, [&](int ox) { img.set(ox, py, body); });
        if (k % 3 != 1 || k < 2)
            continue;
        // Leaflets on both sides, shortening towards the tip; the upper
        // ones face the light.
        const int len = static_cast<int>(1 + 5 * (1 - t));
        for (int side = -1; side <= 1; side += 2) {
            const double nx = -dy * side, ny = dx * side;
            const bool upper = ny < 0;
            for (int j = 1; j <= len; ++j) {
                const int lx = static_cast<int>(std::lround(x + nx * j + dx * j * 0.5));
                const int ly = static_cast<int>(std::lround(y + ny * j + dy * j * 0.5));
                wrapped(lx, [&](int ox) { img.set(ox, ly, upper ? lit : body); });
            }
        }
    }
}

} // namespace

Image jungle_background()
{
    Image img(W, H);
    const Wilds p;
    const double turn = 2 * 3.14159265 / W;
    // The air in three flat bands: dark under the leaves, a pale band of
    // mist in the middle, where the far trees fade, darker again by the
    // floor.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double a = x * turn;
            const double under = 84 + 8 * std::sin(a * 3 + 0.5);
            const double mist_top = 114 + 7 * std::sin(a * 2 + 2.0) + 3 * std::sin(a * 7);
            const double mist_foot = 176 + 5 * std::sin(a * 4 + 1.0);
            img.at(x, y) = y < under ? p.deep : y < mist_top || y > mist_foot ? p.air : p.mist;
        }
    // The far trees: pale and thin, lost in the mist, each with its own
    // lean, standing in a bank of far bushes.
    const int far_trees[][3] = {{36, 7, 2},   {118, 10, -3}, {196, 6, 1},  {262, 12, 0}, {384, 8, -2},
                                {444, 10, 3}, {534, 7, 0},   {602, 11, -2}, {688, 8, 2}, {748, 9, -1},
                                {822, 12, 1}, {904, 7, -2}};
    for (const auto& t : far_trees) {
        const int x = t[0], w = t[1], lean = t[2];
        lit_polygon(img, {{x + lean, 40}, {x + lean + w, 40}, {x + w + 2, 200}, {x - 2, 200}}, p.far, p.far_lit, 2);
    }
    // The far canopy, flat, where the far trees' tops are lost in the dark.
    fill_rect(img, 0, 0, W, 62, p.air);
    leaf_mass(img,
              {{20, 60, 30, 12}, {90, 64, 34, 13}, {170, 58, 28, 10}, {250, 64, 38, 14}, {330, 60, 26, 10},
               {410, 64, 34, 13}, {490, 58, 30, 10}, {570, 64, 36, 14}, {650, 60, 28, 10}, {730, 64, 36, 14},
               {810, 60, 30, 10}, {890, 64, 34, 13}},
              p.air, p.air, p.air);
    leaf_mass(img,
              {{0, 200, 34, 14}, {60, 196, 26, 12}, {130, 202, 40, 14}, {214, 196, 30, 13}, {290, 202, 36, 14},
               {372, 198, 28, 12}, {446, 202, 40, 14}, {530, 196, 30, 13}, {610, 202, 38, 14}, {690, 198, 28, 12},
               {770, 202, 40, 15}, {850, 196, 30, 13}, {920, 202, 34, 13}},
              p.far, p.far, p.far_lit, 2, -1);

    // Light falling through three gaps in the canopy, broad flat shafts
    // slanting away from the upper left: inside one, each paint of the air
    // and the far trees is lifted one step (the far trees' lit side, the
    // lightest, stays).
    struct Shaft {
        int x, w;
    };
    const Shaft shafts[] = {{148, 28}, {468, 36}, {766, 24}};
    const std::pair<Rgb, Rgb> lift[] = {{p.deep, p.air}, {p.air, p.mist}, {p.mist, p.far}, {p.far, p.far_lit}};
    for (int y = 30; y < 214; ++y)
        for (int x = 0; x < W; ++x)
            for (const Shaft& s : shafts) {
                if (strip_dx(x, s.x + (y - 30) * 0.5) * 2 > s.w)
                    continue;
                for (const auto& [from, to] : lift)
                    if (img.at(x, y) == from) {
                        img.at(x, y) = to;
                        break;
                    }
            }

    // The floor: dark earth on a gently rolling line, its edge lit where
    // the moss catches the light.
    for (int x = 0; x < W; ++x) {
        const double a = x * turn;
        const int top = 208 + static_cast<int>(std::lround(3 * std::sin(a * 5) + 2 * std::sin(a * 11 + 1)));
        for (int y = top; y < H; ++y)
            img.at(x, y) = y == top ? p.leaf : p.shade;
    }

    // A ruin the forest took: a broken pillar, the lintel fallen from it,
    // and further on the last courses of a wall, all in mossy stone.
    // The pillar: its broken top as a line of points, a lit face, the
    // body, a face turned from the light, and the joints of its drums.
    const Pt broken[] = {{548, 170}, {552, 164}, {556, 168}, {561, 158}, {566, 163}, {571, 160}, {575, 166}};
    for (std::size_t i = 0; i + 1 < std::size(broken); ++i) {
        const Pt a = broken[i], b = broken[i + 1];
        for (int x = a.x; x < b.x; ++x) {
            const int top = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            for (int y = top; y < 212; ++y) {
                Rgb c = x < 552 ? p.far_lit : x > 570 ? p.mist : p.far;
                if (y == top || (x < 571 && (y == 180 || y == 194)))
                    c = y == top ? p.far_lit : p.mist;
                img.at(x, y) = c;
            }
        }
    }
    lit_polygon(img, {{586, 200}, {620, 192}, {624, 205}, {590, 213}}, p.far, p.far_lit, 3);
    lobes(img, {{553, 167, 5, 2}, {604, 196, 7, 2}}, p.leaf, p.leaf, p.leaf_lit, 1);
    const int wall[][4] = {{236, 196, 20, 8}, {257, 196, 16, 8}, {274, 200, 12, 4}, {230, 204, 18, 8},
                           {249, 204, 22, 8}, {272, 204, 18, 8}, {228, 188, 14, 8}, {243, 190, 10, 6}};
    for (const auto& s : wall)
        lit_polygon(img, {{s[0], s[1]}, {s[0] + s[2], s[1]}, {s[0] + s[2], s[1] + s[3] - 1}, {s[0], s[1] + s[3] - 1}},
                    p.mist, p.far_lit, 2);
    lobes(img, {{236, 188, 10, 3}, {262, 195, 7, 2}}, p.leaf, p.leaf, p.leaf_lit, 1);

    // The near forest: four great trunks, dark, lit down their left side,
    // their roots spreading over the floor.
    const Trunk trunks[] = {
        {84, 34, 3, {-32, -14, 50, 66}},
        {336, 40, -4, {-36, -12, 58, 78}},
        {640, 30, 2, {-26, 46, 60}},
        {872, 38, -2, {-30, -10, 56, 70}},
    };
    constexpr int kFloor = 214;
    for (const Trunk& t : trunks) {
        const int l = t.x, r = t.x + t.w;
        // The trunk and its fins as one shape, so the light falls only on
        // the left edges of the whole.
        std::vector<std::vector<Pt>> shape = {{{l + t.lean, -4}, {r + t.lean, -4}, {r, 140}, {r + 3, 180},
                                               {r + 6, kFloor}, {l - 6, kFloor}, {l - 3, 180}, {l, 140}}};
        for (const int tip : t.roots) {
            // A fin from high on the trunk to its tip, its upper edge
            // curving down to the floor.
            if (tip < 0)
                shape.push_back({{l + 2, 146}, {l + tip / 2, 204}, {l + tip, kFloor + 1}, {l + 10, kFloor}});
            else
                shape.push_back({{r - 2, 146}, {r + (tip - t.w) / 2, 204}, {l + tip, kFloor + 1}, {r - 10, kFloor}});
        }
        for (const auto& part : shape)
            polygon_at(img, part, 0, p.leaf);
        for (const auto& part : shape)
            polygon_at(img, part, 3, p.shade);
        // Ridges of bark catching the light on the lit half, each a
        // line from (dx, top) down to (dx, bottom) on the trunk.
        const int ridges[][3] = {{7, 70, 118}, {12, 128, 170}, {6, 150, 196}, {16, 84, 104}};
        for (const auto& r : ridges)
            wrapped(l + r[0], [&](int ox) { vline(img, ox, r[1], r[2], p.leaf); });
    }

    // Vines hanging from the canopy, and lianas looped between the trunks.
    const Vine vines[] = {{52, 50, 96, 5},   {126, 56, 60, -3}, {210, 60, 120, 4}, {298, 64, 70, -4},
                          {402, 58, 110, 3}, {528, 60, 84, -5}, {604, 66, 50, 3},  {700, 54, 130, -4},
                          {790, 56, 74, 4},  {930, 60, 100, -3}};
    for (const Vine& v : vines)
        for (int k = 0; k < v.length; ++k) {
            const double t = k / static_cast<double>(v.length);
            const int x = v.x + static_cast<int>(std::lround(v.sway * std::sin(t * 3.14159265)));
            const int y = v.top + k;
            wrapped(x, [&](int ox) {
                img.set(ox, y, p.leaf);
                // A leaf every few pixels, on alternate sides.
                if (k % 8 == 5) {
                    const int side = (k / 8) % 2 ? 1 : -2;
                    img.set(ox + side, y, p.leaf_lit);
                    img.set(ox + side + 1, y, p.leaf_lit);
                    img.set(ox + side + (side > 0 ? 1 : 0), y + 1, p.leaf);
                }
            });
        }
    const Liana lianas[] = {{121, 90, 332, 80, 60}, {676, 76, 870, 96, 48}};
    for (const Liana& l : lianas)
        for (int x = l.x0; x <= l.x1; ++x) {
            const double t = (x - l.x0) / static_cast<double>(l.x1 - l.x0);
            const int y = static_cast<int>(std::lround(l.y0 + (l.y1 - l.y0) * t + l.sag * 4 * t * (1 - t)));
            img.set(x, y, p.leaf);
            img.set(x, y + 1, p.shade);
        }

    // The canopy: a roof of leaves over everything, and under it great
    // masses of leaves, each a list of clumps lit from the upper left. It
    // opens where the shafts of light come through.
    fill_rect(img, 0, 0, W, 26, p.shade);
    // Behind the masses, the leaves in shadow: one dark bank broken only
    // at the gaps.
    lobes(img,
          {{-20, 30, 70, 16}, {90, 34, 50, 14}, {250, 32, 72, 16}, {380, 36, 56, 14}, {580, 34, 82, 16},
           {700, 30, 40, 14}, {860, 34, 66, 16}},
          p.shade, p.leaf, p.leaf, 3);
    leaf_mass(img,
              {{-10, 30, 30, 18}, {70, 38, 24, 15}, {190, 36, 24, 15}, {270, 40, 26, 16}, {350, 44, 26, 15},
               {425, 38, 20, 12}, {512, 40, 22, 14}, {590, 42, 28, 17}, {672, 46, 24, 14}, {712, 36, 22, 13},
               {800, 38, 22, 13}, {878, 40, 26, 16}, {950, 42, 22, 14}},
              p.shade, p.leaf, p.leaf_lit, 2);
    leaf_mass(img,
              {{30, 44, 26, 16}, {105, 48, 22, 14}, {228, 50, 28, 17}, {310, 56, 30, 18}, {392, 52, 24, 14},
               {548, 54, 26, 16}, {632, 58, 26, 16}, {838, 52, 26, 16}, {918, 56, 24, 15}},
              p.shade, p.leaf, p.leaf_lit, 2);
    leaf_mass(img,
              {{48, 60, 16, 10}, {88, 62, 14, 9}, {250, 68, 16, 10}, {292, 72, 12, 8}, {330, 74, 18, 10},
               {570, 70, 14, 9}, {650, 76, 16, 9}, {862, 68, 14, 9}, {935, 70, 12, 8}},
              p.shade, p.leaf, p.leaf_lit, 2);

    // Ferns along the floor, in clumps between the roots.
    const Frond ferns[] = {
        {166, 212, 22, 150, 30}, {168, 212, 26, 110, -20}, {170, 212, 20, 60, -30},
        {430, 212, 24, 140, 30}, {432, 212, 28, 95, -10},  {434, 212, 22, 45, -30},
        {512, 212, 18, 130, 25}, {514, 212, 20, 70, -25},  {720, 212, 26, 145, 30},
        {722, 212, 30, 100, -15}, {724, 212, 22, 50, -30}, {790, 212, 18, 120, 20},
        {792, 212, 18, 60, -25}, {10, 212, 20, 130, 25},   {12, 212, 22, 70, -25},
    };
    for (const Frond& f : ferns)
        frond(img, f, p.leaf, p.leaf_lit);

    // Flowers in the undergrowth, the only warm colour of the forest.
    const Pt flowers[] = {{20, 204}, {158, 206}, {181, 200}, {424, 205}, {446, 201}, {520, 206},
                          {712, 203}, {735, 207}, {800, 202}, {941, 205}};
    for (const Pt& f : flowers)
        wrapped(f.x, [&](int ox) {
            img.set(ox - 1, f.y, p.flower);
            img.set(ox + 1, f.y, p.flower);
            img.set(ox, f.y - 1, p.flower);
            img.set(ox, f.y + 1, p.flower);
            img.set(ox, f.y, p.firefly);
        });

    // Fireflies, a few placed sparks in the dark.
    const Pt flies[] = {{60, 120},  {150, 160}, {236, 104}, {300, 180}, {410, 132}, {498, 176},
                        {586, 112}, {668, 150}, {742, 126}, {812, 184}, {900, 140}, {956, 100}};
    for (const Pt& f : flies)
        wrapped(f.x, [&](int ox) {
            img.set(ox, f.y, p.firefly);
            img.set(ox + 1, f.y, p.leaf_lit);
            img.set(ox, f.y + 1, p.leaf_lit);
        });
    return finish(img);
}

// --------------------------------------------------------- 5: frost caverns

namespace {

// A great shard of the cave's far wall: two flat faces meeting at a ridge
// from the base to the point, the left face towards the light. Standing
// shards have their base on the floor, hanging ones on the roof.
struct Shard {
    int left, ridge, right, base, point_x, point_y;
};

void shard(Image& img, const Shard& s, Rgb lit, Rgb shade, Rgb edge)
{
    wrapped(0, [&](int ox) {
        fill_polygon(img, {{ox + s.left, s.base}, {ox + s.point_x, s.point_y}, {ox + s.ridge, s.base}}, lit);
        fill_polygon(img, {{ox + s.ridge, s.base}, {ox + s.point_x, s.point_y}, {ox + s.right, s.base}}, shade);
        line(img, ox + s.left, s.base, ox + s.point_x, s.point_y, edge);
    });
}

// The cave roof's lower edge, written as points along the strip (the last
// joins the first across the seam): where it hangs, how low.
const Pt kIceRoof[] = {
    {0, 30},   {22, 36},  {48, 32},  {70, 40},  {96, 34},  {130, 38}, {158, 30}, {186, 35}, {210, 44},
    {236, 38}, {262, 31}, {290, 36}, {318, 42}, {344, 34}, {372, 29}, {400, 35}, {428, 40}, {452, 33},
    {480, 37}, {508, 44}, {534, 36}, {560, 30}, {590, 34}, {618, 41}, {646, 36}, {672, 28}, {700, 33},
    {728, 39}, {756, 35}, {782, 42}, {810, 36}, {838, 30}, {866, 35}, {892, 41}, {918, 34}, {944, 29},
};

// An icicle hanging from the roof: its two faces meet at a ridge a third
// of the way from its right side, the wide face towards the light; the big
// ones wear a bright edge along their lit side.
void icicle(Image& img, const Hanging& c, Rgb lit, Rgb shade, Rgb edge)
{
    hang(img, c, outline_at(kIceRoof, c.x) - 3, [&](int, int dx, int half) {
        if (c.half >= 4 && half >= 1 && dx == -half)
            return edge;
        return dx <= half / 3 ? lit : shade;
    });
}

// The snow floor's top edge, written as points along the strip (the last
// joins the first across the seam): drifts that rise gently on the side
// the light comes from and fall steeply into their lee, and a few flat
// ledges that end in a short drop.
const Pt kIceFloor[] = {
    {0, 204},   {24, 199},  {40, 196},  {50, 197},  {58, 205},  {74, 208},  {104, 201}, {126, 195},
    {138, 194}, {146, 202}, {160, 207}, {192, 203}, {236, 201}, {238, 207}, {262, 208}, {288, 202},
    {312, 197}, {326, 197}, {336, 205}, {356, 208}, {382, 203}, {402, 199}, {410, 200}, {418, 206},
    {444, 208}, {474, 199}, {496, 192}, {510, 192}, {522, 203}, {540, 208}, {566, 203}, {604, 201},
    {606, 207}, {628, 209}, {654, 202}, {674, 196}, {686, 197}, {696, 205}, {716, 208}, {742, 201},
    {762, 195}, {774, 195}, {786, 204}, {806, 208}, {834, 204}, {866, 202}, {868, 207}, {890, 209},
    {918, 205}, {940, 201}, {950, 201},
};

// The snow in three flat tones, lit from the upper left: a crest of light
// along every edge that faces the light (thicker where it climbs), the
// body, and the lee of each drift in shadow, a wedge under its falling
// side down to the hollow where it ends.
void snow_floor(Image& img, Rgb crest, Rgb body, Rgb lee)
{
    constexpr int n = static_cast<int>(std::size(kIceFloor));
    auto point = [](int i) {
        Pt p = kIceFloor[i % n];
        p.x += i / n * W;
        return p;
    };
    for (int i = 0; i < n; ++i) {
        const Pt a = point(i), b = point(i + 1);
        const int dx = b.x - a.x, dy = b.y - a.y;
        // The hollow a falling edge runs down to: the end of the fall.
        int hollow = b.y;
        for (int k = i + 1; point(k + 1).y > point(k).y; ++k)
            hollow = point(k + 1).y;
        for (int x = a.x; x < b.x; ++x) {
            const int top = outline_at(kIceFloor, x);
            // A steep fall is in shadow; a gentle one still catches a line
            // of the grazing light.
            const bool shadowed = 4 * dy >= dx;
            const int lit = shadowed ? 0 : dy > 0 ? 1 : -3 * dy >= dx ? 3 : 2;
            for (int y = top; y < H; ++y)
                img.at(x % W, y) = y < top + lit ? crest : shadowed && y < hollow ? lee : body;
        }
    }
}

// A crystal standing in the snow at x: `half` pixels each side of its
// middle, `height` from the snow to its point, leaning `lean` pixels. Its
// two faces meet at a ridge a third of the way from its right side, the
// wide face towards the light with a bright edge along its shoulder, the
// other in shadow, like the great shards behind.
struct Crystal {
    int x, half, height, lean;
};

void crystal(Image& img, const Crystal& c, Rgb edge, Rgb lit, Rgb shade)
{
    const int base = outline_at(kIceFloor, c.x) + 2;
    const int tip = base - c.height, shoulder = tip + c.half + 1;
    const int left = c.x - c.half, right = c.x + c.half, ridge = c.x + c.half / 3;
    wrapped(0, [&](int ox) {
        fill_polygon(img, {{ox + left, base}, {ox + left, shoulder}, {ox + c.x + c.lean, tip}, {ox + ridge + 1, base}},
                     lit);
        fill_polygon(img,
                     {{ox + ridge + 1, base}, {ox + c.x + c.lean + 1, tip}, {ox + right + 1, shoulder}, {ox + right + 1, base}},
                     shade);
        line(img, ox + left, shoulder, ox + c.x + c.lean, tip, edge);
    });
}

} // namespace

Image ice_background()
{
    Image img(W, H);
    const Ramp ice = {hex(0x04060e), hex(0x080e20), hex(0x0e1a36), hex(0x16284c), hex(0x203a66), hex(0x2e5282),
                      hex(0x44709e), hex(0x6494bc), hex(0x94bcd8), hex(0xcce4f2)};
    // The cave's air in three flat bands, lightest in the middle, where the
    // light of the ice deep inside the moon comes through.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double wave = std::sin(x * 2 * 3.14159265 / W * 3);
            const double v = y < 70 + 10 * wave || y > 190 - 8 * wave ? 0.1 : 0.24;
            img.at(x, y) = ramp_at(ice, v, x, y);
        }
    // The far wall's great shards, placed by hand: tall ones standing from
    // the floor in two groups, short ones hanging from the roof between
    // them. Lit from the upper left, each shows a pale face and a dark one.
    const Shard shards[] = {
        {-10, 50, 100, 236, 40, 92},    {70, 118, 150, 236, 110, 140},  {150, 186, 226, 24, 180, 110},
        {230, 280, 340, 236, 268, 112}, {300, 352, 400, 236, 340, 76},  {380, 420, 452, 236, 414, 148},
        {430, 466, 500, 24, 458, 122},  {490, 552, 600, 236, 540, 66},  {580, 614, 646, 236, 608, 136},
        {640, 676, 712, 24, 670, 100},  {700, 756, 810, 236, 744, 96},  {790, 826, 858, 236, 820, 146},
        {850, 884, 920, 24, 878, 116},  {890, 940, 990, 236, 928, 84},
    };
    for (const Shard& s : shards)
        shard(img, s, ice[5], ice[3], ice[6]);
    // Far columns of ice joining floor and ceiling, hazy with cold: where
    // each stands, and how wide it is at the roof and the floor.
    const std::pair<int, int> columns[] = {{8, 17}, {179, 20}, {290, 22}, {432, 26}, {608, 23}, {719, 16}, {865, 28}};
    for (const auto& [x, w] : columns) {
        wrapped(x, [&](int ox) {
            for (int y = 30; y < H; ++y) {
                const double pinch = 1 - 0.6 * std::sin(3.14159265 * (y - 30) / 210.0);
                const int half = static_cast<int>(w * pinch / 2);
                for (int k = -half; k <= half; ++k) {
                    double v = 0.38 + 0.22 * (-k / static_cast<double>(half + 1)) + 0.08 * smoothstep(60, 140, y);
                    if (k == -half + 1)
                        v += 0.2;
                    img.set(ox + k, y, ramp_at(ice, v, ox + k, y));
                }
            }
        });
    }
    // The cave roof, a written outline: rock in the deep violet of the
    // outlines, darker than the air so that it reads as a mass, with a lip
    // of ice along its edge in the colours of the shards' faces. From it
    // hang a few great icicles and many small ones between, each with a lit
    // face and a dark one like the shards behind. The roof takes no colour
    // the cave does not already hold, so the world's palette keeps the far
    // wall's two faces apart from the air.
    for (int x = 0; x < W; ++x) {
        const int edge = outline_at(kIceRoof, x);
        for (int y = 0; y < edge; ++y)
            img.at(x, y) = y == edge - 1 ? ice[5] : y >= edge - 3 ? ice[3] : hex(0x0e0814);
    }
    const Hanging great[] = {
        {72, 7, 44}, {212, 6, 36}, {320, 8, 52}, {510, 7, 40}, {620, 5, 32}, {784, 8, 48}, {894, 6, 38},
    };
    const Hanging small[] = {
        {8, 2, 12},   {18, 1, 7},   {30, 3, 18},  {44, 2, 10},  {58, 1, 6},   {90, 2, 14},  {104, 3, 20},
        {118, 1, 8},  {140, 2, 11}, {166, 2, 16}, {178, 1, 7},  {196, 3, 22}, {228, 2, 12}, {246, 1, 6},
        {258, 3, 17}, {274, 2, 9},  {298, 2, 14}, {338, 3, 20}, {352, 1, 8},  {364, 2, 12}, {388, 2, 15},
        {410, 3, 19}, {422, 1, 7},  {440, 2, 13}, {466, 2, 10}, {486, 3, 18}, {528, 2, 14}, {542, 1, 6},
        {556, 3, 21}, {576, 2, 11}, {598, 2, 15}, {636, 3, 18}, {652, 1, 8},  {666, 2, 12}, {688, 2, 10},
        {712, 3, 20}, {724, 1, 7},  {744, 2, 14}, {766, 2, 11}, {800, 3, 19}, {818, 1, 8},  {830, 2, 13},
        {852, 2, 16}, {872, 3, 20}, {912, 2, 12}, {926, 1, 7},  {938, 3, 17}, {954, 2, 10},
    };
    for (const Hanging& c : small)
        icicle(img, c, ice[5], ice[3], ice[6]);
    for (const Hanging& c : great)
        icicle(img, c, ice[6], ice[3], ice[7]);
    // The snow floor, and crystals standing in it in clumps, placed by
    // hand: a large one with smaller ones leaning round it.
    snow_floor(img, ice[8], ice[7], ice[6]);
    const Crystal crystals[] = {
        {36, 4, 22, 0},  {45, 2, 12, 1},   {29, 2, 8, -1},  {138, 3, 15, 0}, {146, 1, 8, 1},
        {226, 4, 24, 0}, {217, 2, 12, -1}, {235, 2, 8, 1},  {322, 3, 13, 0}, {396, 3, 18, 0},
        {404, 2, 10, 1}, {503, 5, 28, 0},  {514, 3, 15, 1}, {494, 2, 9, -1}, {592, 3, 16, 0},
        {682, 4, 20, 0}, {674, 2, 9, -1},  {768, 3, 14, 0}, {777, 2, 8, 1},  {856, 4, 22, 0},
        {865, 2, 12, 1}, {945, 3, 13, 0},
    };
    // Their bright edges take the white of the snow motes, so the world's
    // few paints are not split for them.
    for (const Crystal& c : crystals)
        crystal(img, c, hex(0xe8f4fc), ice[8], ice[6]);
    // Drifting snow motes.
    Rng rng(5);
    for (int i = 0; i < 220; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(72, 205);
        img.set(x, y, rng.chance(30) ? hex(0xe8f4fc) : hex(0x8ab0d0));
    }
    return finish(img);
}

// ------------------------------------------------------------ 6: magma core

namespace {

// The cavern roof's lower edge, written as points along the strip (the
// last joins the first across the seam).
const Pt kMagmaRoof[] = {
    {0, 28},   {26, 24},  {54, 30},  {80, 36},  {104, 31}, {132, 26}, {160, 33}, {188, 40}, {214, 34},
    {240, 27}, {270, 30}, {298, 38}, {326, 32}, {352, 25}, {380, 29}, {410, 35}, {436, 42}, {462, 34},
    {490, 28}, {520, 31}, {548, 37}, {576, 30}, {604, 24}, {632, 29}, {660, 36}, {688, 41}, {714, 33},
    {742, 27}, {770, 31}, {800, 38}, {828, 33}, {856, 26}, {884, 30}, {912, 35}, {938, 30},
};

// A plate of the lava sea's crust: one of the outlines below, stretched
// to w by h pixels with its top left corner at (x, y).
struct Plate {
    int x, y, shape, w, h;
};

// The plates' outlines, twenty units wide and eight high: slabs with
// broken edges, no two alike.
const std::vector<Pt> kPlateShapes[] = {
    {{0, 3}, {2, 1}, {7, 0}, {14, 1}, {19, 0}, {20, 4}, {18, 7}, {11, 8}, {4, 8}, {1, 6}},
    {{0, 1}, {6, 0}, {12, 1}, {17, 0}, {20, 3}, {19, 6}, {15, 8}, {6, 7}, {1, 8}},
    {{1, 0}, {9, 1}, {15, 0}, {20, 2}, {20, 6}, {16, 8}, {8, 8}, {3, 7}, {0, 4}},
    {{0, 2}, {4, 0}, {10, 0}, {13, 2}, {19, 1}, {20, 5}, {17, 8}, {9, 7}, {2, 8}, {0, 6}},
    {{2, 0}, {18, 0}, {20, 3}, {18, 6}, {19, 8}, {5, 8}, {0, 6}, {1, 3}},
    {{0, 0}, {8, 1}, {14, 0}, {20, 1}, {19, 5}, {20, 8}, {12, 7}, {3, 8}, {0, 5}},
};

// Three rows of plates, small and far near the shore, larger and nearer
// towards the bottom edge, most a narrow seam apart, a few round a pool
// of open lava; some reach down into the next row and join its plates,
// so that no crack runs the length of the sea.
const Plate kCrust[] = {
    {6, 215, 2, 45, 4}, {52, 215, 5, 27, 8}, {80, 215, 3, 37, 4}, {118, 214, 1, 50, 5},
    {181, 214, 3, 48, 8}, {232, 215, 2, 29, 5}, {263, 214, 5, 49, 5}, {313, 214, 5, 30, 8},
    {350, 214, 5, 42, 5}, {393, 215, 2, 34, 5}, {430, 214, 4, 45, 7}, {476, 215, 5, 30, 4},
    {517, 214, 1, 39, 4}, {558, 214, 1, 53, 7}, {614, 215, 4, 27, 5}, {644, 215, 2, 38, 4},
    {695, 214, 1, 48, 8}, {745, 215, 0, 46, 5}, {794, 215, 3, 34, 5}, {829, 215, 3, 52, 8},
    {889, 214, 1, 49, 5}, {940, 214, 0, 23, 4},

    {4, 221, 1, 48, 7}, {54, 221, 4, 73, 7}, {129, 221, 2, 67, 11}, {198, 220, 5, 71, 7},
    {283, 221, 2, 72, 7}, {357, 221, 5, 51, 11}, {411, 221, 3, 61, 6}, {475, 220, 4, 59, 7},
    {549, 220, 4, 44, 10}, {594, 221, 4, 64, 6}, {660, 221, 4, 53, 6}, {714, 221, 0, 68, 11},
    {797, 221, 2, 55, 6}, {853, 221, 1, 56, 6}, {912, 220, 0, 47, 11},

    {4, 229, 5, 66, 11}, {71, 228, 5, 92, 10}, {166, 229, 3, 73, 11}, {241, 229, 5, 96, 12},
    {348, 229, 2, 65, 11}, {415, 229, 2, 63, 11}, {479, 229, 2, 91, 10}, {572, 228, 4, 66, 12},
    {648, 228, 2, 63, 11}, {714, 228, 5, 63, 11}, {778, 228, 5, 82, 12}, {861, 228, 3, 68, 12},
    {942, 228, 0, 21, 11},
};

// The edges of the four bands of heat in the air, from the highest: they
// roll along the strip like rising heat.
double heat_edge(int e, int x)
{
    const double turn = x * 2 * 3.14159265 / W;
    switch (e) {
    case 0:
        return 70 + 8 * std::sin(turn * 3);
    case 1:
        return 118 + 10 * std::sin(turn * 2 + 1);
    case 2:
        return 160 + 7 * std::sin(turn * 4 + 2);
    default:
        return 192 + 5 * std::sin(turn * 5 + 3);
    }
}

// A spire of basalt standing in the lava sea: one of the outlines below,
// twenty units across its foot and twenty-four from its point down to the
// bottom edge, stretched to `w` pixels across with its point at row `top`.
struct Spire {
    int x, top, shape, w;
};

// The spires' outlines, from the foot on the left up to the point and down
// the right side: needles, a broken one with two points, stubs, and two
// with a shelf whose underside the lava lights.
const std::vector<Pt> kSpireShapes[] = {
    {{-10, 24}, {-9, 20}, {-8, 15}, {-7, 11}, {-5, 7}, {-4, 4}, {-2, 1}, {0, 0}, {1, 2}, {3, 4}, {4, 7}, {5, 10},
     {7, 14}, {8, 19}, {10, 24}},
    {{-10, 24}, {-9, 19}, {-8, 13}, {-6, 8}, {-5, 3}, {-3, 0}, {-2, 3}, {0, 5}, {1, 4}, {3, 1}, {4, 4}, {5, 8},
     {7, 13}, {8, 18}, {10, 24}},
    {{-10, 24}, {-9, 19}, {-8, 14}, {-7, 9}, {-4, 4}, {-2, 0}, {0, 2}, {2, 6}, {3, 9}, {7, 10}, {7, 12}, {5, 13},
     {6, 17}, {8, 20}, {10, 24}},
    {{-10, 24}, {-9, 16}, {-8, 9}, {-6, 5}, {-4, 4}, {-2, 2}, {1, 3}, {3, 1}, {5, 3}, {6, 8}, {8, 14}, {9, 19},
     {10, 24}},
    {{-10, 24}, {-8, 20}, {-7, 16}, {-6, 14}, {-9, 13}, {-9, 11}, {-5, 10}, {-4, 6}, {-2, 2}, {0, 0}, {2, 2},
     {3, 6}, {5, 11}, {7, 17}, {10, 24}},
};

// A spire lit from below by the sea, in the bands of the air's heat:
// black rock with a warm rim down both flanks that brightens in steps as
// it nears the lava, and the undersides of its shelves the brightest,
// facing the sea. A far spire stands in more of the glowing air: its
// foot is a step lighter, its rim a step dimmer.
void spire(Image& img, const Spire& s, const Ramp& basalt, bool far)
{
    Image mask(W, H, kKey);
    std::vector<Pt> pts;
    for (const Pt& u : kSpireShapes[s.shape])
        pts.push_back({s.x + u.x * s.w / 20, s.top + u.y * (H - s.top) / 24});
    wrapped(0, [&](int ox) {
        std::vector<Pt> moved = pts;
        for (Pt& m : moved)
            m.x += ox;
        fill_polygon(mask, moved, Rgb{});
    });
    auto rock = [&](int x, int y) { return y >= H || (y >= 0 && mask.get(((x % W) + W) % W, y) != kKey); };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!rock(x, y))
                continue;
            // The point, the waist and the foot: body and rim tones.
            const int band = y > heat_edge(2, x) ? 2 : y > heat_edge(1, x) ? 1 : 0;
            const std::size_t body[] = {0, 1, far ? 3u : 2u}, rim[] = {2, far ? 3u : 4u, far ? 4u : 5u};
            const int reach = band == 0 ? 1 : 2;
            std::size_t tone = body[band];
            if (!rock(x - reach, y) || !rock(x + reach, y))
                tone = rim[band];
            if (!rock(x, y + 1))
                tone = 5;
            img.at(x, y) = basalt[tone];
        }
}

// A lavafall welling from a cleft in a spire's face at (x, top) and pouring
// into the sea: `w` columns of lava, darker at its two edges, a bright
// core two columns wide from column `core`, and streaks running down it,
// each a column, the row it starts at below the cleft, and its length.
struct Streak {
    int col, from, length;
};

struct Lavafall {
    int x, top, w, core;
    std::vector<Streak> bright, dark;
};

// How high the lava sea reaches at column x: it swells and sinks gently.
int sea_top(int x) { return 210 + static_cast<int>(4 * std::sin(x * 2 * 3.14159265 / 120.0)); }

void lavafall(Image& img, const Lavafall& f, const Ramp& heat, const Ramp& basalt)
{
    wrapped(f.x, [&](int ox) {
        // The fall lights what is beside it: each band of heat in the air
        // there is one step lighter, and the rock it runs down glows warm
        // along both its sides.
        for (int k = -3; k < f.w + 3; ++k)
            for (int y = f.top; y < sea_top(((ox + k) % W + W) % W); ++y) {
                if (!img.inside(ox + k, y))
                    continue;
                Rgb& c = img.at(ox + k, y);
                const int side = k < 0 ? -k : k - f.w + 1;
                const std::size_t warm = side == 1 ? 4 : 3;
                for (std::size_t i = 0; i < warm; ++i)
                    if (c == basalt[i] && side >= 1 && side <= 2) {
                        c = basalt[warm];
                        break;
                    }
                for (std::size_t i = 0; i + 1 < 7; ++i)
                    if (c == heat[i]) {
                        c = heat[i + 1];
                        break;
                    }
            }
        for (int k = 0; k < f.w; ++k) {
            const Rgb c = k == 0 || k == f.w - 1 ? heat[7] : k == f.core || k == f.core + 1 ? heat[9] : heat[8];
            vline(img, ox + k, f.top, sea_top(((ox + k) % W + W) % W) - 1, c);
        }
        for (const Streak& s : f.bright)
            vline(img, ox + s.col, f.top + s.from, f.top + s.from + s.length - 1, heat[10]);
        for (const Streak& s : f.dark)
            vline(img, ox + s.col, f.top + s.from, f.top + s.from + s.length - 1, heat[7]);
        // The cleft: a lip of rock over the lava, lit from beneath.
        hline(img, ox - 1, ox + f.w, f.top - 2, basalt[1]);
        hline(img, ox - 2, ox + f.w + 1, f.top - 1, basalt[5]);
        // The splash where it meets the sea: a crown, and a few drops
        // thrown up beside it.
        const int sea = sea_top(((ox + f.w / 2) % W + W) % W);
        hline(img, ox - 3, ox + f.w + 2, sea - 1, heat[10]);
        for (const int k : {-2, -1, f.w, f.w + 1})
            img.set(ox + k, sea - 2, heat[9]);
        const Pt drops[] = {{-4, -5}, {-2, -8}, {f.w + 1, -6}, {f.w + 3, -4}};
        for (const Pt& d : drops)
            img.set(ox + d.x, sea + d.y, heat[9]);
    });
}

} // namespace

Image magma_background()
{
    Image img(W, H);
    const Ramp heat = {hex(0x060102), hex(0x120304), hex(0x220606), hex(0x380a08), hex(0x52100a), hex(0x70180c),
                       hex(0x96260e), hex(0xc03e10), hex(0xe86814), hex(0xffa424), hex(0xffe070)};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The lava below lights the air: four flat bands, each lighter
            // towards the sea.
            double v = 0.1;
            for (int e = 0; e < 4; ++e)
                if (y > heat_edge(e, x))
                    v += 0.09;
            img.at(x, y) = ramp_at(heat, v, x, y);
        }
    // Spires of basalt, placed by hand: slender far ones in the glowing
    // air, and broad near ones, four of them with a lavafall welling from
    // a cleft in their face.
    const Ramp basalt = {hex(0x050102), hex(0x0e0404), hex(0x1a0807), hex(0x2c0e0a), hex(0x4a1a0e), hex(0x7a3010)};
    const Spire far[] = {
        {40, 84, 0, 28},  {212, 96, 3, 32}, {300, 74, 0, 24}, {424, 100, 0, 22},
        {536, 80, 4, 30}, {704, 92, 4, 26}, {794, 78, 0, 24}, {920, 98, 3, 30},
    };
    const Spire near[] = {
        {146, 88, 2, 56}, {262, 118, 3, 42}, {384, 76, 0, 50},
        {628, 94, 4, 56}, {742, 124, 1, 42}, {868, 82, 2, 52},
    };
    for (const Spire& s : far)
        spire(img, s, basalt, true);
    for (const Spire& s : near)
        spire(img, s, basalt, false);
    const Lavafall falls[] = {
        {143, 132, 6, 2, {{2, 6, 14}, {3, 34, 20}, {1, 58, 9}}, {{4, 18, 10}, {1, 40, 12}}},
        {382, 124, 5, 1, {{1, 4, 18}, {2, 40, 16}, {3, 66, 8}}, {{3, 24, 12}, {1, 56, 10}}},
        {625, 138, 7, 3, {{3, 8, 12}, {4, 30, 18}, {2, 54, 10}}, {{5, 14, 14}, {2, 36, 8}, {1, 20, 6}}},
        {866, 128, 5, 2, {{2, 2, 16}, {3, 30, 14}, {1, 52, 12}}, {{1, 14, 10}, {3, 48, 9}}},
    };
    for (const Lavafall& f : falls)
        lavafall(img, f, heat, basalt);
    // The roof of the cavern, a written outline of basalt, dark up high
    // and lit from the lava below: a warm rim along its underside. A few
    // stalactites hang from it, each with the same warm rim down both of
    // its sides, brightest at the point that faces the sea.
    for (int x = 0; x < W; ++x) {
        const int edge = outline_at(kMagmaRoof, x);
        for (int y = 0; y < edge; ++y)
            img.at(x, y) = basalt[y == edge - 1 ? 5 : y == edge - 2 ? 4 : y >= edge - 8 ? 3 : 1];
    }
    const Hanging stalactites[] = {
        {80, 6, 26},  {132, 3, 10}, {188, 8, 38}, {250, 3, 9},  {300, 5, 18}, {370, 2, 8},
        {436, 9, 44}, {500, 3, 12}, {548, 6, 24}, {620, 2, 8},  {688, 8, 36}, {740, 3, 11},
        {800, 6, 28}, {860, 2, 9},  {912, 5, 20},
    };
    for (const Hanging& s : stalactites)
        hang(img, s, outline_at(kMagmaRoof, s.x) - 3, [&](int k, int dx, int half) {
            return basalt[k >= s.length - 2 ? 5 : dx == -half || dx == half ? 4 : 3];
        });
    // The lava sea: plates of dark crust placed by hand, floating on the
    // molten rock, which glows brightest in the cracks between them and
    // along the shore. Each plate is rimmed by the glow, warmest on its
    // upper left edges.
    Image crust(W, H, kKey);
    for (const Plate& p : kCrust) {
        std::vector<Pt> pts;
        for (const Pt& u : kPlateShapes[p.shape])
            pts.push_back({p.x + u.x * p.w / 20, p.y + u.y * p.h / 8});
        wrapped(0, [&](int ox) {
            std::vector<Pt> moved = pts;
            for (Pt& m : moved)
                m.x += ox;
            fill_polygon(crust, moved, heat[2]);
        });
    }
    auto plate = [&](int x, int y) { return y < H && crust.get(((x % W) + W) % W, std::clamp(y, 0, H - 1)) != kKey; };
    for (int x = 0; x < W; ++x) {
        const int top = sea_top(x);
        for (int y = top; y < H; ++y) {
            Rgb c = heat[8];
            if (y <= top + 1)
                c = heat[10];
            else if (plate(x, y)) {
                c = heat[2];
                if (!plate(x - 1, y) || !plate(x, y - 1))
                    c = heat[5];
                else if (!plate(x + 1, y) || !plate(x, y + 1))
                    c = heat[4];
            } else {
                int near = 3;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (plate(x + dx, y + dy))
                            near = std::min(near, std::max(std::abs(dx), std::abs(dy)));
                // A crack between two plates glows white-hot, the lava by a
                // plate's edge yellow, an open pool orange.
                const bool crack = (plate(x - 1, y) && plate(x + 2, y)) || (plate(x - 2, y) && plate(x + 1, y)) ||
                                   (plate(x, y - 1) && plate(x, y + 2)) || (plate(x, y - 2) && plate(x, y + 1));
                c = crack ? heat[10] : near <= 1 ? heat[9] : heat[8];
            }
            img.at(x, y) = c;
        }
    }
    // Embers rising from the sea.
    Rng rng(6);
    for (int i = 0; i < 120; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(72, 208);
        const Rgb c = rng.chance(30) ? hex(0xffe070) : hex(0xff8a20);
        img.set(x, y, c);
        if (rng.chance(30))
            img.set(x, y + 1, hex(0x96260e));
    }
    return finish(img);
}

// ---------------------------------------------------------- 7: iron citadel

namespace {

// The citadel's inks. Its iron leans to rust, away from the blocks' grey
// steel, and stays dark; the furnaces' light warms the plates around them.
const Rgb kSoot = hex(0x060408);    // outlines, seams, the deepest gaps
const Rgb kShadow = hex(0x120a0c);  // edges turned from the light
const Rgb kPlate = hex(0x1e1214);   // the far wall's plates
const Rgb kIron = hex(0x30201a);    // the machinery's body, the plates' lit rim
const Rgb kLit = hex(0x503424);     // edges towards the light
const Rgb kGlint = hex(0x784a2c);   // the few places the light strikes
const Rgb kWarm = hex(0x3a1a10);    // plates in a furnace's light
const Rgb kEmber = hex(0x6a2a12);   // their rims, and the dark of the fire
const Rgb kFlame = hex(0xb8501a);   // the fire
const Rgb kBlaze = hex(0xf0a040);   // the fire's bed

// The furnaces on the floor: where each stands, the half width of its
// housing, the half width of its arched mouth, the top of its housing and
// the half width of its flue. A great one and a lesser one.
struct Furnace {
    int x, half, mouth, top, flue;
};
const Furnace kFurnaces[] = {{450, 40, 22, 132, 14}, {900, 32, 15, 148, 11}};
constexpr int kMouthY = 190;

// How near a furnace's light a pixel of the wall is: 0 in the dark, 1 in
// the outer ring of its glow, 2 in the inner one. The rings are flat, with
// clean elliptic edges, centred on each furnace's mouth and as wide as the
// mouth is.
int glow_at(int x, int y)
{
    int level = 0;
    for (const Furnace& f : kFurnaces) {
        const double dx = strip_dx(x, f.x) / f.mouth, dy = (y - kMouthY) / static_cast<double>(f.mouth);
        const double inner = (dx / 2.7) * (dx / 2.7) + (dy / 1.8) * (dy / 1.8);
        const double outer = (dx / 4.45) * (dx / 4.45) + (dy / 3.0) * (dy / 3.0);
        level = std::max(level, inner < 1 ? 2 : outer < 1 ? 1 : 0);
    }
    return level;
}

// The far wall: courses of great plates, each course's seams written out
// (x where a plate begins; the last plate runs round the strip's end to the
// first seam). Every plate has a dark seam above and to its left, a lit rim
// inside it there, a shadowed lower and right edge, and a row of rivets
// under its top edge.
struct Course {
    int top, bottom;
    std::vector<int> seams;
};

void plate_wall(Image& img)
{
    const Course courses[] = {
        {44, 84, {0, 88, 200, 264, 376, 480, 560, 672, 760, 864}},
        {84, 118, {40, 136, 232, 312, 424, 528, 616, 720, 808, 912}},
        {118, 160, {0, 72, 176, 288, 352, 456, 584, 640, 744, 848}},
        {160, 206, {56, 152, 240, 344, 432, 520, 600, 704, 792, 888}},
    };
    // Seam, shadow, body, rim, by the furnace light.
    const Rgb inks[3][4] = {{kSoot, kShadow, kPlate, kIron}, {kShadow, kPlate, kWarm, kEmber},
                            {kPlate, kWarm, kEmber, kFlame}};
    for (const Course& c : courses) {
        const std::size_t n = c.seams.size();
        for (std::size_t i = 0; i < n; ++i) {
            const int x0 = c.seams[i];
            const int x1 = i + 1 < n ? c.seams[i + 1] : c.seams[0] + W;
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = x0; x < x1; ++x) {
                    const int px = x - x0, py = y - c.top;
                    int ink = 2;
                    if (px == 0 || py == 0)
                        ink = 0;
                    else if (px == 1 || py == 1)
                        ink = 3;
                    else if (px == x1 - x0 - 1 || py == c.bottom - c.top - 1)
                        ink = 1;
                    // Rivets: two pixels of light over two of shadow.
                    const int rx = (px - 5) % 10;
                    const bool rivet = px >= 5 && px < x1 - x0 - 5 && rx < 2 && (py == 4 || py == 5);
                    const int wx = x % W;
                    const Rgb* lit = inks[glow_at(wx, y)];
                    img.at(wx, y) = rivet ? (py == 4 ? lit[3] : lit[1]) : lit[ink];
                }
        }
    }
}

// The ink a pixel of the citadel takes in a form's shadow: the next darker.
Rgb in_shadow(Rgb c)
{
    const std::pair<Rgb, Rgb> steps[] = {{kShadow, kSoot}, {kPlate, kShadow}, {kLit, kShadow}, {kIron, kPlate},
                                         {kWarm, kPlate},  {kEmber, kWarm},   {kFlame, kEmber}};
    for (const auto& [from, to] : steps)
        if (c == from)
            return to;
    return c;
}

// A form of the machinery, given as a test of its pixels relative to (ox,
// oy) over the box [x0, x1) x [y0, y1): a dark outline where it meets the
// wall, a lit rim where its edge faces the upper left (a glint where
// `glint` says), a shadowed rim where it faces the lower right, and its
// body, darker on the side `dark` says is turned from the light.
struct Form {
    int x0, y0, x1, y1;
    std::function<bool(int, int)> solid;
    std::function<bool(int, int)> dark = [](int, int) { return false; };
    std::function<bool(int, int)> glint = [](int, int) { return false; };
    // Thin parts (a lattice's struts) are laid in the body's ink alone: lit
    // and shadowed rims on a line two pixels wide only make it ragged.
    std::function<bool(int, int)> thin = [](int, int) { return false; };
    // A form that runs the strip's whole width, its test repeating every
    // strip: it is laid once, not wrapped, so its ends meet at the seam.
    bool across = false;
};

void iron_form(Image& img, int ox, int oy, const Form& f)
{
    const int w = f.x1 - f.x0 + 4, h = f.y1 - f.y0 + 4;
    std::vector<char> mask(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= 2 && y >= 2 && x < w - 2 && y < h - 2)
                mask[static_cast<std::size_t>(y * w + x)] = f.solid(f.x0 + x - 2, f.y0 + y - 2);
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<std::size_t>(y * w + x)];
    };
    auto put = [&](int fx, int fy, Rgb c) {
        if (!f.across)
            wrapped(ox + fx, [&](int sx) { img.set(sx, oy + fy, c); });
        else if (fx >= 0 && fx < W)
            img.set(ox + fx, oy + fy, c);
    };
    // The form's shadow falls on what lies behind it, two pixels down and
    // to the right: each ink there takes the next darker one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (in(x, y) || !in(x - 2, y - 2))
                continue;
            const int fx = f.x0 + x - 2, fy = f.y0 + y - 2;
            const int sx = ((ox + fx) % W + W) % W;
            if (!img.inside(sx, oy + fy))
                continue;
            put(fx, fy, in_shadow(img.get(sx, oy + fy)));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int fx = f.x0 + x - 2, fy = f.y0 + y - 2;
            Rgb c;
            if (!in(x, y)) {
                if (!in(x - 1, y) && !in(x + 1, y) && !in(x, y - 1) && !in(x, y + 1))
                    continue;
                c = kSoot;
            } else if (f.thin(fx, fy)) {
                c = kIron;
            } else if (!in(x - 1, y) || !in(x, y - 1)) {
                c = f.glint(fx, fy) ? kGlint : kLit;
            } else if (!in(x + 1, y) || !in(x, y + 1)) {
                c = kShadow;
            } else {
                c = f.dark(fx, fy) ? kPlate : kIron;
            }
            put(fx, fy, c);
        }
}

// A gear wheel: a rim with its teeth, a hub on its axle and spokes between
// the lightening holes, through which the wall shows (a wheel without
// spokes has a solid web). `turn` sets where the
// teeth and the spokes stand, in parts of a turn.
struct Gear {
    int x, y, root, teeth, spokes;
    double turn;
};

void gear(Image& img, const Gear& g)
{
    constexpr double kTurn = 2 * 3.14159265358979;
    const int tooth = std::max(4, g.root / 7), rim = std::max(4, g.root / 6);
    const int hub = g.root * 3 / 10, spoke = std::max(2, g.root / 11);
    const int tip = g.root + tooth;
    Form f{-tip, -tip, tip + 1, tip + 1, [=](int x, int y) {
               const double d = std::hypot(x, y);
               if (d > tip)
                   return false;
               const double a = std::atan2(y, x) / kTurn;
               if (d > g.root) {
                   // Each tooth narrows towards its tip.
                   const double t = a * g.teeth + g.turn * g.teeth;
                   const double off = std::fabs(t - std::floor(t) - 0.5);
                   return off < 0.27 - 0.1 * (d - g.root) / tooth;
               }
               if (d > g.root - rim)
                   return true;
               if (d < hub || g.spokes == 0) // a small wheel's web is solid
                   return d >= 2.5;
               for (int k = 0; k < g.spokes; ++k) {
                   const double s = (k / static_cast<double>(g.spokes) + g.turn) * kTurn;
                   if (x * std::cos(s) + y * std::sin(s) > 0 &&
                       std::fabs(x * std::sin(s) - y * std::cos(s)) < spoke)
                       return true;
               }
               return false;
           }};
    f.dark = [=](int x, int y) { return x + y > g.root / 3; };
    f.glint = [=](int x, int y) { return x + y < -g.root * 1.15; };
    iron_form(img, g.x, g.y, f);
}

// An upright lattice girder, 16 wide, from the roof to the floor: two chords
// and a zigzag of struts, with a gusset plate at each end.
void pylon(Image& img, int x)
{
    Form f{0, 44, 16, 206, [](int dx, int y) {
               if (dx < 0 || dx > 15)
                   return false;
               if (dx < 3 || dx > 12 || y < 52 || y >= 198)
                   return true;
               const int t = (y - 52) % 20;
               const int strut = 3 + (t < 10 ? t : 20 - t) * 9 / 10;
               return std::abs(dx - strut) <= 1;
           }};
    f.dark = [](int dx, int) { return dx > 8; };
    f.thin = [](int dx, int y) { return dx >= 3 && dx <= 12 && y >= 52 && y < 198; };
    iron_form(img, x, 0, f);
}

// The roof: plating over the HUD and a great truss under it, a top and a
// bottom chord with struts between them, from which the chains hang.
void roof_truss(Image& img)
{
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < W; ++x)
            img.at(x, y) = x % 80 == 0 || y % 12 == 0 ? kSoot : kShadow;
    Form f{-8, 24, W + 8, 44, [](int x, int y) {
               if (y < 24 || y > 43)
                   return false;
               if (y < 28 || y > 39)
                   return true;
               const int t = ((x % 32) + 32) % 32; // periodic, so the truss runs round the seam
               const int strut = t < 16 ? t : 32 - t;
               return std::abs((y - 28) * 16 / 12 - strut) <= 1;
           }};
    f.dark = [](int, int y) { return y > 40; };
    f.thin = [](int, int y) { return y >= 28 && y <= 39; };
    f.across = true;
    iron_form(img, 0, 0, f);
}

// A chain hanging from the truss: round links and links seen edge on, by
// turns, down to a hook.
void chain(Image& img, int x, int length)
{
    static const char* const link[] = {".l.", "l.s", "l.s", ".s.", ".l.", ".l."};
    static const char* const hook[] = {".ls..", ".l.s.", ".l..s", "..l.s", "...ls", "..sl."};
    auto ink = [](char ch) { return ch == 'l' ? kGlint : kShadow; };
    wrapped(x, [&](int ox) {
        int y = 44;
        for (; y < 44 + length; ++y) {
            const char* row = link[(y - 44) % 6];
            for (int k = 0; k < 3; ++k)
                if (row[k] != '.')
                    img.set(ox - 1 + k, y, ink(row[k]));
        }
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 5; ++k)
                if (hook[r][k] != '.')
                    img.set(ox - 2 + k, y + r, ink(hook[r][k]));
    });
}

// The pipes along the foot of the wall, shaded round from the light above,
// with a flange at every joint.
void pipe_run(Image& img, int y, int r, int joint_from, int joint_every)
{
    auto band = [r](int k) {
        return k == -r || k == r ? kSoot : k == -r + 1 ? kGlint : k < 0 ? kLit : k < r - 1 ? kIron : kShadow;
    };
    for (int x = 0; x < W; ++x) {
        const int j = ((x - joint_from) % joint_every + joint_every) % joint_every;
        const bool flange = j < 4;
        const int rr = flange ? r + 1 : r;
        for (int k = -rr; k <= rr; ++k) {
            Rgb c = band(k * r / rr);
            // Near a furnace the fire lights the pipe's upper side.
            const int g = glow_at(x, y + k);
            if (g && c == kGlint)
                c = g == 2 ? kFlame : kEmber;
            else if (g == 2 && c == kLit)
                c = kEmber;
            if (flange && k != -rr && k != rr)
                c = j == 0 ? kLit : j == 3 ? kShadow : c;
            if (flange && (k == -rr || k == rr))
                c = kSoot;
            img.at(x, y + k) = c;
        }
    }
}

// A pipe that leaves the run, turns up the wall and into the roof, with a
// valve's hand wheel on it.
void riser(Image& img, int x, int from_y, int valve_y)
{
    Form f{-4, 40, 5, from_y + 1, [=](int dx, int y) { return dx >= -3 && dx <= 3 && y >= 44 && y <= from_y; }};
    f.dark = [](int dx, int) { return dx > 0; };
    f.glint = [](int dx, int) { return dx == -3; };
    iron_form(img, x, 0, f);
    Form wheel{-8, -8, 9, 9, [](int dx, int dy) {
                   const double d = std::hypot(dx, dy);
                   return (d > 5 && d <= 7.5) || (d < 2.5) || (std::abs(dx) <= 0 && d < 6) ||
                          (std::abs(dy) <= 0 && d < 6);
               }};
    wheel.dark = [](int dx, int dy) { return dx + dy > 2; };
    wheel.glint = [](int dx, int dy) { return dx + dy < -6; };
    iron_form(img, x, valve_y, wheel);
}

// A furnace: an iron housing on the floor, its hood and flue rising into the
// roof, and an arched mouth in which the fire burns in flat bands: the dark
// of the fire under the arch, the flames, and the blazing bed, whose tongues
// are written out column by column.
void furnace(Image& img, const Furnace& f)
{
    constexpr int kFloor = 206, kArch = kMouthY - 6;
    const int cx = f.x, kHalf = f.half, kMouth = f.mouth, kTop = f.top, kFlue = f.flue;
    auto mouth = [=](int dx, int y) {
        return y < kFloor && std::abs(dx) < kMouth &&
               (y >= kArch || dx * dx + (y - kArch) * (y - kArch) < kMouth * kMouth);
    };
    Form housing{-kHalf - 1, 44, kHalf + 1, kFloor, [&](int dx, int y) {
                     if (y < 44 || y >= kFloor || mouth(dx, y))
                         return false;
                     if (y >= kTop)
                         return std::abs(dx) < kHalf;
                     if (y >= kTop - 20) // the hood narrows to the flue
                         return std::abs(dx) < kFlue + (y - (kTop - 20)) * (kHalf - kFlue) / 20;
                     return std::abs(dx) < kFlue && (y - 44) % 22 != 21;
                 }};
    housing.dark = [](int dx, int) { return dx > 4; };
    housing.glint = [=](int dx, int y) { return y >= kTop && dx < -kHalf + 3; };
    iron_form(img, cx, 0, housing);
    // A heavy frame round the arch, and rivets along the housing's top and
    // down its sides.
    Form frame{-kMouth - 4, kArch - kMouth - 4, kMouth + 4, kFloor, [&](int dx, int y) {
                   if (y >= kFloor || mouth(dx, y))
                       return false;
                   const int reach = kMouth + 3;
                   return y >= kArch ? std::abs(dx) < reach : dx * dx + (y - kArch) * (y - kArch) < reach * reach;
               }};
    frame.dark = [=](int dx, int y) { return dx > 0 && y > kArch - 8; };
    frame.glint = [=](int dx, int y) { return dx < -kMouth / 2 && y < kArch - 10; };
    iron_form(img, cx, 0, frame);
    auto rivet = [&](int dx, int y) {
        wrapped(cx + dx, [&](int sx) {
            hline(img, sx, sx + 1, y, kLit);
            hline(img, sx, sx + 1, y + 1, kShadow);
        });
    };
    for (int dx = -kHalf + 4; dx < kHalf - 4; dx += 8)
        rivet(dx, kTop + 3);
    for (int y = kTop + 12; y < kFloor - 6; y += 10) {
        rivet(-kHalf + 4, y);
        rivet(kHalf - 6, y);
    }
    // Vents over the arch, the fire showing through them.
    for (int k = -1; k <= 1; ++k)
        wrapped(cx + k * 8 - 2, [&](int sx) {
            hline(img, sx, sx + 4, kTop + 9, kSoot);
            hline(img, sx, sx + 4, kTop + 10, kEmber);
            hline(img, sx, sx + 4, kTop + 11, kFlame);
        });
    static constexpr int kTongue[] = {1, 2, 4, 6, 7, 6, 4, 3, 4, 7, 10, 12, 10, 7, 5, 3, 2, 3, 5, 8, 6, 3,
                                      2, 4, 7, 9, 8, 5, 3, 2, 4, 6, 9, 11, 9, 6, 4, 3, 5, 6, 4, 2, 1, 1};
    for (int y = kArch - kMouth; y < kFloor; ++y)
        for (int dx = -kMouth + 1; dx < kMouth; ++dx) {
            if (!mouth(dx, y))
                continue;
            const int tongue = kTongue[(dx + kMouth - 1) % 44];
            const int depth = kFloor - y;
            const Rgb c = depth <= 5 + tongue / 2 ? kBlaze : depth <= 12 + tongue ? kFlame : kEmber;
            wrapped(cx + dx, [&](int sx) { img.set(sx, y, c); });
        }
    // The grate across the mouth's foot.
    for (int dx = -kMouth + 6; dx < kMouth - 2; dx += 8)
        wrapped(cx + dx, [&](int sx) {
            vline(img, sx, kFloor - 6, kFloor - 1, kSoot);
            vline(img, sx + 1, kFloor - 6, kFloor - 1, kShadow);
        });
}

// The floor: a deck of plates with a lit edge, warm in the furnaces' light.
void deck(Image& img)
{
    for (int x = 0; x < W; ++x)
        for (int y = 206; y < H; ++y) {
            const int g = glow_at(x, y);
            Rgb c = y == 206 ? (g == 2 ? kFlame : g ? kEmber : kLit) : y == 207 ? (g ? kEmber : kIron)
                                                                                : (g == 2 ? kWarm : kPlate);
            if (y > 207 && x % 48 == 0)
                c = kSoot;
            img.at(x, y) = c;
        }
}

} // namespace

Image citadel_background()
{
    Image img(W, H, kSoot);
    // Far to near: the wall of plates warmed round the furnaces' mouths;
    // the gears, a great wheel half hidden by the roof and two pairs in
    // mesh, one of them sunk behind the floor; the girders, the pipes, the
    // furnaces, the roof's truss and its chains.
    plate_wall(img);
    gear(img, {600, 40, 78, 20, 6, 0.02});
    gear(img, {190, 172, 62, 16, 5, 0.05});
    gear(img, {272, 110, 30, 10, 4, 0.11});
    gear(img, {806, 118, 34, 12, 4, 0.0});
    gear(img, {843, 156, 14, 7, 0, 0.04});
    for (const int x : {40, 330, 700})
        pylon(img, x);
    pipe_run(img, 186, 4, 20, 120);
    pipe_run(img, 197, 3, 80, 96);
    riser(img, 548, 182, 118);
    for (const Furnace& f : kFurnaces)
        furnace(img, f);
    deck(img);
    roof_truss(img);
    const int chains[][2] = {{104, 44}, {380, 70}, {626, 36}, {664, 58}, {760, 48}, {940, 30}};
    for (const auto& c : chains)
        chain(img, c[0], c[1]);
    return finish(img);
}
