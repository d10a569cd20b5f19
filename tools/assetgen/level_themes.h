// The seven level themes. Theme N (1..7) gives item N, block N, background N
// and level music N, and story level N is played in theme N; this table is
// the one place their names and colours live.
#pragma once
#include <array>
#include <string>

#include "image.h"
#include "paint.h"

constexpr int kBackgroundWidth = 1280;
constexpr int kBackgroundPeriod = 960;
constexpr int kScreenW = 320;
constexpr int kScreenH = 240;
// The HUD's light grey text sits in the top rows of every background: the
// score's box at the game's 40 points is at most this tall.
constexpr int kHudRows = 48;
constexpr Rgb kHudGrey{200, 200, 200};
// The HUD's two rows: the lives along the top and the item stock along the
// bottom, each as tall as a ship or an item.
constexpr int kHudBand = 24;

struct LevelTheme {
    const char* name;    // on its selection screen and in the story
    const char* motto;   // one line under the name
    Image (*background)();
    Image (*block)();
    Image (*item)();
    Rgb accent;  // frames and headings of the theme's screens
    Rgb deep;    // panel body behind text on the theme's screens
};

extern const std::array<LevelTheme, 7> kLevelThemes;
inline const LevelTheme& level_theme(int n) { return kLevelThemes[static_cast<std::size_t>(n - 1)]; }

// Theme N's pictures, painted once and kept: the selection screens and the
// story pages show them again. The background as the game scrolls it wears
// the HUD's two quiet bands; the scenery is the same world without them,
// for the full-screen pictures.
const Image& theme_background(int n);
const Image& theme_scenery(int n);
// Lays the quiet bands behind the HUD rows over a background: smoked glass
// in the world's own deep colour, edged by a dim line of its accent. They
// run the whole width, so they stand still while the world scrolls.
void lay_hud_bands(Image& img, const LevelTheme& t);
const Image& theme_block(int n);
const Image& theme_item(int n);

// Each world is painted from one palette of at most kWorldColours colours:
// its background, scenery, block and item are laid in it (the key stays the
// key), and so are the pages that show its scenery.
constexpr int kWorldColours = 24;
// Of these, the paints of the ground and the block's inks (a block's grid
// uses at most this many): the rest are the item's.
constexpr int kGroundColours = 12;
constexpr int kBlockColours = 8;

// Painters, one per theme and family.
Image nebula_background();
Image belt_background();
Image ocean_background();
Image jungle_background();
Image ice_background();
Image magma_background();
Image citadel_background();

Image nebula_block();
Image belt_block();
Image ocean_block();
Image jungle_block();
Image ice_block();
Image magma_block();
Image citadel_block();

Image nebula_item();
Image belt_item();
Image ocean_item();
Image jungle_item();
Image ice_item();
Image magma_item();
Image citadel_item();
