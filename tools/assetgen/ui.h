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
// The data is made for one build: the console's pictures name its buttons,
// the desktop's name its keys.
struct ButtonHint {
    const char* console;
    const char* keys;
};
extern const ButtonHint kConfirmHint;  // button 15: confirm, next, spend an item
extern const ButtonHint kPauseHint;    // button 8
extern const ButtonHint kAbandonHint;  // button 9
extern const ButtonHint kChooseHint;   // buttons 0 and 4
extern const ButtonHint kSpendHint;    // button 15 in a game, as the story names it

// The name of the button (or keys) in the build the data is made for.
std::string button_name(const ButtonHint& b);

// A small solid triangle pointing up (or down), `size` px tall, its apex
// centred on cx: the arrows of the up/down choices.
void draw_arrow(Image& img, int cx, int y, int size, bool up, Rgb c);

// Darkens a rectangle as if behind smoked glass; `keep` is what remains of
// the light (0..1).
void shade_rect(Image& img, int x, int y, int w, int h, double keep);
// The same with edges that step out over `feather` px in three flat tones,
// for a calm area that should not look like a box.
void shade_soft(Image& img, int x, int y, int w, int h, double keep, int feather);
// A framed window in the game's style: smoked glass, a one-pixel rim in
// `accent`, a dark outline, corners cut.
void glass_panel(Image& img, int x, int y, int w, int h, Rgb accent, double keep = 0.35);

// The logo "GAPRUNNER", centred on cx, its letters' tops at y (logo.cpp).
void draw_logo(Image& img, int cx, int y);

// A button's name as drawn: "(A)" in it is a round pad button.
int keys_width(const std::string& keys);
void draw_keys(Image& img, int x, int y, const std::string& keys, Rgb c);

// A hint line such as "ENTER  next", centred.
void draw_hint(Image& img, int cx, int y, const ButtonHint& b, const std::string& what);

// A 320x240 window of theme N's scenery (its background without the HUD
// bands) at offset bgx.
Image theme_view(int theme, int bgx);
// Columns of theme N's blocks over `img`, in the game's slots (30 px), with
// the listed gap slots (1..8) left open, and with a horizontal offset.
void draw_column(Image& img, int theme, int x, int gap1, int gap2, int y_offset = 0);
// A sprite drawn as the game draws it: never enlarged, one pixel a pixel.
void draw_sprite(Image& img, const Image& sprite, int x, int y);
