#include "globals.h"

int mode = 0;
int level = 0;
int speed = 0;
int ship_speed = 0;
int original_speed = 0;
int item_use = 0;
const int item_length = 3;
int items = 0;
int item_freq = 0;
int life = 0;
int columns = 0;
int gapState = 0;
int combo = 0;
int combo_state = 0;
std::uint32_t score = 0;
std::uint32_t high_score = 0;
int bgX = 0;
int sound_state = 0;

char buffer[80];
const SDL_Color textColor = {200, 200, 200, 0};

SDL_Surface* screen = nullptr;

Slot<SDL_Surface> story_image, pause_image;
Slot<SDL_Surface> option1_image, option2_image, option3_image, menu;
Slot<SDL_Surface> ship_option1_image, ship_option2_image, ship_option3_image;
Slot<SDL_Surface> level_select1, level_select2, level_select3, level_select4,
    level_select5, level_select6, level_select7;
Slot<SDL_Surface> ship_image, item_image, block, background;
Slot<SDL_Surface> text, text2, combo_display, temp_surface1, temp_surface2;
Slot<TTF_Font> evanescent, evanescent_large, evanescent_small;
Slot<Mix_Chunk> get_item_sound, use_item_sound, win_sound, death_sound;
Slot<Mix_Music> music;
