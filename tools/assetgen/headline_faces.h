// The lettering of the pictures' headlines: capitals, digits and '!' in
// three faces, each drawn pixel by pixel for its own size (not the small
// font enlarged), so a headline's pixels are game pixels like the art's.
#pragma once
#include <vector>

enum class Headline {
    medium,  // 12 px capitals, 2 px strokes: entries, selections, tabs, page headings
    large,   // 19 px, 3 px strokes: a world's name, a new record
    huge,    // 26 px, 4 px strokes: a word that fills its panel
};

struct HeadlineGlyph {
    char ch;
    // '#' is ink; every row is as wide as the first.
    std::vector<const char*> rows;
};

struct HeadlineFace {
    int cap;    // rows of every glyph
    int gap;    // blank columns after a glyph
    int space;  // the width of ' '
    const HeadlineGlyph* begin;
    const HeadlineGlyph* end;
};

const HeadlineFace& headline_face(Headline size);
// The glyph of `c` in `face`, or nullptr when the face has none.
const HeadlineGlyph* find_headline_glyph(const HeadlineFace& face, char c);
