// The seven level themes: the item, block and background pictures and the
// music of each. Level n of the story plays theme n; the arcade plays the
// theme picked on the theme selection.
#pragma once

constexpr int theme_count = 7;

// Loads theme n's item, block and background (n from 1 to 7) into their
// slots, in that order.
void load_theme(int n);

// Loads theme n's music, without starting it. Apart from load_theme, so that
// the story can load its pictures in between.
void load_theme_music(int n);
