// Lettering in the pictures, in the game's own pixel font (its design is in
// pixel_font_glyphs.h): proportional glyphs, 7 px capitals with 2 px
// descenders, drawn at whole-pixel scales so text stays crisp at 320x240.
#pragma once
#include <string>
#include <vector>

#include "image.h"
#include "art/pixel_font_glyphs.h"

constexpr int kFontAscent = kCapRows;
constexpr int kLineHeight = 11;

int text_width(const std::string& s, int scale = 1);

// Plain text with a one-pixel drop shadow (the body-text style).
void draw_text(Image& img, int x, int y, const std::string& s, Rgb c, Rgb shadow, int scale = 1);
void draw_text_centered(Image& img, int cx, int y, const std::string& s, Rgb c, Rgb shadow, int scale = 1);
// Headline style: filled with a vertical gradient from `top` to `bottom`,
// ringed by a one-pixel `edge` and a drop shadow. Scale applies to the
// glyph pixels; the ring stays one pixel wide, as a sprite's outline does.
void draw_headline(Image& img, int x, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge, int scale);
void draw_headline_centered(Image& img, int cx, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge,
                            int scale);

// Breaks `s` into lines no wider than `width` px at scale 1.
std::vector<std::string> wrap_text(const std::string& s, int width);
