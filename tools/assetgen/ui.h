// The look shared by every full-screen picture: framed panels, the gold
// headline, the button hints, and game scenes built from the real sprites.
#pragma once
#include <string>

#include "image.h"
#include "paint.h"

// Headline colours of the whole game: gold on a dark rim.
extern const Rgb kGoldTop, kGoldBottom, kRim;
// Body text and its shadow; dim text for hints.
extern const Rgb kTextLight, kTextDim, kTextShadow;

// The buttons as the player knows them, on the console and on a keyboard.
struct ButtonHint {
    const char* console;
    const char* keys;
};
extern const ButtonHint kConfirmHint;  // button 15
extern const ButtonHint kPauseHint;    // button 8
extern const ButtonHint kAbandonHint;  // button 9
extern const ButtonHint kChooseHint;   // buttons 0 and 4

// Darkens a rectangle as if behind smoked glass; `keep` is what remains of
// the light (0..1).
void shade_rect(Image& img, int x, int y, int w, int h, double keep);
// The same with edges that fade out over `feather` px, for a calm area
// that should not look like a box.
void shade_soft(Image& img, int x, int y, int w, int h, double keep, int feather);
// A framed window in the game's style: smoked glass, a one-pixel rim in
// `accent`, a dark outline, corners cut.
void glass_panel(Image& img, int x, int y, int w, int h, Rgb accent, double keep = 0.35);

// "GAPRUNNER" in the logo style, centred on cx.
void draw_logo(Image& img, int cx, int y, int scale);

// A hint line such as "Y / ENTER  next", centred.
void draw_hint(Image& img, int cx, int y, const ButtonHint& b, const std::string& what);

// A 320x240 window of theme N's scenery (its background without the HUD
// bands) at offset bgx.
Image theme_view(int theme, int bgx);
// Columns of theme N's blocks over `img`, in the game's slots (30 px), with
// the listed gap slots (1..8) left open, and with a horizontal offset.
void draw_column(Image& img, int theme, int x, int gap1, int gap2, int y_offset = 0);
// A sprite drawn 1x or enlarged.
void draw_sprite(Image& img, const Image& sprite, int x, int y, int scale = 1);
