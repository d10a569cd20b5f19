// Bringing the program up and taking it down.
#pragma once

// Start-up up to the main menu: libraries, display, fonts, mixer, effects,
// the splash and the loading. Returns 0 when the game can run, else the exit
// status to end with.
int start_up();

// Releases every slot, then closes the font library and the mixer.
void clean_up();

// Releases everything and hands the machine back to the launcher. Returns
// only if the launcher could not be started.
void leave_sequence();
