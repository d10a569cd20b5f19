#include "ships.h"

#include <cmath>

#include "paint.h"

namespace {

constexpr int SW = 32, SH = 24;
const Rgb kInk{16, 10, 24};

// Fills a polygon with a vertical ramp across its own height, so each part
// of the ship is lit from above.
void shaded(Image& img, const std::vector<Pt>& pts, const Ramp& ramp)
{
    Image mask(SW, SH, kKey);
    fill_polygon(mask, pts, Rgb{1, 1, 1});
    int y0 = SH, y1 = 0;
    for (const Pt& p : pts) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    for (int y = 0; y < SH; ++y)
        for (int x = 0; x < SW; ++x)
            if (mask.get(x, y) != kKey) {
                // Flat bands, no dithering: at this size a checker reads as noise.
                const double t = y1 > y0 ? (y - y0) / static_cast<double>(y1 - y0 + 1) : 0.5;
                const int n = static_cast<int>(ramp.size());
                img.at(x, y) = ramp[static_cast<std::size_t>(std::min(n - 1, static_cast<int>((1.0 - t) * n)))];
            }
}

// The exhaust: a short hot flame leaving the nozzle to the left.
void flame(Image& img, int x, int y, int len)
{
    const Rgb core = hex(0xfff6c0), hot = hex(0xffc040), cool = hex(0xf06a1a);
    for (int k = 0; k < len; ++k)
        img.set(x - k, y, k == 0 ? core : (k < len - 1 ? hot : cool));
}

void canopy(Image& img, int cx, int cy, int rx, int ry, const Ramp& glass)
{
    for (int y = -ry; y <= 0; ++y)
        for (int x = -rx; x <= rx; ++x)
            if ((x * x) / double(rx * rx) + (y * y) / double(ry * ry) <= 1.0) {
                const int band = y == 0 ? 0 : (x < -rx / 3 ? 2 : 1);
                img.set(cx + x, cy + y, glass[static_cast<std::size_t>(band)]);
            }
    img.set(cx - rx / 2, cy - ry + 1, glass[3]);
    img.set(cx - rx / 2 + 1, cy - ry + 1, glass[3]);
}

// The ships fly under the score's grey digits in the lives row, so their
// hulls stay dark (no brighter than kHullLimit, where the grey keeps 3:1)
// and only a thin rim is bright. The rim is lit from above and ahead: the
// pixels just inside the outline on the top, the nose and the upper back.
// With the near-black outline it keeps the silhouette clear over dark and
// light ground alike, while most of what lies under the digits is dark.
constexpr double kHullLimit = 0.15;

void dark_hull(Image& img)
{
    for (int y = 0; y < SH; ++y)
        for (int x = 0; x < SW; ++x)
            if (img.get(x, y) != kKey)
                img.at(x, y) = limit_luminance(img.get(x, y), kHullLimit);
}

void lit_rim(Image& img, double min_luminance)
{
    const Image src = img;  // outlined: the outline is the ink next to key
    const auto outline_at = [&](int x, int y) { return on_outline(src, x, y); };
    int y0 = SH, y1 = 0;
    for (int y = 0; y < SH; ++y)
        for (int x = 0; x < SW; ++x)
            if (src.get(x, y) != kKey) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    for (int y = 0; y < SH; ++y)
        for (int x = 0; x < SW; ++x) {
            if (src.get(x, y) == kKey || outline_at(x, y))
                continue;
            // Lit where the outline lies above, ahead (right), or behind in
            // the upper half.
            const bool lit = outline_at(x, y - 1) || outline_at(x + 1, y);
            if (lit)
                img.at(x, y) = lift_luminance(src.get(x, y), min_luminance);
        }
}

} // namespace

Image kestrel_ship()
{
    // A courier's dart: white hull, red stripe, one engine.
    Image img(SW, SH, kKey);
    const Ramp hull = {hex(0x5a5a78), hex(0x9a9cb4), hex(0xd0d2e0), hex(0xf4f4fa)};
    const Ramp red = {hex(0x7a1028), hex(0xc02440), hex(0xf05060)};
    const Ramp glass = {hex(0x143a7a), hex(0x2a6ac8), hex(0x6ab0f0), hex(0xe0f4ff)};
    shaded(img, {{6, 2}, {10, 2}, {17, 9}, {9, 9}}, red);
    shaded(img, {{11, 15}, {21, 15}, {14, 21}, {8, 21}}, {hex(0x4a4a66), hex(0x7a7c98), hex(0xa8aac0)});
    shaded(img, {{5, 9}, {20, 8}, {31, 13}, {29, 15}, {5, 16}}, hull);
    dark_hull(img);
    canopy(img, 21, 10, 5, 3, glass);
    for (int x = 6; x < 27; ++x) {
        img.set(x, 13, red[1]);
        img.set(x, 14, red[0]);
    }
    hline(img, 9, 19, 17, hex(0x3a3a52));
    vline(img, 13, 10, 12, hull[1]);
    fill_rect(img, 3, 10, 2, 6, hex(0x3a3a50));
    vline(img, 3, 10, 15, hex(0x6a6a80));
    flame(img, 2, 12, 3);
    flame(img, 2, 13, 3);
    outline(img, kInk);
    lit_rim(img, kRimLuminance);
    return img;
}

