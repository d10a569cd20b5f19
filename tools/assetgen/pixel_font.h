// Lettering in the pictures: body text in the game's own pixel font (its
// design is in pixel_font_glyphs.h), proportional glyphs, 7 px capitals with
// 2 px descenders; headlines in faces drawn for their sizes
// (headline_faces.h). Every pixel of either is one game pixel.
#pragma once
#include <string>
#include <vector>

#include "headline_faces.h"
#include "image.h"
#include "art/pixel_font_glyphs.h"

constexpr int kFontAscent = kCapRows;
constexpr int kLineHeight = 11;

int text_width(const std::string& s);

// Plain text with a one-pixel drop shadow (the body-text style).
void draw_text(Image& img, int x, int y, const std::string& s, Rgb c, Rgb shadow);
void draw_text_centered(Image& img, int cx, int y, const std::string& s, Rgb c, Rgb shadow);

// The ink's width of `s` in a headline face, rims and shadow aside.
int headline_width(const std::string& s, Headline size);
// Headline style: the glyphs' ink at (x, y), lit in two tones, `top` above
// and `bottom` below, with a lit upper edge, ringed by `edge` and a drop
// shadow (two rims and a deeper shadow from the large face up).
void draw_headline(Image& img, int x, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge, Headline size);
void draw_headline_centered(Image& img, int cx, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge,
                            Headline size);
// A headline face's glyphs in one flat colour over a one-pixel shadow, as
// body text is drawn: an entry not chosen.
void draw_headline_flat(Image& img, int x, int y, const std::string& s, Rgb c, Rgb shadow, Headline size);

// Breaks `s` into lines no wider than `width` px.
std::vector<std::string> wrap_text(const std::string& s, int width);
