#include "platform/web/web_text.h"

#include "art/pixel_font_glyphs.h"
#include "art/pixel_font_strikes.h"

namespace platform {

namespace {

// The font's em is 12 design pixels; its strikes draw each design pixel as
// a square of points / 12 screen pixels.
constexpr int pixels_per_em = 12;
// Below the baseline: the descenders and one row of air.
constexpr int descent_rows = kGlyphRows - kCapRows + 1;

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// The font holds printable ASCII; anything else is its '?'.
char font_character(char c) { return c >= 32 && c < 127 ? c : '?'; }

const GlyphDesign& font_glyph(char c) { return glyph_or_question_mark(font_character(c)); }

void set_ink(PixelText& out, int x, int y)
{
    if (y >= 0 && y < out.height)
        out.ink[static_cast<size_t>(y) * out.width + x] = 1;
}

// The glyph drawn for this size, as its own pixels, from the capitals' top;
// returns its advance.
int draw_own_glyph(PixelText& out, const StrikeGlyph& g, int scale, int pen, int top)
{
    const int w = strike_glyph_width(g);
    for (int row = 0; row < static_cast<int>(g.rows.size()); ++row)
        for (int col = 0; col < w; ++col)
            if (strike_glyph_ink(g, col, row))
                set_ink(out, pen + col, top + row);
    return w + scale;
}

// The small design's glyph, each design pixel a square of `scale`; returns
// its advance.
int draw_enlarged_glyph(PixelText& out, const GlyphDesign& g, int scale, int pen, int top)
{
    const int w = glyph_width(g);
    for (int row = 0; row < kGlyphRows; ++row)
        for (int col = 0; col < w; ++col)
            if (glyph_ink(g, col, row))
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        set_ink(out, pen + col * scale + dx, top + row * scale + dy);
    return (w + 1) * scale;
}

int advance(int points, int scale, char c)
{
    if (const StrikeGlyph* own = find_strike_glyph(points, font_character(c)))
        return strike_glyph_width(*own) + scale;
    return (glyph_width(font_glyph(c)) + 1) * scale;
}

}  // namespace

PixelText render_pixel_text(int points, const char* text)
{
    const int scale = points / pixels_per_em;
    // FreeType rounds the line's metrics away from the baseline, and SDL_ttf
    // adds the baseline's own row.
    const int ascent = ceil_div(kCapRows * points, pixels_per_em);
    const int descent = ceil_div(descent_rows * points, pixels_per_em);
    PixelText out;
    out.height = ascent + descent + 1;
    for (const char* c = text; *c; ++c)
        out.width += advance(points, scale, *c);
    out.ink.assign(static_cast<size_t>(out.width) * out.height, 0);
    const int top = ascent - kCapRows * scale;
    int pen = 0;
    for (const char* c = text; *c; ++c) {
        if (const StrikeGlyph* own = find_strike_glyph(points, font_character(*c)))
            pen += draw_own_glyph(out, *own, scale, pen, top);
        else
            pen += draw_enlarged_glyph(out, font_glyph(*c), scale, pen, top);
    }
    return out;
}

}  // namespace platform
