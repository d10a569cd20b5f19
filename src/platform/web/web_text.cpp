#include "platform/web/web_text.h"

#include "art/pixel_font_glyphs.h"

namespace platform {

namespace {

// The font's em is 12 design pixels; its strikes draw each design pixel as
// a square of points / 12 screen pixels.
constexpr int pixels_per_em = 12;
// Below the baseline: the descenders and one row of air.
constexpr int descent_rows = kGlyphRows - kCapRows + 1;

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// The font holds printable ASCII; anything else is its '?'.
const GlyphDesign& font_glyph(char c)
{
    const bool printable = c >= 32 && c < 127;
    return glyph_or_question_mark(printable ? c : '?');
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
        out.width += (glyph_width(font_glyph(*c)) + 1) * scale;
    out.ink.assign(static_cast<size_t>(out.width) * out.height, 0);
    const int top = ascent - kCapRows * scale;
    int pen = 0;
    for (const char* c = text; *c; ++c) {
        const GlyphDesign& g = font_glyph(*c);
        const int w = glyph_width(g);
        for (int row = 0; row < kGlyphRows; ++row) {
            for (int col = 0; col < w; ++col) {
                if (!glyph_ink(g, col, row))
                    continue;
                for (int dy = 0; dy < scale; ++dy) {
                    const int y = top + row * scale + dy;
                    if (y < 0 || y >= out.height)
                        continue;
                    for (int dx = 0; dx < scale; ++dx)
                        out.ink[static_cast<size_t>(y) * out.width + pen + col * scale + dx] = 1;
                }
            }
        }
        pen += (w + 1) * scale;
    }
    return out;
}

}  // namespace platform
