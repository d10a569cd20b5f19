// The files of the seven level themes: theme n's item, block, background and
// music (n from 1 to 7) are entry n - 1. The game loads them by these names
// and the asset generator writes them under the same.
#pragma once

struct ThemeFiles {
    const char* item;
    const char* block;
    const char* background;
    const char* music;
};

constexpr int theme_file_count = 7;

constexpr ThemeFiles theme_files[theme_file_count] = {
    {"item1.bmp", "block1.bmp", "background1.png", "level1.wav"},
    {"item2.bmp", "block2.bmp", "background2.png", "level2.wav"},
    {"item3.bmp", "block3.bmp", "background3.png", "level3.wav"},
    {"item4.bmp", "block4.bmp", "background4.png", "level4.wav"},
    {"item5.bmp", "block5.bmp", "background5.png", "level5.wav"},
    {"item6.bmp", "block6.bmp", "background6.png", "level6.wav"},
    {"item7.bmp", "block7.bmp", "background7.png", "level7.wav"},
};
