// The glyphs of the game's own texts, drawn anew for each size the game
// opens "evanescent.ttf" at: "speed: N" at 28 points, the score, the results
// and "Loading..." at 40, "COMBO: N" at 60. Each is drawn pixel by pixel at
// the size it is shown (strokes of 2, 3 and 5 px, bowls and joins turned on
// stepped corners), so the texts' pixels are game pixels like the art around
// them. Every other character of those sizes is the small design enlarged.
#pragma once
#include <vector>

struct StrikeGlyph {
    char ch;
    // '#' is ink; row 0 is the top of the capitals; every row is as wide as
    // the first, and the rows after the last are blank.
    std::vector<const char*> rows;
};

struct StrikeDesign {
    int points;
    int pixel;  // screen pixels per design pixel of the small design here
    const StrikeGlyph* begin;
    const StrikeGlyph* end;
};

// The sizes that carry drawn glyphs, in no particular order.
const StrikeDesign* strike_designs_begin();
const StrikeDesign* strike_designs_end();

// The drawn glyph of `c` at `points`, or nullptr when that size has none.
const StrikeGlyph* find_strike_glyph(int points, char c);

// Its width in screen pixels; its advance is that and one design pixel of
// the size, as the enlarged glyphs' is.
int strike_glyph_width(const StrikeGlyph& g);
bool strike_glyph_ink(const StrikeGlyph& g, int x, int y);
