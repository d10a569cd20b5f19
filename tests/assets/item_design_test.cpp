// The items are drawn pixel by pixel, and a world's palette keeps every one
// of their inks: itemN.bmp holds exactly what its grid draws, the outline,
// the rim and the glint included, in every world. An ink lost to a nearby
// paint of the ground or the block merges two shades of a ramp, or turns a
// rib of the clam into the coral of the walls.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "data_picture.h"
#include "level_themes.h"
#include "worlds.h"

namespace {

unsigned packed(Rgb c) { return static_cast<unsigned>(c.r) << 16 | c.g << 8 | c.b; }

class ItemArt : public testing::TestWithParam<World> {};

TEST_P(ItemArt, ShipsAsDesigned)
{
    const int n = GetParam().n;
    // The design as the generator writes it: the grid with its outline, rim
    // and glint, nudged off the key like every keyed picture.
    Image design = level_theme(n).item();
    keep_off_key(design, true);
    const std::string file = "item" + std::to_string(n) + ".bmp";
    int w = 0, h = 0, i = 0;
    std::map<std::pair<unsigned, unsigned>, int> changed;
    std::map<unsigned, int> used;
    const bool loaded =
        for_each_data_pixel(std::string(GAPRUNNER_DATA_DIR) + "/" + file, &w, &h, [&](Uint8 r, Uint8 g, Uint8 b) {
            const int x = i % w, y = i / w;
            ++i;
            if (!design.inside(x, y))
                return;  // the sizes are held below
            const Rgb want = design.get(x, y);
            const Rgb got{r, g, b};
            ++used[packed(want)];
            if (got != want)
                ++changed[{packed(want), packed(got)}];
        });
    ASSERT_TRUE(loaded) << file;
    ASSERT_EQ(w, design.width()) << file;
    ASSERT_EQ(h, design.height()) << file;
    std::ostringstream lost;
    int pixels = 0;
    for (const auto& [inks, count] : changed) {
        char line[80];
        std::snprintf(line, sizeof line, "\n  %06x -> %06x: %d of its %d pixels", inks.first, inks.second, count,
                      used[inks.first]);
        lost << line;
        pixels += count;
    }
    EXPECT_EQ(pixels, 0) << file << " differs from its design in " << pixels << " pixels:" << lost.str();
}

// The ground takes its twelve paints and the block keeps its inks: an item
// is drawn so that the inks it does not share with its block fit in the
// slots that are left, so it ships as drawn whatever paints the ground
// happens to hold.
TEST_P(ItemArt, HasNoMoreInksOfItsOwnThanThePaletteHoldsForIt)
{
    const int n = GetParam().n;
    std::set<unsigned> block, own;
    const Image b = level_theme(n).block(), item = level_theme(n).item();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.get(x, y) != kKey)
                block.insert(packed(b.get(x, y)));
    for (int y = 0; y < item.height(); ++y)
        for (int x = 0; x < item.width(); ++x)
            if (item.get(x, y) != kKey && !block.count(packed(item.get(x, y))))
                own.insert(packed(item.get(x, y)));
    const int room = kWorldColours - kGroundColours - static_cast<int>(block.size());
    std::printf("[ inks     ] %-12s item%d.bmp: %zu of its own, room for %d\n", GetParam().name, n, own.size(), room);
    EXPECT_LE(static_cast<int>(own.size()), room) << "item" << n << ".bmp";
}

INSTANTIATE_TEST_SUITE_P(Art, ItemArt, testing::ValuesIn(kWorlds), world_name);

} // namespace
