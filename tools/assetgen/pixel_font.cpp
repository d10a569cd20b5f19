/*
 * Measures, draws and wraps text, with every glyph taken from one lookup so that measured and
 * drawn widths agree. Plain text goes straight onto the picture as scaled squares, shadow first.
 * Headlines are built on a separate key-coloured mask, where they are filled and ringed, and are
 * then blitted over a darkened copy of themselves. Centring and wrapping both rest on text_width.
 */
#include "pixel_font.h"

#include "paint.h"
#include "art/pixel_font_glyphs.h"

namespace {

// Calls ink(x, y) for every ink pixel of `s` at scale 1.
template <typename Ink>
void for_each_ink(const std::string& s, Ink ink)
{
    int pen = 0;
    for (char ch : s) {
        const GlyphDesign& g = glyph_or_question_mark(ch);
        const int w = glyph_width(g);
        for (int y = 0; y < kGlyphRows; ++y)
            for (int x = 0; x < w; ++x)
                if (glyph_ink(g, x, y))
                    ink(pen + x, y);
        pen += w + 1;
    }
}

} // namespace

int text_width(const std::string& s, int scale)
{
    int w = 0;
    for (char ch : s)
        w += glyph_width(glyph_or_question_mark(ch)) + 1;
    // Each glyph adds its width plus a gap, and the gap after the last one is taken off. Glyphs 5
    // and 3 wide give 6 + 4 - 1 = 9, or 18 at scale 2; an empty string gives 0.
    return (w > 0 ? w - 1 : 0) * scale;
}

void draw_text(Image& img, int x, int y, const std::string& s, Rgb c, Rgb shadow, int scale)
{
    // The whole string's shadow is drawn before its face, so no letter's shadow can fall on a
    // neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        const int off = pass == 0 ? scale : 0;
        const Rgb col = pass == 0 ? shadow : c;
        for_each_ink(s, [&](int gx, int gy) {
            fill_rect(img, x + gx * scale + off, y + gy * scale + off, scale, scale, col);
        });
    }
}

void draw_text_centered(Image& img, int cx, int y, const std::string& s, Rgb c, Rgb shadow, int scale)
{
    draw_text(img, cx - text_width(s, scale) / 2, y, s, c, shadow, scale);
}

void draw_headline(Image& img, int x, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge, int scale)
{
    // Big titles get two rims and a deeper shadow so they hold against any
    // picture behind them.
    const int rims = scale >= 3 ? 2 : 1, drop = scale >= 3 ? 2 : 1;
    // Outlining can only recolour pixels inside the mask, so the margin must be at least as wide
    // as the rims.
    const int pad = rims + drop;
    const int w = text_width(s, scale) + 2 * pad, h = kGlyphRows * scale + 2 * pad;
    const int cap = kFontAscent * scale;
    Image mask(w, h, kKey);
    for_each_ink(s, [&](int gx, int gy) {
        for (int j = 0; j < scale; ++j)
            for (int i = 0; i < scale; ++i) {
                const int px = gx * scale + i, py = gy * scale + j;
                const double t = py / static_cast<double>(cap - 1);
                Rgb c;
                if (scale >= 3) {
                    // Polished metal: light above a dark horizon line, and
                    // the reflected glow of the ground below it.
                    const int horizon = cap * 11 / 20;
                    // With 7-row capitals at scale 3, cap is 21 and horizon 11: row 0 is the
                    // glint, rows 1 to 10 the light part, row 11 the dark line, and the glow
                    // starts at row 12.
                    if (py == 0)
                        c = mix(top, Rgb{255, 255, 255}, 0.5);
                    else if (py < horizon)
                        c = ramp_at(Ramp{top, mix(top, bottom, 0.4)}, py / double(horizon), px, py);
                    else if (py == horizon)
                        c = mix(bottom, edge, 0.5);
                    else
                        c = ramp_at(Ramp{bottom, mix(bottom, top, 0.45)}, (py - horizon) / double(cap - horizon), px,
                                    py);
                } else {
                    // Only scale 2 gets the bright top row here; at scale 1 it would take a whole
                    // row of the glyph.
                    c = gy == 0 && j == 0 && scale > 1
                            ? mix(top, Rgb{255, 255, 240}, 0.5)
                            : ramp_at(Ramp{top, mix(top, bottom, 0.5), bottom}, t, px, py);
                }
                mask.at(pad + px, pad + py) = c;
            }
    });
    // Each call adds one ring. The second sees the first as opaque, so its softer colour lands
    // outside it.
    outline(mask, edge);
    if (rims > 1)
        outline(mask, mix(edge, bottom, 0.25));
    // Copied after the rims are on, so the shadow has the full ringed shape.
    Image shadow = mask;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (shadow.get(i, j) != kKey)
                shadow.at(i, j) = Rgb{static_cast<std::uint8_t>(edge.r / 2), static_cast<std::uint8_t>(edge.g / 2),
                                      static_cast<std::uint8_t>(edge.b / 2)};
    // Taking pad off puts the glyphs' own corner, not the rim's, at (x, y). The shadow goes first
    // so the letters cover it.
    blit(img, shadow, x - pad + drop, y - pad + drop);
    blit(img, mask, x - pad, y - pad);
}

void draw_headline_centered(Image& img, int cx, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge,
                            int scale)
{
    draw_headline(img, cx - text_width(s, scale) / 2, y, s, top, bottom, edge, scale);
}

// Fills lines greedily. Runs of spaces collapse to one, and a newline always ends the line, so two
// in a row leave an empty one.
std::vector<std::string> wrap_text(const std::string& s, int width)
{
    std::vector<std::string> lines;
    std::string line, word;
    auto flush_word = [&]() {
        if (word.empty())
            return;
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word too wide by itself still goes onto an empty line uncut, so such a line can exceed
        // `width`.
        if (!line.empty() && text_width(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (char c : s) {
        if (c == '\n') {
            // The pending word must join its line before the line is stored, or it would slip to
            // the next one.
            flush_word();
            lines.push_back(line);
            line.clear();
        } else if (c == ' ') {
            flush_word();
        } else {
            word += c;
        }
    }
    flush_word();
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
