// The seven scrolling backgrounds. Each is painted on a 960 px wide strip
// whose every shape wraps around its ends, then widened to 1280 px by
// repeating its first 320 columns: the game's window wraps from 960 back to
// 0, and the seam cannot be seen because columns x and x + 960 are equal.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "level_themes.h"
#include "noise.h"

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

void kelp(Image& img, int x0, int floor_y, int height, double phase, const Ramp& green)
{
    for (int k = 0; k < height; ++k) {
        const int y = floor_y - k;
        const double sway = 4.0 * std::sin(k * 0.09 + phase) * (k / static_cast<double>(height));
        const int x = x0 + static_cast<int>(std::lround(sway));
        wrapped(x, [&](int ox) {
            img.set(ox, y, green[1]);
            img.set(ox + 1, y, green[2]);
            // Leaves on alternating sides every few pixels.
            if (k % 9 == 4 && k < height - 3) {
                const int side = (k / 9) % 2 ? 1 : -1;
                for (int l = 1; l <= 4; ++l) {
                    img.set(ox + (side > 0 ? 1 : 0) + side * l, y - l / 2, green[l < 3 ? 2 : 1]);
                    img.set(ox + (side > 0 ? 1 : 0) + side * l, y - l / 2 + 1, green[0]);
                }
            }
        });
    }
}

void bubble(Image& img, int x, int y, int r, Rgb rim, Rgb shine)
{
    wrapped(x, [&](int ox) {
        if (r <= 1) {
            img.set(ox, y, rim);
            return;
        }
        for (int a = 0; a < 32; ++a) {
            const double t = a * 2 * 3.14159265 / 32;
            img.set(ox + static_cast<int>(std::lround(r * std::cos(t))), y + static_cast<int>(std::lround(r * std::sin(t))),
                    rim);
        }
        img.set(ox - r / 2, y - r / 2, shine);
    });
}

} // namespace

