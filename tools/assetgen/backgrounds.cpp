// The seven scrolling backgrounds. Each is painted on a 960 px wide strip
// whose every shape wraps around its ends, then widened to 1280 px by
// repeating its first 320 columns: the game's window wraps from 960 back to
// 0, and the seam cannot be seen because columns x and x + 960 are equal.
#include <algorithm>
#include <cmath>
#include <functional>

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

// An irregular lumpy disc lit from the upper left, the shape of every rock.
void rock(Image& img, int cx, int cy, int r, const Ramp& ramp, std::uint32_t seed, double squash = 1.0)
{
    const int ry = static_cast<int>(r * squash + 0.5);
    wrapped(cx, [&](int ox) {
        for (int y = -ry - 2; y <= ry + 2; ++y)
            for (int x = -r - 2; x <= r + 2; ++x) {
                const double a = std::atan2(y / squash, static_cast<double>(x));
                const double turn = (a + 3.14159265) / (2 * 3.14159265);
                const double edge = r * (0.8 + 0.3 * value_noise(turn * 8, 0.5, 1, 8, seed));
                const double d = std::sqrt(x * x + (y / squash) * (y / squash));
                if (d > edge)
                    continue;
                const double nx = x / edge, ny = (y / squash) / edge;
                const double z = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                // A hard terminator: the lit side and the shadow side read
                // as two masses, as a pixel artist would paint them.
                double light = 0.5 + 0.9 * (-0.62 * nx - 0.55 * ny) + 0.2 * (z - 0.5);
                light += 0.22 * (value_noise(x + 40, y + 40, 3, 0, seed + 7) - 0.5);
                if (d > edge - 1.2 && nx + ny < -0.3)
                    light += 0.25;
                // Craters: darker pits with a lit lower rim.
                const double crater = value_noise(x * 1.0, y * 1.0, std::max(3, r / 3), 0, seed + 13);
                if (crater > 0.72)
                    light -= 0.35;
                else if (crater > 0.66)
                    light += 0.12;
                img.set(ox + x, cy + y, ramp_at(ramp, std::clamp(light, 0.0, 1.0), ox + x, cy + y));
            }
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

    // The broken moons' parent: a banded giant low in the sky, behind the dust.
    const int gx = 770, gy = 118, gr = 46;
    for (int y = -gr; y <= gr; ++y)
        for (int x = -gr; x <= gr; ++x) {
            const double d2 = (x * x + y * y) / (gr * (gr + 0.5));
            if (d2 > 1)
                continue;
            const double z = std::sqrt(1 - d2);
            const double light = std::clamp(0.5 + 0.9 * (-0.6 * x / gr - 0.45 * y / gr) * 0.9 + 0.2 * (z - 0.5), 0.0, 1.0);
            const double band = std::sin((y + 6 * value_noise(x, y, 16, 0, 27)) * 0.32);
            const Ramp giant = {hex(0x0e0808), hex(0x22120e), hex(0x3e2016), hex(0x5e321c), hex(0x824a26),
                                hex(0xa8683a)};
            const double v = light * (0.75 + 0.18 * band);
            const Rgb dust = img.get(gx + x, gy + y);
            img.set(gx + x, gy + y, dither_mix(ramp_at(giant, v, gx + x, gy + y), dust, 0.25, gx + x, gy + y));
        }

    // Three depths of rocks: many small dim ones far away, fewer and larger
    // and brighter ones nearer, each depth with its own palette.
    const Ramp far_rock = {hex(0x120e10), hex(0x221a1a), hex(0x352824), hex(0x4a382c)};
    const Ramp mid_rock = {hex(0x0e0a0a), hex(0x2a1e1a), hex(0x4e3828), hex(0x7a5838), hex(0xb08a58),
                           hex(0xe0c088)};
    const Ramp near_rock = {hex(0x060404), hex(0x140e0c), hex(0x2a1c14), hex(0x4a3220), hex(0x7a5634),
                            hex(0xb08450), hex(0xe0b878)};
    for (int i = 0; i < 70; ++i) {
        const int x = rng.range(0, W - 1), y = rng.range(70, 215);
        rock(img, x, y, rng.range(2, 4), far_rock, 100 + i);
    }
    for (int i = 0; i < 22; ++i) {
        const int x = i * (W / 22) + rng.range(0, 20), y = rng.range(80, 200);
        rock(img, x, y, rng.range(6, 12), mid_rock, 200 + i, 0.85);
    }
    // The near rocks hug the bottom edge, partly off the screen.
    for (int i = 0; i < 6; ++i) {
        const int x = i * (W / 6) + rng.range(10, 100), y = rng.range(236, 262);
        rock(img, x, y, rng.range(26, 40), near_rock, 300 + i, 0.8);
    }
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
    // The cave roof, with icicles hanging from it.
    const Ramp roof = {hex(0x030408), hex(0x070a14), hex(0x0c1222), hex(0x141e34)};
    for (int x = 0; x < W; ++x) {
        const int edge = 24 + static_cast<int>(22 * fractal_noise(x, 0, 48, 3, W, 52));
        for (int y = 0; y < edge; ++y)
            img.at(x, y) = ramp_at(roof, 0.2 + 0.6 * y / edge, x, y);
    }
    for (int i = 0; i < 70; ++i) {
        const int x = rng.range(0, W - 1), len = rng.range(8, 34), w = rng.range(2, 4);
        const int top = 24 + static_cast<int>(22 * fractal_noise(x, 0, 48, 3, W, 52)) - 2;
        wrapped(x, [&](int ox) {
            for (int k = 0; k < len; ++k) {
                const int half = w * (len - k) / len;
                for (int j = -half; j <= half; ++j)
                    img.set(ox + j, top + k, ramp_at(ice, j < 0 ? 0.75 : 0.5, ox + j, top + k));
            }
        });
    }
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
    // The roof of the cavern with dripping stalactites.
    for (int x = 0; x < W; ++x) {
        const int edge = 22 + static_cast<int>(24 * fractal_noise(x, 0, 40, 3, W, 62));
        for (int y = 0; y < edge; ++y)
            img.at(x, y) = ramp_at(basalt, 0.05 + 0.25 * y / edge + (y == edge - 1 ? 0.2 : 0), x, y);
    }
    for (int i = 0; i < 40; ++i) {
        const int x = rng.range(0, W - 1), len = rng.range(10, 40), w = rng.range(3, 6);
        const int top = 22 + static_cast<int>(24 * fractal_noise(x, 0, 40, 3, W, 62)) - 2;
        wrapped(x, [&](int ox) {
            for (int k = 0; k < len; ++k) {
                const int half = w * (len - k) / len;
                for (int j = -half; j <= half; ++j)
                    img.set(ox + j, top + k, ramp_at(basalt, 0.15 + (j > 0 ? 0.2 : 0) + 0.2 * k / len, ox + j, top + k));
            }
        });
    }
    // The lava sea: bright molten rock under a broken crust.
    for (int x = 0; x < W; ++x) {
        const int top = 210 + static_cast<int>(4 * std::sin(x * 2 * 3.14159265 / 120.0));
        for (int y = top; y < H; ++y) {
            const double crust = fractal_noise(x, y * 3.0, 48, 3, W, 63);
            double v = 0.95 - 0.2 * smoothstep(top, H, y);
            if (crust > 0.56)
                v = 0.2 + 0.2 * (crust - 0.56);
            else if (crust > 0.5)
                v = 0.62;
            if (y == top)
                v = 1.0;
            img.at(x, y) = ramp_at(heat, v, x, y);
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
