/*
 * Measures, draws and wraps lettering made of glyph bitmaps. Two walkers step a pen along a string
 * and hand each ink pixel to a callback, so shadow, ink and mask passes share one layout. Body
 * text falls back to a substitute glyph for a character it lacks, while headlines throw. The
 * shaded headline is built in a mask of its own, coloured and rimmed there, then laid on the
 * picture over its shadow.
 */
#include "pixel_font.h"

#include <cstring>
#include <stdexcept>

#include "paint.h"
#include "art/pixel_font_glyphs.h"

namespace {

// Calls ink(x, y) for every ink pixel of `s`.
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

int text_width(const std::string& s)
{
    // Follows the same advance as for_each_ink, less the gap after the last glyph: widths 5 and 3
    // give 6 + 4 - 1 = 9. The shadow's extra column is not counted.
    int w = 0;
    for (char ch : s)
        w += glyph_width(glyph_or_question_mark(ch)) + 1;
    return w > 0 ? w - 1 : 0;
}

void draw_text(Image& img, int x, int y, const std::string& s, Rgb c, Rgb shadow)
{
    // The whole string's shadow goes down first, so no letter's shadow covers its neighbour's ink.
    for_each_ink(s, [&](int gx, int gy) { img.set(x + gx + 1, y + gy + 1, shadow); });
    for_each_ink(s, [&](int gx, int gy) { img.set(x + gx, y + gy, c); });
}

void draw_text_centered(Image& img, int cx, int y, const std::string& s, Rgb c, Rgb shadow)
{
    draw_text(img, cx - text_width(s) / 2, y, s, c, shadow);
}

namespace {

const HeadlineGlyph& headline_glyph(const HeadlineFace& face, char c)
{
    if (const HeadlineGlyph* g = find_headline_glyph(face, c))
        return *g;
    throw std::invalid_argument(std::string("no headline glyph for '") + c + "'");
}

// Calls ink(x, y) for every ink pixel of `s` in `face`; returns the width.
template <typename Ink>
int for_each_headline_ink(const HeadlineFace& face, const std::string& s, Ink ink)
{
    // `end` stops at the last glyph's ink, so trailing gaps and spaces add no width. With gap 2
    // and space 5, an 8 px glyph, a space and a 6 px glyph start the second at 8 + 2 + 5 = 15 and
    // return 21.
    int pen = 0, end = 0;
    for (char ch : s) {
        if (ch == ' ') {
            pen += face.space;
            continue;
        }
        const HeadlineGlyph& g = headline_glyph(face, ch);
        // The first row sets the width, so no other row may be shorter.
        const int w = static_cast<int>(std::strlen(g.rows[0]));
        for (int y = 0; y < static_cast<int>(g.rows.size()); ++y)
            for (int x = 0; x < w; ++x)
                if (g.rows[static_cast<std::size_t>(y)][x] == '#')
                    ink(pen + x, y);
        end = pen + w;
        pen = end + face.gap;
    }
    return end;
}

} // namespace

int headline_width(const std::string& s, Headline size)
{
    return for_each_headline_ink(headline_face(size), s, [](int, int) {});
}

void draw_headline(Image& img, int x, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge, Headline size)
{
    const HeadlineFace& face = headline_face(size);
    // Big titles get two rims and a deeper shadow so they hold against any
    // picture behind them.
    const bool big = size != Headline::medium;
    const int rims = big ? 2 : 1, drop = big ? 2 : 1;
    // Blank margin on each side, so the rims have room round the ink. A big title with ink 60 px
    // wide gets a pad of 4 and a mask 68 px wide.
    const int pad = rims + drop;
    const int w = headline_width(s, size) + 2 * pad, h = face.cap + 2 * pad;
    Image mask(w, h, kKey);
    for_each_headline_ink(face, s, [&](int gx, int gy) { mask.at(pad + gx, pad + gy) = top; });
    // Lit from the upper left: the upper half in `top`, its upper and left
    // edges paler still; the lower half in `bottom`. The big faces are
    // polished metal: a dark horizon line where the halves meet, and the
    // ground's glow reflected in the lowest rows.
    const int cap = face.cap, horizon = big ? cap * 11 / 20 : cap / 2, glow = cap - cap / 4;
    const Rgb lit = mix(top, Rgb{255, 255, 240}, 0.5), line = mix(bottom, edge, 0.5),
              reflected = mix(bottom, top, 0.45);
    // The edge tests read this copy, which holds the bare letter shapes while `mask` is
    // recoloured. Ink is told from ground by kKey, so `top` must not be that colour.
    const Image ink = mask;
    const auto inked = [&](int i, int j) { return ink.inside(i, j) && ink.get(i, j) != kKey; };
    for (int j = pad; j < pad + cap; ++j)
        for (int i = pad; i < w - pad; ++i) {
            if (!inked(i, j))
                continue;
            const int py = j - pad;
            Rgb c = bottom;
            if (py < horizon)
                c = !inked(i, j - 1) || (big && !inked(i - 1, j)) ? lit : top;
            else if (big && py == horizon)
                c = line;
            else if (big && py >= glow)
                c = reflected;
            mask.at(i, j) = c;
        }
    outline(mask, edge);
    // Runs on the mask already ringed in `edge`, so this rim lies outside the first. Both must be
    // drawn before the shadow is copied, for it to take in their shape.
    if (rims > 1)
        outline(mask, mix(edge, bottom, 0.25));
    Image shadow = mask;
    const Rgb shade{static_cast<std::uint8_t>(edge.r / 2), static_cast<std::uint8_t>(edge.g / 2),
                    static_cast<std::uint8_t>(edge.b / 2)};
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (shadow.get(i, j) != kKey)
                shadow.at(i, j) = shade;
    // Taking off `pad` puts the ink itself, not the mask's corner, at (x, y). The shadow goes
    // first so the lettering covers it.
    blit(img, shadow, x - pad + drop, y - pad + drop);
    blit(img, mask, x - pad, y - pad);
}

void draw_headline_centered(Image& img, int cx, int y, const std::string& s, Rgb top, Rgb bottom, Rgb edge,
                            Headline size)
{
    draw_headline(img, cx - headline_width(s, size) / 2, y, s, top, bottom, edge, size);
}

void draw_headline_flat(Image& img, int x, int y, const std::string& s, Rgb c, Rgb shadow, Headline size)
{
    const HeadlineFace& face = headline_face(size);
    for_each_headline_ink(face, s, [&](int gx, int gy) { img.set(x + gx + 1, y + gy + 1, shadow); });
    for_each_headline_ink(face, s, [&](int gx, int gy) { img.set(x + gx, y + gy, c); });
}

std::vector<std::string> wrap_text(const std::string& s, int width)
{
    std::vector<std::string> lines;
    std::string line, word;
    auto flush_word = [&]() {
        if (word.empty())
            return;
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than `width` is not split: it gets a line of its own, which then exceeds
        // the width.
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
            flush_word();
            // Pushed even when empty, so two newlines in a row keep a blank line, whereas repeated
            // spaces collapse into one.
            lines.push_back(line);
            line.clear();
        } else if (c == ' ') {
            flush_word();
        } else {
            word += c;
        }
    }
    flush_word();
    // A final newline adds no extra line, and an empty string gives no lines.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
