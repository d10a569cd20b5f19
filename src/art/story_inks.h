// What a story page's picture may be painted in beside its world's palette:
// the shared UI's inks (the ships' own, as their sprites hold them, and
// the logo's on the credits), and the walls and treasures of other worlds
// that a page shows as those worlds paint them.
#pragma once

// The logo's inks, dark to light: its shadow, rim, the gold's two shades
// and its lit edge.
constexpr unsigned kStoryUiInks[] = {0x0d050a, 0x1a0a14, 0x814a1a, 0xb56a1d, 0xe88a20, 0xfff0a0, 0xfff8c8};

// A picture of another world on a page: the crumbling shows the walls of
// five worlds falling, the credits every world's treasure.
struct StoryGuest {
    const char* page;
    const char* picture;  // a theme's block or item, as theme_files names it
};

constexpr StoryGuest kStoryGuests[] = {
    {"story_image15.png", "block2.bmp"}, {"story_image15.png", "block3.bmp"}, {"story_image15.png", "block5.bmp"},
    {"story_image15.png", "block7.bmp"}, {"credits.png", "item2.bmp"},        {"credits.png", "item3.bmp"},
    {"credits.png", "item4.bmp"},        {"credits.png", "item5.bmp"},        {"credits.png", "item6.bmp"},
    {"credits.png", "item7.bmp"},
};
