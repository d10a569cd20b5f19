// Pictures: loading and blitting.
#pragma once

#include <SDL.h>

// Loads a picture converted to the display format, with cyan as its colour
// key; empty when the file cannot be loaded or converted.
SDL_Surface* load_image(const char* filename);

// Stores load_image(filename) into a picture slot.
template <class SlotT>
void load_into(SlotT& slot, const char* filename)
{
    slot.store(load_image(filename), filename);
}

void DrawIMG(SDL_Surface* img, SDL_Surface* target, int x, int y);
void DrawIMG(SDL_Surface* img, SDL_Surface* target, int x, int y, int w, int h, int x2, int y2);
