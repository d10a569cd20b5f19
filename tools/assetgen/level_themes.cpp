#include "level_themes.h"

#include <algorithm>

#include "palette.h"

// Row order is the numbering: moving a row changes which theme a number selects.
const std::array<LevelTheme, 7> kLevelThemes = {{
    {"Violet Nebula", "where the walls first rose", nebula_background, nebula_block, nebula_item,
     hex(0xd070e0), hex(0x1a0c30)},
    {"Rubble Belt", "a ring of broken moons", belt_background, belt_block, belt_item, hex(0xe0a050),
     hex(0x1e140e)},
    {"Sunken Sea", "pillars under the tide", ocean_background, ocean_block, ocean_item, hex(0x50c8d8),
     hex(0x06182a)},
    {"Emerald Wilds", "a jungle that ate the walls", jungle_background, jungle_block, jungle_item,
     hex(0x90d850), hex(0x0a1a0c)},
    {"Frost Caverns", "the moon's frozen halls", ice_background, ice_block, ice_item, hex(0xa8dcf8),
     hex(0x0c1630)},
    {"Magma Core", "where the blocks are forged", magma_background, magma_block, magma_item, hex(0xff8c28),
     hex(0x200808)},
    {"Iron Citadel", "the machine at the heart", citadel_background, citadel_block, citadel_item,
     hex(0xf0c040), hex(0x10141c)},
}};

namespace {

template <typename Paint>
const Image& painted_once(std::array<Image, 7>& cache, int n, Paint paint)
{
    Image& slot = cache[static_cast<std::size_t>(n - 1)];
    // Zero width marks a slot not painted yet.
    if (slot.width() == 0)
        slot = paint(level_theme(n));
    return slot;
}

// How much of its painted light each world's ground keeps: the play area
// stays darker than the columns, the ship and the item, so that they are
// what the eye finds.
constexpr std::array<double, 7> kGroundLight = {1.0, 0.65, 1.0, 0.75, 0.6, 1.0, 1.0};

// The pictures as their painters make them, before the world's palette.
const Image& painted_scenery(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [n](const LevelTheme& t) {
        Image img = t.background();
        const double keep = kGroundLight[static_cast<std::size_t>(n - 1)];
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.at(x, y) = scale(img.get(x, y), keep);
        return img;
    });
}

const Image& painted_background(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [n](const LevelTheme& t) {
        Image img = painted_scenery(n);
        lay_hud_bands(img, t);
        return img;
    });
}

const Image& painted_block(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [](const LevelTheme& t) { return t.block(); });
}

const Image& painted_item(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [](const LevelTheme& t) { return t.item(); });
}

const std::vector<Rgb>& palette_of(int n)
{
    static std::array<std::vector<Rgb>, 7> cache;
    std::vector<Rgb>& slot = cache[static_cast<std::size_t>(n - 1)];
    if (slot.empty()) {
        // The ground and the things on it each get their own paints, so a
        // wall of a colour its sky lacks keeps that colour.
        slot = world_palette({&painted_background(n), &painted_scenery(n)}, kGroundColours);
        // The block is drawn in few inks, and keeps every one of them.
        const std::vector<Rgb> block = world_palette({&painted_block(n)}, kBlockColours);
        slot.insert(slot.end(), block.begin(), block.end());
        // The item keeps every ink too: those the ground and the block do
        // not already hold (the outline's ink, say) take the slots that are
        // left. An item is drawn in few inks of its own, so that they fit
        // whatever paints the ground holds.
        const Image& item = painted_item(n);
        for (int y = 0; y < item.height(); ++y)
            for (int x = 0; x < item.width(); ++x) {
                const Rgb c = item.get(x, y);
                if (c != kKey && std::find(slot.begin(), slot.end(), c) == slot.end())
                    slot.push_back(c);
            }
    }
    return slot;
}

} // namespace

const Image& theme_scenery(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [n](const LevelTheme&) { return in_palette(painted_scenery(n), palette_of(n)); });
}

const Image& theme_background(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n,
                        [n](const LevelTheme&) { return in_palette(painted_background(n), palette_of(n)); });
}

const Image& theme_block(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [n](const LevelTheme&) { return in_palette(painted_block(n), palette_of(n)); });
}

const Image& theme_item(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [n](const LevelTheme&) { return in_palette(painted_item(n), palette_of(n)); });
}