Image bulwark_ship()
{
    // A miner's tug: broad and armoured, twin engines, amber visor.
    Image img(SW, SH, kKey);
    const Ramp hull = {hex(0x2e3a1a), hex(0x56682a), hex(0x8a9a3a), hex(0xc0c860)};
    const Ramp pod = {hex(0x3a3a40), hex(0x64646e), hex(0x9494a0)};
    const Ramp plate = {hex(0x7a4a0a), hex(0xc07c18), hex(0xf0b030)};
    const Ramp glass = {hex(0x5a2a08), hex(0xc86a10), hex(0xffb040), hex(0xfff0b0)};
    shaded(img, {{5, 2}, {17, 2}, {20, 6}, {5, 6}}, pod);
    shaded(img, {{5, 18}, {20, 18}, {17, 22}, {5, 22}}, pod);
    shaded(img, {{5, 6}, {22, 5}, {30, 9}, {30, 16}, {22, 19}, {5, 18}}, hull);
    shaded(img, {{25, 8}, {30, 9}, {30, 16}, {25, 17}}, plate);
    dark_hull(img);
    canopy(img, 17, 9, 5, 3, glass);
    hline(img, 6, 23, 12, limit_luminance(hull[2], kHullLimit));
    hline(img, 16, 23, 12, hull[3]);
    hline(img, 6, 23, 13, hull[1]);
    for (int x = 8; x < 22; x += 5)
        vline(img, x, 14, 16, hull[0]);
    for (int x = 8; x < 16; ++x) {
        img.set(x, 3, x < 12 ? plate[0] : plate[2]);
        img.set(x, 19, x < 12 ? plate[0] : plate[2]);
    }
    fill_rect(img, 3, 3, 2, 3, hex(0x2a2a30));
    fill_rect(img, 3, 19, 2, 3, hex(0x2a2a30));
    flame(img, 2, 4, 3);
    flame(img, 2, 20, 3);
    outline(img, kInk);
    lit_rim(img, kRimLuminance);
    return img;
}

Image wisp_ship()
{
    // A scout's wing: violet and gold, wings swept forward, green glass.
    Image img(SW, SH, kKey);
    const Ramp hull = {hex(0x2a1448), hex(0x52288a), hex(0x8a4ac8), hex(0xc08aec)};
    const Ramp gold = {hex(0x6a4210), hex(0xc08a20), hex(0xf8d050)};
    const Ramp glass = {hex(0x0e4a2a), hex(0x1e9a50), hex(0x6ae08a), hex(0xd0ffd8)};
    shaded(img, {{9, 9}, {15, 9}, {25, 1}, {20, 1}}, gold);
    shaded(img, {{9, 15}, {15, 15}, {25, 22}, {20, 22}}, {gold[0], gold[1], gold[1]});
    shaded(img, {{4, 9}, {17, 8}, {31, 12}, {17, 16}, {4, 15}}, hull);
    dark_hull(img);
    canopy(img, 17, 11, 5, 2, glass);
    hline(img, 6, 27, 13, hull[2]);
    hline(img, 18, 27, 13, hull[3]);
    hline(img, 6, 24, 14, hull[1]);
    fill_rect(img, 3, 10, 2, 5, hex(0x3a2a50));
    flame(img, 2, 12, 3);
    img.set(23, 2, hex(0xfff4b0));
    img.set(23, 21, gold[2]);
    outline(img, kInk);
    lit_rim(img, kRimLuminance);
    return img;
}

const std::array<ShipModel, 3>& ship_models()
{
    static const std::array<ShipModel, 3> models = {{
        {"Kestrel", "courier's dart", kestrel_ship},
        {"Bulwark", "miner's tug", bulwark_ship},
        {"Wisp", "scout's wing", wisp_ship},
    }};
    return models;
}
