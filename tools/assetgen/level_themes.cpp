/*
 * Holds the theme table and paints pictures on first request, keeping each for later calls. The
 * accessors pass their own static cache and a painter to painted_once, which fills an empty slot
 * and returns a reference to it. A background starts from the scenery, so asking for it first
 * fills both caches. Theme numbers must be 1 to 7, since n - 1 is the index.
 */
#include "level_themes.h"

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

} // namespace

const Image& theme_scenery(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [](const LevelTheme& t) { return t.background(); });
}

const Image& theme_background(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [n](const LevelTheme& t) {
        // This has to be a copy, or the bands would also appear in the cached scenery.
        Image img = theme_scenery(n);
        lay_hud_bands(img, t);
        return img;
    });
}

const Image& theme_block(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [](const LevelTheme& t) { return t.block(); });
}

const Image& theme_item(int n)
{
    static std::array<Image, 7> cache;
    return painted_once(cache, n, [](const LevelTheme& t) { return t.item(); });
}
