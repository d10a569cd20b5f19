// The full-screen pictures of the menus, the selections, the pause and the
// end of a game, and the main menu's entry pictures.
#pragma once
#include "image.h"

// The main menu's entry pictures are drawn at this place over its background.
constexpr int kOptionX = 132, kOptionY = 142, kOptionW = 188, kOptionH = 98;
// The entries' panel keeps this much of the screen's bottom-right corner free.
constexpr int kOptionMargin = 6;

Image splash_picture();
Image menu_background_picture();
Image menu_option_picture(int selected);  // 1 story, 2 arcade, 3 leave
Image ship_select_picture(int selected);  // 1..3
Image theme_select_picture(int theme);    // 1..7
Image pause_picture();
Image game_over_picture();
// The arcade results; the game prints the score at (0, 90) and the best
// score at (0, 170) over it.
Image results_picture(bool new_best);