Image ocean_background()
{
    Image img(W, H);
    const Ramp water = {hex(0x02060e), hex(0x040c1c), hex(0x06162e), hex(0x0a2242), hex(0x0e3054),
                        hex(0x144266), hex(0x1c5878), hex(0x2a7088), hex(0x4a8c98)};
    const double shafts[][2] = {{60, 22}, {250, 14}, {330, 30}, {520, 18}, {700, 26}, {860, 16}};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Brightest a little above the middle, where the light still reaches.
            double v = 0.1 + 0.42 * smoothstep(25, 120, y) - 0.22 * smoothstep(140, 240, y);
            double beam = 0;
            for (const auto& s : shafts) {
                const double d = strip_dx(x, s[0] + (y - 30) * 0.45);
                beam = std::max(beam, 1.0 - smoothstep(s[1] * 0.3, s[1], d));
            }
            v += beam * 0.22 * smoothstep(30, 70, y) * (1 - smoothstep(110, 210, y));
            v += 0.08 * (fractal_noise(x, y * 2, 64, 3, W, 31) - 0.5);
            img.at(x, y) = ramp_at(water, v, x, y);
        }

    Rng rng(3);
    // Far ruins of a drowned city, fogged into the water.
    const Ramp fog = {hex(0x06162e), hex(0x0a2242), hex(0x0e2e4e), hex(0x123a5a)};
    for (int i = 0; i < 9; ++i) {
        const int x = i * (W / 9) + rng.range(0, 40), w = rng.range(12, 22), top = rng.range(90, 150);
        const bool broken = rng.chance(50);
        wrapped(x, [&](int ox) {
            for (int y = top; y < H; ++y)
                for (int k = 0; k < w; ++k) {
                    if (broken && y < top + 10 && (k * 7 + y * 3) % 11 < (top + 10 - y))
                        continue;
                    const double side = k < 2 ? 0.75 : (k > w - 3 ? 0.1 : 0.35);
                    img.set(ox + k, y, ramp_at(fog, side + 0.1 * smoothstep(top, H, y), ox + k, y));
                }
            if (!broken)
                fill_rect(img, ox - 3, top - 4, w + 6, 5, fog[2]);
        });
        // An arch between every other pair of pillars.
        if (i % 3 == 1) {
            const int ax = x + w + 20, ay = top + 14;
            wrapped(ax, [&](int ox) {
                for (int a = -20; a <= 20; ++a) {
                    const int yy = ay - static_cast<int>(std::sqrt(std::max(0.0, 400.0 - a * a)) * 0.6);
                    fill_rect(img, ox + a, yy, 1, 5, fog[1]);
                }
            });
        }
    }
    // A school of small fish, far away.
    for (int i = 0; i < 26; ++i) {
        const int x = 420 + rng.range(0, 110), y = 95 + rng.range(0, 40);
        wrapped(x, [&](int ox) {
            hline(img, ox, ox + 3, y, hex(0x2e6a86));
            img.set(ox + 4, y - 1, hex(0x2e6a86));
            img.set(ox + 4, y + 1, hex(0x2e6a86));
            img.set(ox, y, hex(0x6aa6b8));
        });
    }

    // The sea floor: sand dunes with ripples.
    const Ramp sand = {hex(0x06121c), hex(0x0c1e28), hex(0x142c34), hex(0x1e3e40), hex(0x2e524c), hex(0x466a5c)};
    for (int x = 0; x < W; ++x) {
        const int top = 202 + static_cast<int>(14 * (fractal_noise(x, 0, 120, 3, W, 32) - 0.5) * 2);
        for (int y = top; y < H; ++y) {
            double v = 0.75 - 0.5 * smoothstep(top, H, y);
            v += 0.15 * std::sin((x + y * 3) * 0.35 + 4 * value_noise(x, y, 24, W, 33));
            if (y == top)
                v = 0.95;
            img.at(x, y) = ramp_at(sand, v, x, y);
        }
    }
    // Kelp forests, and coral on the floor.
    const Ramp green = {hex(0x04140e), hex(0x0c2a1c), hex(0x1a4a2a)};
    for (int i = 0; i < 34; ++i) {
        const int x = rng.range(0, W - 1);
        kelp(img, x, 226 + rng.range(0, 10), rng.range(40, 120), rng.unit() * 6, green);
    }
    const Ramp coral_pink = {hex(0x2a0c1c), hex(0x5a1a32), hex(0x9a3048), hex(0xd85a62)};
    const Ramp coral_gold = {hex(0x2a180a), hex(0x5a3414), hex(0x9a5c1e), hex(0xd8923a)};
    for (int i = 0; i < 16; ++i) {
        const int x = rng.range(0, W - 1), y = 214 + rng.range(0, 18);
        const Ramp& c = i % 2 ? coral_pink : coral_gold;
        for (int b = 0; b < 5; ++b) {
            const int bx = x + rng.range(-8, 8), by = y - rng.range(0, 10), r = rng.range(2, 4);
            wrapped(bx, [&](int ox) { shade_ball(img, ox, by, r, c); });
        }
    }
    // Bubbles rising in strings.
    for (int s = 0; s < 6; ++s) {
        const int x = rng.range(0, W - 1);
        int y = 215 - rng.range(0, 40);
        while (y > 70) {
            bubble(img, x + static_cast<int>(2 * std::sin(y * 0.15)), y, rng.range(1, 2), hex(0x3e7e94), hex(0xa8d8e0));
            y -= rng.range(12, 30);
        }
    }
    return finish(img);
}

// --------------------------------------------------------- 4: emerald wilds

namespace {

void leaf_cluster(Image& img, int cx, int cy, int r, const Ramp& ramp, Rng& rng)
{
    for (int i = 0; i < r * 2; ++i) {
        const int x = cx + rng.range(-r, r), y = cy + rng.range(-r / 2, r / 2);
        const int lw = rng.range(3, 6);
        const double lit = rng.unit();
        wrapped(x, [&](int ox) {
            fill_ellipse(img, ox, y, lw, 2, ramp_at(ramp, 0.2 + 0.5 * lit, ox, y));
            hline(img, ox - lw + 1, ox + lw - 2, y - 1, ramp_at(ramp, 0.5 + 0.5 * lit, ox, y));
        });
    }
}

} // namespace

