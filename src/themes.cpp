#include "themes.h"

#include "draw.h"
#include "globals.h"
#include "sound.h"

namespace {

struct Theme {
    const char* item;
    const char* block;
    const char* background;
    const char* music;
};

const Theme themes[theme_count] = {
    {"item1.bmp", "block1.bmp", "background1.png", "level1.wav"},
    {"item2.bmp", "block2.bmp", "background2.png", "level2.wav"},
    {"item3.bmp", "block3.bmp", "background3.png", "level3.wav"},
    {"item4.bmp", "block4.bmp", "background4.png", "level4.wav"},
    {"item5.bmp", "block5.bmp", "background5.png", "level5.wav"},
    {"item6.bmp", "block6.bmp", "background6.png", "level6.wav"},
    {"item7.bmp", "block7.bmp", "background7.png", "level7.wav"},
};

}  // namespace

void load_theme(int n)
{
    const Theme& theme = themes[n - 1];
    load_into(item_image, theme.item);
    load_into(block, theme.block);
    load_into(background, theme.background);
}

void load_theme_music(int n) { load_music(themes[n - 1].music); }
