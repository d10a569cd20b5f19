// The program-wide variables: the state that outlives a game (the asset
// slots, mode, sound_state, high_score) and the state that the pieces of one
// game share. One instance each, named as the game's design names them.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "slot.h"

// Game globals: signed 32-bit, compared as signed, except score and high_score.
extern int mode;            // 0 story, 1 arcade
extern int level;           // 0 until the mode has set the game up
extern int speed;           // scroll speed, pixels per step
extern int ship_speed;      // vertical ship speed, pixels per step
extern int original_speed;  // the speed to restore when an item effect ends
extern int item_use;        // 1 while an item effect runs
extern const int item_length;  // the effect's length in whole seconds
extern int items;           // the item stock
extern int item_freq;       // spread of item placement
extern int life;
extern int columns;         // columns that left the screen in this level
extern int gapState;        // 1 while the ship is inside a gap
extern int combo;
extern int combo_state;     // 1 while the combo banner is shown
extern std::uint32_t score;
extern std::uint32_t high_score;
extern int bgX;             // background scroll offset, 0..960
extern int sound_state;     // 1 sound on, 0 off

// Every on-screen number and message is formatted here.
extern char buffer[80];
extern const SDL_Color textColor;

// The display surface, owned by SDL.
extern SDL_Surface* screen;

// Asset slots.
extern Slot<SDL_Surface> story_image, pause_image;
extern Slot<SDL_Surface> option1_image, option2_image, option3_image, menu;
extern Slot<SDL_Surface> ship_option1_image, ship_option2_image, ship_option3_image;
extern Slot<SDL_Surface> level_select1, level_select2, level_select3, level_select4,
    level_select5, level_select6, level_select7;
extern Slot<SDL_Surface> ship_image, item_image, block, background;
extern Slot<SDL_Surface> text, text2, combo_display, temp_surface1, temp_surface2;
extern Slot<TTF_Font> evanescent, evanescent_large, evanescent_small;
extern Slot<Mix_Chunk> get_item_sound, use_item_sound, win_sound, death_sound;
extern Slot<Mix_Music> music;