Image jungle_background()
{
    Image img(W, H);
    const Ramp mist = {hex(0x030805), hex(0x06120a), hex(0x0c2012), hex(0x14321c), hex(0x1e4826), hex(0x2c5e30),
                       hex(0x44783c), hex(0x6a9650)};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double v = 0.12 + 0.6 * smoothstep(30, 140, y) - 0.45 * smoothstep(160, 240, y);
            v += 0.12 * (fractal_noise(x, y * 2.5, 96, 3, W, 41) - 0.5);
            img.at(x, y) = ramp_at(mist, v, x, y);
        }
    Rng rng(4);
    // Three rows of trunks: pale and thin far off, dark and broad up close.
    struct Row {
        int count, wmin, wmax;
        double lo, hi;
    };
    const Row rows[] = {{14, 6, 10, 0.38, 0.5}, {9, 12, 18, 0.16, 0.3}, {5, 22, 30, 0.02, 0.12}};
    for (const Row& r : rows) {
        for (int i = 0; i < r.count; ++i) {
            const int x = i * (W / r.count) + rng.range(0, W / r.count / 2), w = rng.range(r.wmin, r.wmax);
            const std::uint32_t seed = 400 + static_cast<std::uint32_t>(i * 7 + r.count);
            wrapped(x, [&](int ox) {
                for (int y = 0; y < H; ++y) {
                    // Buttress roots flare out near the ground.
                    const int flare = y > 180 ? (y - 180) * (y - 180) / 90 : 0;
                    for (int k = -flare; k < w + flare; ++k) {
                        const double across = (k + flare) / static_cast<double>(w + 2 * flare);
                        double v = r.lo + (r.hi - r.lo) * (1 - across) ;
                        // Bark: long grooves running up the trunk.
                        v += 0.1 * (value_noise(k * 2.5, y * 0.06, 2, 0, seed) - 0.5);
                        img.set(ox + k, y, ramp_at(mist, v, ox + k, y));
                    }
                }
            });
        }
    }
    // Light falling through gaps in the canopy.
    for (int y = 40; y < 200; ++y)
        for (int x = 0; x < W; ++x) {
            const double d = strip_dx(x, 180 + (y - 40) * 0.5);
            const double d2 = strip_dx(x, 640 + (y - 40) * 0.5);
            const double beam = std::max(1 - smoothstep(4, 16, d), 1 - smoothstep(6, 22, d2));
            if (beam > 0 && beam * 0.35 * (1 - smoothstep(90, 200, y)) > meet(x, y) * 0.9 + 0.05)
                img.at(x, y) = mix(img.get(x, y), hex(0xb8d878), 0.35);
        }
    // The canopy: a dark roof of leaves with a ragged lower edge.
    const Ramp leaves = {hex(0x020603), hex(0x061008), hex(0x0c1e0e), hex(0x163018), hex(0x224a22)};
    for (int x = 0; x < W; ++x) {
        const int edge = 30 + static_cast<int>(28 * fractal_noise(x, 0, 60, 3, W, 42));
        for (int y = 0; y < edge; ++y)
            img.at(x, y) = ramp_at(leaves, 0.1 + 0.25 * (y / static_cast<double>(edge)), x, y);
    }
    for (int i = 0; i < 140; ++i) {
        const int x = rng.range(0, W - 1);
        const int edge = 30 + static_cast<int>(28 * fractal_noise(x, 0, 60, 3, W, 42));
        leaf_cluster(img, x, edge - rng.range(0, 8), rng.range(6, 12), leaves, rng);
    }
    // Vines hanging from the canopy.
    for (int i = 0; i < 22; ++i) {
        const int x = rng.range(0, W - 1), len = rng.range(40, 150);
        for (int k = 0; k < len; ++k) {
            const int vx = x + static_cast<int>(3 * std::sin(k * 0.06 + i));
            wrapped(vx, [&](int ox) {
                img.set(ox, 30 + k, leaves[2]);
                if (k % 7 == 3)
                    fill_ellipse(img, ox + ((k / 7) % 2 ? 2 : -2), 30 + k, 2, 1, leaves[3]);
            });
        }
    }
    // Ferns and bushes along the ground.
    const Ramp bush = {hex(0x020603), hex(0x081408), hex(0x10260e), hex(0x1c3c16), hex(0x2e5a20)};
    for (int i = 0; i < 60; ++i) {
        const int x = rng.range(0, W - 1), y = 214 + rng.range(0, 26);
        leaf_cluster(img, x, y, rng.range(8, 14), bush, rng);
    }
    // Flowers in the undergrowth, the only warm colours of the forest.
    const Rgb petals[] = {hex(0xd8405a), hex(0xf08a3a), hex(0xe870b0), hex(0xf0d050)};
    for (int i = 0; i < 46; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(206, 236);
        const Rgb c = petals[i % 4], dark = scale(c, 0.55);
        wrapped(x, [&](int ox) {
            img.set(ox - 1, y, c);
            img.set(ox + 1, y, c);
            img.set(ox, y - 1, c);
            img.set(ox, y + 1, dark);
            img.set(ox, y, hex(0xfff0a0));
        });
    }
    // Great fronds in the foreground, rising from the bottom edge.
    const Ramp frond = {hex(0x030804), hex(0x081608), hex(0x10280e), hex(0x1c4016)};
    for (int i = 0; i < 8; ++i) {
        const int root = i * (W / 8) + rng.range(0, 60);
        for (int f = 0; f < 3; ++f) {
            const double lean = (f - 1) * 0.7 + (rng.unit() - 0.5) * 0.3;
            const int len = rng.range(26, 44);
            for (int k = 0; k < len; ++k) {
                const double t = k / static_cast<double>(len);
                const int cx = root + static_cast<int>(lean * k * 0.8);
                const int cy = H + 4 - static_cast<int>(k * (1.0 - 0.35 * t * std::fabs(lean)));
                const int half = static_cast<int>(5 * std::sin(3.14159265 * std::min(1.0, t * 1.1)));
                wrapped(cx, [&](int ox) {
                    for (int j = -half; j <= half; ++j)
                        img.set(ox + j, cy, ramp_at(frond, j < 0 ? 0.75 : 0.45, ox + j, cy));
                    img.set(ox, cy, frond[0]);
                });
            }
        }
    }
    // Fireflies.
    for (int i = 0; i < 40; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(70, 215);
        wrapped(x, [&](int ox) {
            img.set(ox, y, hex(0xf4f890));
            img.set(ox - 1, y, hex(0x8aa040));
            img.set(ox + 1, y, hex(0x8aa040));
            img.set(ox, y - 1, hex(0x8aa040));
            img.set(ox, y + 1, hex(0x8aa040));
        });
    }
    return finish(img);
}

