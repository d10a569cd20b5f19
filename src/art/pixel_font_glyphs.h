// The design of the game's pixel font: one table of glyphs from which both
// the lettering in the pictures and the TrueType font "evanescent.ttf" are
// made, so the texts the game renders look like the words painted around
// them. At the sizes the game opens the font at, the characters of its own
// texts are drawn anew for the size (pixel_font_strikes.h).
#pragma once
#include <array>
#include <cstddef>

// Rows 0 to kCapRows - 1 stand on the baseline; the rows below hold
// descenders. Every glyph is followed by one blank column.
constexpr int kCapRows = 7;
constexpr int kGlyphRows = 9;

// A solid right-pointing triangle ("next page", the menu cursor). It sits
// where the old character sets kept it, outside printable ASCII, so '~' can
// be a tilde.
constexpr char kPointerGlyph = '\x10';

struct GlyphDesign {
    char ch;
    // '#' is ink; an empty row is blank; every other row is as wide as row 0.
    std::array<const char*, kGlyphRows> rows;
};

// Every glyph of the design, in no particular order.
const GlyphDesign* glyph_designs_begin();
const GlyphDesign* glyph_designs_end();

// The glyph of `c`, or nullptr when the design has none.
const GlyphDesign* find_glyph(char c);
// The glyph of `c`, or '?' when the design has none.
const GlyphDesign& glyph_or_question_mark(char c);

int glyph_width(const GlyphDesign& g);
bool glyph_ink(const GlyphDesign& g, int x, int y);
