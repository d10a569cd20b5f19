/*
 * Boils the colours of several pictures down to a few paints, then repaints pictures in them.
 * world_palette counts each distinct colour, splits the set box by box and averages every box;
 * in_palette looks up the nearest paint in such a palette once for each distinct colour. Both pass
 * over kKey pixels, so the key neither takes up a paint nor changes.
 */
#include "palette.h"

#include <algorithm>
#include <map>

#include "paint.h"

namespace {

struct Paint {
    Rgb c;
    long pixels;
};

// Pixels darker than this are the deep ground of a world.
constexpr double kKeepDark = 0.12;

int channel(Rgb c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

// The channel along which the paints spread widest, and how far.
std::pair<int, int> widest(const std::vector<Paint>& box)
{
    // Starting below zero lets a box of one colour report channel 0 with spread 0. An empty box
    // gives 0 - 255 = -255 on each channel and so returns {0, -1}.
    int best = 0, spread = -1;
    for (int k = 0; k < 3; ++k) {
        int lo = 255, hi = 0;
        for (const Paint& p : box) {
            lo = std::min(lo, channel(p.c, k));
            hi = std::max(hi, channel(p.c, k));
        }
        if (hi - lo > spread) {
            spread = hi - lo;
            best = k;
        }
    }
    return {best, spread};
}

// Weighted by pixels: red 10 on three pixels and red 50 on one give 80 / 4 = 20. The box must not
// be empty, or n is zero.
Rgb average(const std::vector<Paint>& box)
{
    double r = 0, g = 0, b = 0, n = 0;
    for (const Paint& p : box) {
        r += p.c.r * static_cast<double>(p.pixels);
        g += p.c.g * static_cast<double>(p.pixels);
        b += p.c.b * static_cast<double>(p.pixels);
        n += static_cast<double>(p.pixels);
    }
    auto round8 = [n](double v) { return static_cast<std::uint8_t>(std::clamp(v / n + 0.5, 0.0, 255.0)); };
    return Rgb{round8(r), round8(g), round8(b)};
}

} // namespace

long paint_distance(Rgb a, Rgb b)
{
    const long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

std::vector<Rgb> world_palette(std::initializer_list<const Image*> pictures, int count)
{
    std::map<unsigned, long> used;
    for (const Image* img : pictures)
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) {
                const Rgb c = img->get(x, y);
                if (c != kKey)
                    ++used[static_cast<unsigned>(c.r) << 16 | c.g << 8 | c.b];
            }
    std::vector<std::vector<Paint>> boxes(1);
    for (const auto& [v, n] : used)
        boxes[0].push_back({Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                static_cast<std::uint8_t>(v)},
                            n});
    while (static_cast<int>(boxes.size()) < count) {
        std::size_t pick = 0;
        int spread = 0, axis = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto [k, s] = widest(boxes[i]);
            if (boxes[i].size() > 1 && s > spread) {
                pick = i;
                spread = s;
                axis = k;
            }
        }
        // No box holds two different colours any more, so the palette stays smaller than `count`.
        if (spread == 0)
            break;
        std::vector<Paint>& box = boxes[pick];
        // The packed colour breaks ties, so the order, and with it the cut, does not hang on how
        // std::sort places equal keys.
        std::sort(box.begin(), box.end(), [axis](const Paint& a, const Paint& b) {
            const int ca = channel(a.c, axis), cb = channel(b.c, axis);
            if (ca != cb)
                return ca < cb;
            return (a.c.r << 16 | a.c.g << 8 | a.c.b) < (b.c.r << 16 | b.c.g << 8 | b.c.b);
        });
        // Cut at the middle of the spread, not of the pixels: a few bright
        // pixels keep a paint of their own.
        const int lo = channel(box.front().c, axis), mid = lo + spread / 2;
        // Both halves keep at least one paint. With 10, 20 and 110 along the axis, the spread is
        // 100 and mid is 60, so cut becomes 2 and only 110 moves to the new box.
        std::size_t cut = 1;
        while (cut < box.size() - 1 && channel(box[cut].c, axis) <= mid)
            ++cut;
        std::vector<Paint> upper(box.begin() + static_cast<long>(cut), box.end());
        box.resize(cut);
        // This may reallocate `boxes`, so `box` must not be used after it.
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (const std::vector<Paint>& box : boxes)
        if (!box.empty())
            palette.push_back(average(box));
    return palette;
}

Image in_palette(const Image& img, const std::vector<Rgb>& palette)
{
    Image out = img;
    std::map<unsigned, Rgb> nearest;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgb c = img.get(x, y);
            if (c == kKey)
                continue;
            const unsigned v = static_cast<unsigned>(c.r) << 16 | c.g << 8 | c.b;
            auto it = nearest.find(v);
            if (it == nearest.end()) {
                // A dark pixel takes no lighter paint: the shade behind the
                // HUD's texts and round the sprites' outlines stays as deep.
                const double l = luminance(c);
                const bool dark = l < kKeepDark;
                const Rgb* best = nullptr;
                for (const Rgb& p : palette) {
                    // At luminance 0.10 the limit is 0.107; the small constant leaves some room
                    // near black.
                    if (dark && luminance(p) > l * 1.05 + 0.002)
                        continue;
                    if (!best || paint_distance(c, p) < paint_distance(c, *best))
                        best = &p;
                }
                // No paint was dark enough, so the first one serves; the palette must hold at
                // least one colour here.
                if (!best)
                    best = &palette.front();
                it = nearest.emplace(v, *best).first;
            }
            out.at(x, y) = it->second;
        }
    return out;
}