// --------------------------------------------------------- 5: frost caverns

namespace {

// Nearest and second-nearest feature points of a wrapped jittered grid:
// the facets of the ice walls.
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

// An upright crystal: a pointed hexagonal prism, light face left.
void crystal(Image& img, int x, int base, int w, int h, const Ramp& ramp)
{
    wrapped(x, [&](int ox) {
        const int tip = h / 3;
        for (int y = 0; y < h; ++y) {
            int half = w / 2;
            if (y < tip)
                half = std::max(0, w / 2 * y / tip);
            for (int k = -half; k <= half; ++k) {
                const double v = k < 0 ? 0.85 : (k == 0 ? 1.0 : 0.45);
                img.set(ox + k, base - h + y, ramp_at(ramp, v - 0.3 * y / h, ox + k, base - h + y));
            }
        }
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
    Rng rng(5);
    // Far columns of ice joining floor and ceiling, hazy with cold.
    for (int i = 0; i < 7; ++i) {
        const int x = i * (W / 7) + rng.range(0, 60), w = rng.range(16, 28);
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
    // Snow drifts on the floor, with crystals standing in them.
    for (int x = 0; x < W; ++x) {
        const int top = 206 + static_cast<int>(16 * (fractal_noise(x, 0, 96, 3, W, 53) - 0.5) * 2);
        for (int y = top; y < H; ++y) {
            double v = 0.92 - 0.35 * smoothstep(top, H, y) + 0.06 * (value_noise(x, y, 8, W, 54) - 0.5);
            img.at(x, y) = ramp_at(ice, v, x, y);
        }
    }
    const Ramp glass = {hex(0x1e3a66), hex(0x44709e), hex(0x8ab8da), hex(0xd4eef8), hex(0xf4fbff)};
    for (int i = 0; i < 26; ++i) {
        const int x = rng.range(0, W - 1), base = 214 + rng.range(0, 14);
        crystal(img, x, base, rng.range(5, 9), rng.range(14, 34), glass);
        crystal(img, x + rng.range(5, 9), base + 2, rng.range(3, 6), rng.range(8, 18), glass);
    }
    // Drifting snow motes.
    for (int i = 0; i < 220; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(45, 205);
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

} // namespace

Image magma_background()
{
    Image img(W, H);
    const Ramp heat = {hex(0x060102), hex(0x120304), hex(0x220606), hex(0x380a08), hex(0x52100a), hex(0x70180c),
                       hex(0x96260e), hex(0xc03e10), hex(0xe86814), hex(0xffa424), hex(0xffe070)};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The lava below lights the air: four flat bands, each lighter
            // towards the sea, their edges rolling like rising heat.
            const double turn = x * 2 * 3.14159265 / W;
            const double edges[] = {70 + 8 * std::sin(turn * 3), 118 + 10 * std::sin(turn * 2 + 1),
                                    160 + 7 * std::sin(turn * 4 + 2), 192 + 5 * std::sin(turn * 5 + 3)};
            double v = 0.1;
            for (const double e : edges)
                if (y > e)
                    v += 0.09;
            img.at(x, y) = ramp_at(heat, v, x, y);
        }
    Rng rng(6);
    // Spires of basalt, lit from below.
    const Ramp basalt = {hex(0x050102), hex(0x0e0404), hex(0x1a0807), hex(0x2c0e0a), hex(0x4a1a0e), hex(0x7a3010)};
    for (int layer = 0; layer < 2; ++layer) {
        const int count = layer ? 6 : 10;
        for (int i = 0; i < count; ++i) {
            const int x = i * (W / count) + rng.range(0, 50), w = layer ? rng.range(26, 40) : rng.range(12, 22);
            const int top = layer ? rng.range(70, 130) : rng.range(60, 110);
            const std::uint32_t seed = 600 + static_cast<std::uint32_t>(layer * 50 + i);
            wrapped(x, [&](int ox) {
                for (int y = top; y < H; ++y) {
                    const double t = (y - top) / static_cast<double>(H - top);
                    const int half = static_cast<int>(w / 2 * (0.35 + 0.65 * std::sqrt(t)) +
                                                      3 * (value_noise(0, y, 8, 0, seed) - 0.5));
                    for (int k = -half; k <= half; ++k) {
                        double v = (layer ? 0.12 : 0.3) + 0.35 * smoothstep(140, 230, y) * (k > 0 ? 0.6 : 1.0);
                        // The lava's light catches the edges of the rock.
                        if (k <= -half + 1 || k >= half - 1)
                            v += 0.45 * smoothstep(90, 210, y);
                        img.set(ox + k, y, ramp_at(basalt, v, ox + k, y));
                    }
                }
            });
        }
    }
    // Lavafalls pouring from ledges into the sea below, lighting the air
    // around them.
    for (int i = 0; i < 4; ++i) {
        const int x = 120 + i * 240 + rng.range(0, 40), top = rng.range(70, 120), w = rng.range(5, 9);
        wrapped(x, [&](int ox) {
            for (int y = top - 10; y < 212; ++y)
                for (int k = -14; k < w + 14; ++k) {
                    const int d = k < 0 ? -k : std::max(0, k - w + 1);
                    if (img.inside(ox + k, y) && (1.0 - d / 14.0) * 0.45 > meet(ox + k, y))
                        img.at(ox + k, y) = mix(img.get(ox + k, y), hex(0xe86814), 0.35);
                }
            fill_ellipse(img, ox + w / 2, top - 2, w + 6, 5, basalt[1]);
            hline(img, ox + w / 2 - w - 4, ox + w / 2 + w + 4, top + 2, basalt[5]);
            fill_ellipse(img, ox + w / 2, 211, w + 5, 3, hex(0xffe070));
            for (int y = top; y < 212; ++y)
                for (int k = 0; k < w; ++k) {
                    // Streaks that run down the fall, never a regular stripe.
                    const double streak = value_noise(k * 4.0 + i * 50, y * 0.12, 3, 0, 64);
                    const double v = 0.66 + 0.3 * streak - (k == 0 || k == w - 1 ? 0.15 : 0);
                    img.set(ox + k, y, ramp_at(heat, v, ox + k, y));
                }
        });
    }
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
        const int top = 210 + static_cast<int>(4 * std::sin(x * 2 * 3.14159265 / 120.0));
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
    for (int i = 0; i < 120; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(50, 208);
        const Rgb c = rng.chance(30) ? hex(0xffe070) : hex(0xff8a20);
        img.set(x, y, c);
        if (rng.chance(30))
            img.set(x, y + 1, hex(0x96260e));
    }
    return finish(img);
}

// ---------------------------------------------------------- 7: iron citadel

namespace {

void gear(Image& img, int cx, int cy, int r, int teeth, Rgb body, Rgb edge, Rgb hole)
{
    wrapped(cx, [&](int ox) {
        for (int y = -r - 4; y <= r + 4; ++y)
            for (int x = -r - 4; x <= r + 4; ++x) {
                const double d = std::hypot(x, y);
                const double a = std::atan2(y, x);
                const bool tooth = std::cos(a * teeth) > 0.2;
                const double outer = tooth ? r + 4 : r;
                if (d > outer)
                    continue;
                Rgb c = body;
                if (d > outer - 1.5)
                    c = edge;
                if (d < r * 0.35)
                    c = d < r * 0.18 ? hole : edge;
                // Spokes between lightening holes.
                else if (d < r * 0.78 && std::cos(a * 5) < -0.3)
                    c = hole;
                img.set(ox + x, cy + y, c);
            }
    });
}

} // namespace

Image citadel_background()
{
    Image img(W, H);
    const Ramp steel = {hex(0x040508), hex(0x080a10), hex(0x0e121a), hex(0x161c26), hex(0x202834), hex(0x2c3646),
                        hex(0x3c4a5c), hex(0x566478), hex(0x7a8a9e)};
    // The back wall: big riveted plates, darker up high.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int px = x % 64, py = (y + 8) % 48;
            double v = 0.18 + 0.2 * smoothstep(30, 150, y);
            if (px == 0 || py == 0)
                v -= 0.1;
            else if (px == 1 || py == 1)
                v += 0.08;
            if ((px == 5 || px == 58) && (py == 5 || py == 42))
                v += 0.15;
            v += 0.05 * (value_noise(x, y, 16, W, 71) - 0.5);
            img.at(x, y) = ramp_at(steel, v, x, y);
        }
    Rng rng(7);
    // Lit windows in the far wall.
    for (int i = 0; i < 30; ++i) {
        const int x = (rng.range(0, 14) * 64) + 20, y = rng.range(1, 3) * 48 + 12;
        // Warm light only: green is the colour of the power cells.
        const Rgb lit = rng.chance(70) ? hex(0x8a6a2a) : hex(0x5a4a2a);
        fill_rect(img, x, y, 24, 8, hex(0x0a0c10));
        fill_rect(img, x + 1, y + 1, 22, 6, lit);
        hline(img, x + 1, x + 22, y + 1, mix(lit, hex(0xffffff), 0.25));
    }
    // Great gears turning behind the girders.
    gear(img, 150, 120, 46, 12, hex(0x1a202a), hex(0x2a3240), hex(0x0c0e14));
    gear(img, 232, 176, 26, 9, hex(0x1e2530), hex(0x303a4a), hex(0x0c0e14));
    gear(img, 560, 100, 58, 14, hex(0x1a202a), hex(0x2a3240), hex(0x0c0e14));
    gear(img, 820, 150, 34, 10, hex(0x1e2530), hex(0x303a4a), hex(0x0c0e14));

    // Girders: I-beams with cross-bracing, bolted to the wall with a plate.
    // No lamps on them: a small glowing thing in this world is the power
    // cell to catch, and nothing else may look like one.
    for (int i = 0; i < 6; ++i) {
        const int x = i * 160 + 60;
        wrapped(x, [&](int ox) {
            fill_rect(img, ox, 0, 18, H, hex(0x0e1218));
            vline(img, ox, 0, H - 1, hex(0x3c4a5c));
            vline(img, ox + 1, 0, H - 1, hex(0x202834));
            vline(img, ox + 17, 0, H - 1, hex(0x06080c));
            for (int y = 0; y < H; y += 24) {
                line(img, ox + 2, y, ox + 15, y + 23, hex(0x202834));
                line(img, ox + 15, y, ox + 2, y + 23, hex(0x202834));
            }
            const int ly = 70 + (i % 3) * 30;
            fill_rect(img, ox - 3, ly - 5, 24, 10, hex(0x161c26));
            frame_rect(img, ox - 3, ly - 5, 24, 10, hex(0x06080c));
            hline(img, ox - 2, ox + 19, ly - 4, hex(0x2c3646));
            for (int b = 0; b < 2; ++b)
                img.set(ox + 1 + b * 15, ly, hex(0x3c4a5c));
        });
    }
    // Pipes along the lower wall.
    const Ramp pipe = {hex(0x0a0c10), hex(0x1c222c), hex(0x34404e), hex(0x56667a), hex(0x8898aa)};
    for (int p = 0; p < 2; ++p) {
        const int y0 = p ? 186 : 172, r = p ? 5 : 3;
        for (int x = 0; x < W; ++x)
            for (int k = -r; k <= r; ++k) {
                double v = 0.55 - 0.45 * k / r;
                if ((x + p * 40) % 120 < 6)
                    v += 0.15;
                img.set(x, y0 + k, ramp_at(pipe, v, x, y0 + k));
            }
    }
    // The conveyor where fresh blocks ride out to the walls.
    for (int x = 0; x < W; ++x) {
        for (int y = 214; y < H; ++y) {
            double v = y < 218 ? 0.5 : 0.15;
            if (y >= 218 && (x % 16) < 2)
                v = 0.35;
            img.at(x, y) = ramp_at(steel, v, x, y);
        }
        img.at(x, 214) = hex(0xf0c040);
        if ((x / 8) % 2 == 0)
            img.at(x, 215) = hex(0x1a1400);
        else
            img.at(x, 215) = hex(0xf0c040);
    }
    for (int i = 0; i < 12; ++i) {
        const int x = i * 80 + 10;
        fill_rect(img, x, 196, 28, 18, hex(0x1e2530));
        frame_rect(img, x, 196, 28, 18, hex(0x0a0c10));
        hline(img, x + 1, x + 26, 197, hex(0x3c4a5c));
        // Plain crates with a stencilled stripe, dull beside the cells.
        hline(img, x + 4, x + 23, 204, hex(0x141a22));
        hline(img, x + 4, x + 23, 205, hex(0x2a3240));
    }
    // The roof truss, dark over the HUD.
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < 18; ++y)
            img.at(x, y) = ramp_at(steel, y == 17 ? 0.3 : 0.05, x, y);
    for (int x = 0; x < W; x += 20) {
        line(img, x, 17, x + 10, 30, hex(0x161c26));
        line(img, x + 20, 17, x + 10, 30, hex(0x161c26));
    }
    hline(img, 0, W - 1, 30, hex(0x202834));
    hline(img, 0, W - 1, 31, hex(0x0a0c10));
    // Work lamps hanging from the truss, each throwing a cone of light.
    for (int i = 0; i < 4; ++i) {
        const int x = 140 + i * 240;
        for (int y = 46; y < 170; ++y) {
            const int half = (y - 46) / 3 + 3;
            for (int k = -half; k <= half; ++k) {
                const double t = (1.0 - (y - 46) / 124.0) * (1.0 - std::fabs(k) / (half + 1.0)) * 0.6;
                if (img.inside(x + k, y) && t > meet(x + k, y))
                    img.at(x + k, y) = mix(img.get(x + k, y), hex(0xc8a060), 0.3);
            }
        }
        vline(img, x, 31, 41, hex(0x161c26));
        fill_rect(img, x - 5, 41, 11, 4, hex(0x2c3646));
        hline(img, x - 4, x + 4, 45, hex(0xfff0c0));
    }
    return finish(img);
}
