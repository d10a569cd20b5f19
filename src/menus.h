// The main menu, the ship and level-theme selections, and the picture screen
// that the modes use for their full-screen pictures.
#pragma once

#include <SDL.h>

#include "slot.h"

enum class MenuChoice { story, arcade, leave };

MenuChoice run_main_menu();
void run_ship_selection();
void run_theme_selection();

// A text drawn over a picture screen's picture.
struct Overlay {
    const Slot<SDL_Surface>* slot;
    int x;
    int y;
};

enum class PictureOrder { draw_first, poll_first };

// Shows `picture` (and its overlays) until button 15 is pressed.
void run_picture_screen(const Slot<SDL_Surface>& picture, PictureOrder order,
                        const Overlay* overlays = nullptr, int overlay_count = 0);
