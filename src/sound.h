// The game's sound: the four effects, the one music and the sound switch.
#pragma once

#include <SDL_mixer.h>

#include "slot.h"

// False when no audio device could be opened: the game plays on silently.
bool open_mixer();
void load_effects();

void play_effect(const Slot<Mix_Chunk>& effect);
void load_music(const char* filename);
void start_music();
void stop_music();
void sound_on();
void sound_off();

// Around the pause screen.
void pause_music_for_pause_screen();
void resume_music_after_pause_screen();
