// Drawing helpers shared by every picture family: flat shapes, short colour
// ramps laid in bands, sprite
// blits that honour the cyan key, and the dark outline every sprite wears.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "image.h"

using Ramp = std::vector<Rgb>;

Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double k);
Rgb hex(unsigned v);

// Where two colours of a ramp meet: the threshold between them is the
// middle, and only within kMeetBand of it do the two alternate in a checker,
// so a gradient is bands of flat colour joined by a line of dither at most
// a pixel or two wide, never a dither over a surface.
constexpr double kMeetBand = 0.015;
double meet(int x, int y);
// `v` in [0, 1] picks a colour from the ramp, dark to light: the nearest
// entry, in bands (see meet).
Rgb ramp_at(const Ramp& ramp, double v, int x, int y);

void fill_rect(Image& img, int x, int y, int w, int h, Rgb c);
void hline(Image& img, int x0, int x1, int y, Rgb c);
void vline(Image& img, int x, int y0, int y1, Rgb c);
void line(Image& img, int x0, int y0, int x1, int y1, Rgb c);
void fill_circle(Image& img, int cx, int cy, int r, Rgb c);
void fill_ellipse(Image& img, int cx, int cy, int rx, int ry, Rgb c);
struct Pt {
    int x, y;
};
void fill_polygon(Image& img, const std::vector<Pt>& pts, Rgb c);

// A lit ball: the ramp runs from its shadow to its highlight, lit from the
// upper left, with dithered steps.
void shade_ball(Image& img, int cx, int cy, int r, const Ramp& ramp);

// A sprite drawn pixel by pixel: one string a row, one character a pixel,
// each character a paint of `inks`; '.' (and any character not listed) is
// the key.
struct Ink {
    char name;
    Rgb c;
};
Image pixel_grid(const std::vector<std::string>& rows, std::initializer_list<Ink> inks);

// Sprite helpers: key pixels are not drawn.
void blit(Image& dst, const Image& src, int x, int y);
// Key pixels touching an opaque one (4-neighbourhood) become `c`.
void outline(Image& img, Rgb c);

// An opaque pixel with a key pixel (or the picture's border) beside it.
bool on_outline(const Image& img, int x, int y);

// The light rim every sprite wears just inside its dark outline: each pixel
// touching the outline and darker than `min_luminance` takes `rim(c, lifted)`,
// where `lifted` is its colour `c` brightened to `min_luminance`. Dark
// outline and light rim together keep the shape clear over any ground.
void rim_light(Image& img, double min_luminance, const std::function<Rgb(Rgb c, Rgb lifted)>& rim);
// The sprites' rim: with a near-black outline it gives 3:1 at the edge over
// grounds of every luminance.
constexpr double kRimLuminance = 0.45;

// WCAG relative luminance.
double luminance(Rgb c);
// Pales a colour towards white until its luminance is at least `floor`.
Rgb lift_luminance(Rgb c, double floor);
// Darkens pixels until their luminance is at most `limit` (keeps hue).
Rgb limit_luminance(Rgb c, double limit);
