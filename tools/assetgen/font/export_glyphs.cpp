// export_glyphs FILE: writes the pixel font's printable ASCII glyphs and
// the glyphs drawn for the sizes the game opens it at, the ones
// "evanescent.ttf" is built from, as text:
//
//   pixel-font rows ROWS cap CAP   once: rows per glyph, rows above the baseline
//   glyph CODE WIDTH               the character code (decimal) and its width
//   ROW, ROWS times                WIDTH characters each, top row first, '#' is ink
//
// and after them, for each size with drawn glyphs:
//
//   strike POINTS PIXEL COUNT      the size, its pixels per design pixel, its glyphs
//   glyph CODE WIDTH ROWS          COUNT times: the code, the width in screen pixels
//   ROW, ROWS times                and rows, top row on the capitals' top
//
// A printable character without a glyph is an error: the font must cover
// them all.
#include <cstdio>
#include <string>

#include "art/pixel_font_glyphs.h"
#include "art/pixel_font_strikes.h"

namespace {

std::string describe()
{
    std::string out;
    out += "pixel-font rows " + std::to_string(kGlyphRows) + " cap " + std::to_string(kCapRows) + "\n";
    for (int c = 32; c <= 126; ++c) {
        const GlyphDesign* g = find_glyph(static_cast<char>(c));
        if (!g) {
            std::fprintf(stderr, "export_glyphs: the design has no glyph for '%c'\n", c);
            return {};
        }
        const int w = glyph_width(*g);
        out += "glyph " + std::to_string(c) + " " + std::to_string(w) + "\n";
        for (int y = 0; y < kGlyphRows; ++y) {
            for (int x = 0; x < w; ++x)
                out += glyph_ink(*g, x, y) ? '#' : '.';
            out += '\n';
        }
    }
    for (const StrikeDesign* s = strike_designs_begin(); s != strike_designs_end(); ++s) {
        out += "strike " + std::to_string(s->points) + " " + std::to_string(s->pixel) + " " +
               std::to_string(s->end - s->begin) + "\n";
        for (const StrikeGlyph* g = s->begin; g != s->end; ++g) {
            const int w = strike_glyph_width(*g);
            const int rows = static_cast<int>(g->rows.size());
            out += "glyph " + std::to_string(static_cast<unsigned char>(g->ch)) + " " + std::to_string(w) + " " +
                   std::to_string(rows) + "\n";
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < w; ++x)
                    out += strike_glyph_ink(*g, x, y) ? '#' : '.';
                out += '\n';
            }
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_glyphs FILE\n");
        return 2;
    }
    const std::string text = describe();
    if (text.empty())
        return 1;
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "export_glyphs: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
