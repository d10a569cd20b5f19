/*
 * Paints flat shapes, lit balls and character-grid sprites into an Image, and adjusts colours by
 * blending or by measured luminance. Nothing is kept between calls: each function works on its
 * arguments alone, so the result depends only on the order in which the caller paints. A sprite
 * starts as shapes or a grid on a key-coloured ground, takes its dark edge from outline, then its
 * bright inner edge from rim_light, and is finally laid over a picture by blit. The order matters
 * because rim_light finds its place by looking for the pixels that border the key.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest integer, so 99.5 gives 100. The range tests come before the cast because
// converting an out-of-range double to an 8-bit integer is undefined.
std::uint8_t clamp8(double v)
{
    if (v <= 0)
        return 0;
    if (v >= 255)
        return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

} // namespace

// t = 0 gives a and t = 1 gives b; a channel going from 100 to 200 at t = 0.25 becomes 125. A t
// outside [0, 1] extrapolates, with each channel clamped separately.
Rgb mix(Rgb a, Rgb b, double t)
{
    return Rgb{clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t)};
}

// With k above 1 a channel that reaches 255 stops there while the others go on rising, so the hue
// can shift; between 0 and 1 the proportions hold up to rounding.
Rgb scale(Rgb c, double k) { return Rgb{clamp8(c.r * k), clamp8(c.g * k), clamp8(c.b * k)}; }

// Reads v as 0xRRGGBB: 0x123456 gives 0x12, 0x34, 0x56. The casts keep the low byte of each shift,
// so bits above the lowest 24 are dropped.
Rgb hex(unsigned v)
{
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

double meet(int x, int y) { return (x + y) & 1 ? 0.5 - kMeetBand : 0.5 + kMeetBand; }

// The ramp needs at least one entry. With four entries, v = 0.4 scales to 1.2 and picks entry 1
// everywhere, while v = 0.5 scales to 1.5, which beats the threshold 0.485 where x + y is odd
// (entry 2) but not 0.515 where it is even (entry 1).
Rgb ramp_at(const Ramp& ramp, double v, int x, int y)
{
    const int n = static_cast<int>(ramp.size());
    if (n == 1)
        return ramp[0];
    v = std::clamp(v, 0.0, 1.0) * (n - 1);
    int i = static_cast<int>(v);
    // v = 1 lands exactly on the last index, where ramp[i + 1] would read past the end.
    if (i >= n - 1)
        return ramp[n - 1];
    return (v - i) > meet(x, y) ? ramp[i + 1] : ramp[i];
}

// Rows may differ in length: the longest sets the width and shorter ones stay key on the right. If
// a character is listed twice in inks, the later entry wins, as the search does not stop at the
// first match.
Image pixel_grid(const std::vector<std::string>& rows, std::initializer_list<Ink> inks)
{
    std::size_t w = 0;
    for (const std::string& r : rows)
        w = std::max(w, r.size());
    Image img(static_cast<int>(w), static_cast<int>(rows.size()), kKey);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            for (const Ink& ink : inks)
                if (ink.name == rows[y][x])
                    img.at(static_cast<int>(x), static_cast<int>(y)) = ink.c;
    return img;
}

void fill_rect(Image& img, int x, int y, int w, int h, Rgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            img.set(i, j, c);
}

void hline(Image& img, int x0, int x1, int y, Rgb c)
{
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        img.set(x, y, c);
}

void vline(Image& img, int x, int y0, int y1, Rgb c)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        img.set(x, y, c);
}

// Bresenham's integer line, with both ends drawn; equal ends give one pixel. dy is held negative
// so that a single error term serves every direction. From (0,0) to (3,1) it sets (0,0), (1,0),
// (2,1), (3,1).
void line(Image& img, int x0, int y0, int x1, int y1, Rgb c)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once, before either step changes err, so both tests judge the same error and a
        // diagonal move can happen in one pass.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fill_circle(Image& img, int cx, int cy, int r, Rgb c) { fill_ellipse(img, cx, cy, r, r, c); }

void fill_ellipse(Image& img, int cx, int cy, int rx, int ry, Rgb c)
{
    // A radius of zero or less would divide by zero or give no area, so it becomes a single pixel
    // at the centre.
    if (rx <= 0 || ry <= 0) {
        img.set(cx, cy, c);
        return;
    }
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            // The extra half pixel in each radius blunts the tips. For radius 3 the divisor is
            // 10.5, so (3,1) with 10 is inside; a plain 9 would leave (3,0) alone as a one-pixel
            // spike.
            const double d = (x * x) / (rx * (rx + 0.5)) + (y * y) / (ry * (ry + 0.5));
            if (d <= 1.0)
                img.set(cx + x, cy + y, c);
        }
}

// Even-odd filling: crossings are sorted and filled in pairs, so overlapping parts of a
// self-crossing outline come out as holes. The last point joins back to the first, and the points
// may run either way round.
void fill_polygon(Image& img, const std::vector<Pt>& pts, Rgb c)
{
    if (pts.size() < 3)
        return;
    int ymin = pts[0].y, ymax = pts[0].y;
    for (const Pt& p : pts) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const std::size_t n = pts.size();
    for (int y = ymin; y <= ymax; ++y) {
        // Sample at the pixel centre so adjacent polygons share edges cleanly.
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < n; ++i) {
            const Pt a = pts[i], b = pts[(i + 1) % n];
            // Vertices have integer y and sy ends in .5, so no vertex lies on the sample line and
            // crossings come in even numbers. Horizontal edges fail both tests, which keeps the
            // division below from meeting zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Keeps the pixels whose centre lies between the two crossings. Crossings at 0 and 4
            // give x from 0 to 3, four pixels; a span that holds no centre gives x0 > x1 and draws
            // nothing.
            const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
            const int x1 = static_cast<int>(std::floor(xs[i + 1] - 0.5));
            for (int x = x0; x <= x1; ++x)
                img.set(x, y, c);
        }
    }
}

void shade_ball(Image& img, int cx, int cy, int r, const Ramp& ramp)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const double d2 = (x * x + y * y) / (r * (r + 0.5));
            if (d2 > 1.0)
                continue;
            // Height of a unit sphere above this pixel, so that x, y and z together serve as the
            // surface normal for the dot product with the light.
            const double z = std::sqrt(1.0 - d2);
            // Light from the upper left and a little from the front.
            const double lx = -0.55, ly = -0.6, lz = 0.58;
            double light = (x / (r + 0.5)) * lx + (y / (r + 0.5)) * ly + z * lz;
            // The 0.15 lifts the shaded side before clamping. At the centre the dot product is
            // 0.58, giving about 0.64, and a surface facing the light squarely comes to about 1.
            light = std::clamp(light * 0.85 + 0.15, 0.0, 1.0);
            img.set(cx + x, cy + y, ramp_at(ramp, light, cx + x, cy + y));
        }
}

void blit(Image& dst, const Image& src, int x, int y)
{
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) {
            const Rgb c = src.get(i, j);
            if (c != kKey)
                dst.set(x + i, y + j, c);
        }
}

void outline(Image& img, Rgb c)
{
    // Neighbours are read from a copy; read from img itself, freshly coloured pixels would count
    // as opaque and the outline would spread as the scan moves on. The picture does not grow, so a
    // sprite touching its border gets no outline on that side.
    const Image src = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (src.get(x, y) != kKey)
                continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k)
                if (src.inside(nx[k], ny[k]) && src.get(nx[k], ny[k]) != kKey) {
                    img.at(x, y) = c;
                    break;
                }
        }
}

// Coordinates outside the picture are allowed and give false, which rim_light relies on when it
// tests the neighbours of border pixels.
bool on_outline(const Image& img, int x, int y)
{
    if (!img.inside(x, y) || img.get(x, y) == kKey)
        return false;
    const int nx[4] = {x - 1, x + 1, x, x};
    const int ny[4] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; ++k)
        if (!img.inside(nx[k], ny[k]) || img.get(nx[k], ny[k]) == kKey)
            return true;
    return false;
}

// Expects an outlined sprite: the outermost opaque pixels count as ink whatever their colour, so
// without an outline the sprite's own edge would be left dark and the rim would fall one pixel
// further in. All tests read the copy, which keeps the rim one pixel thick.
void rim_light(Image& img, double min_luminance, const std::function<Rgb(Rgb c, Rgb lifted)>& rim)
{
    const Image src = img;
    const auto ink = [&](int x, int y) { return on_outline(src, x, y); };
    // Where the outline closes a notch, a pixel of it can be boxed in by
    // the sprite on every side, with no key beside it: in the outline's
    // colour and joined to it, it is still the outline, and stays dark.
    const auto boxed_ink = [&](int x, int y) {
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        // ink comes first because it is false outside the picture, so get is reached only for a
        // neighbour that exists.
        for (int k = 0; k < 4; ++k)
            if (ink(nx[k], ny[k]) && src.get(nx[k], ny[k]) == src.get(x, y))
                return true;
        return false;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (src.get(x, y) == kKey || ink(x, y) || boxed_ink(x, y))
                continue;
            const Rgb c = src.get(x, y);
            if (luminance(c) >= min_luminance)
                continue;
            if (!(ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1)))
                continue;
            img.at(x, y) = rim(c, lift_luminance(c, min_luminance));
        }
}

namespace {

// Undoes the sRGB curve to get linear light, which the weighted sum in luminance needs: 128 is
// half the stored range but only about 0.216 of the light.
double channel(std::uint8_t v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(Rgb c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

Rgb lift_luminance(Rgb c, double floor)
{
    // Towards white: the hue stays, the colour pales as it brightens.
    double lo = 0, hi = 1;
    if (luminance(c) >= floor)
        return c;
    // Bisects the blend amount. hi stays at a blend known to reach the floor, starting from pure
    // white, and lo at one that falls short, so the result uses hi and pales the colour by about
    // the least amount needed.
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        if (luminance(mix(c, Rgb{255, 255, 255}, mid)) >= floor)
            hi = mid;
        else
            lo = mid;
    }
    Rgb out = mix(c, Rgb{255, 255, 255}, hi);
    while (luminance(out) < floor)
        out = mix(out, Rgb{255, 255, 255}, 0.02);
    return out;
}

// The mirror of lift_luminance: here lo is the side known to satisfy the limit, starting from
// black, so the scale is taken from lo. The limit must not be negative, since black's luminance of
// 0 is the lowest there is.
Rgb limit_luminance(Rgb c, double limit)
{
    if (luminance(c) <= limit)
        return c;
    double lo = 0, hi = 1;
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        if (luminance(scale(c, mid)) <= limit)
            lo = mid;
        else
            hi = mid;
    }
    Rgb out = scale(c, lo);
    // Steps down by whole channel values, holding each at 0 so that the unsigned bytes cannot wrap
    // round to 255.
    while (luminance(out) > limit)
        out = Rgb{static_cast<std::uint8_t>(out.r ? out.r - 1 : 0), static_cast<std::uint8_t>(out.g ? out.g - 1 : 0),
                  static_cast<std::uint8_t>(out.b ? out.b - 1 : 0)};
    return out;
}
