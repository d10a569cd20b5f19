// The column blocks, 40x30, one a world, drawn pixel by pixel: one
// character a pixel, '.' the key. Eight stack into a column, so every block
// is a whole stone or plate with its own outline: the near-black outline
// rows of two stacked blocks read as the seam between them. The light rim
// inside the outline (brightest on the top and left, where the light comes
// from) keeps a column's edge clear over a dark sky, the outline over a
// light one.
//
// "speed: N" and "COMBO: N" are drawn in grey over the columns, so the
// faces are dark: only the rim, the edges that catch the light and a few
// accents are light enough to take the grey's contrast.
#include <stdexcept>
#include <string>
#include <vector>

#include "level_themes.h"

namespace {

// Every grid below is drawn by hand to this size, so these two numbers can't be changed alone: all
// seven blocks would have to be redrawn, and the 40x30 in the error text below is written out
// separately. Eight blocks of 30 rows make a column 240 pixels tall.
constexpr int kBlockW = 40, kBlockH = 30;

// Each block function ends here, so the size rule is kept in one place. The inks belong to the
// call, not to the file: the same letter may stand for another colour in the next block, and a
// letter used in a grid needs its entry in that block's own list.
Image block_grid(const std::vector<std::string>& rows, std::initializer_list<Ink> inks)
{
    // The image is built afresh on each call; only the rows of text are kept between calls.
    Image b = pixel_grid(rows, inks);
    // The rows are plain strings, so the compiler can't notice a row lost or typed twice in an
    // edit. With one row dropped the height comes out as 29 and the tool stops here instead of
    // passing on a block that leaves a gap in the column. It is a logic_error because the fault
    // would lie in the source text, not in any input. Only the size is checked: a wrong letter
    // inside a full-sized grid is a matter for the eye.
    if (b.width() != kBlockW || b.height() != kBlockH)
        throw std::logic_error("a block's grid is 40x30");
    return b;
}

} // namespace

// A framed plate with a sunken panel and a gem in it. Depth comes from which side is light: the
// frame and its four corner studs have 'l' at the top and left and 'k' at the bottom and right, so
// they stand out, while the panel swaps the two, 'k' at the top and left and 'l' at the bottom and
// right, so it sinks in. Swapping the letters on one edge alone breaks the effect.
Image nebula_block()
{
    // Static, so the strings are built on the first call and then reused; const, as every later
    // call reads the same rows. The gem fills rows 9 to 21 and columns 14 to 26, counted from 0,
    // which makes it 13 by 13 around row 15, column 20, where the 'w' cross sits. Moving it means
    // shifting its 'k' and 'l' edges along with it.
    static const std::vector<std::string> rows = {
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhsk",
        "khlllllllllllllllllllllllllllllllllllksk",
        "khlmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmksk",
        "khlmhlmmmmmmmmmmmmmmmmmmmmmmmmmmmmhlmksk",
        "khlmlkmmmmmmmmmmmmmmmmmmmmmmmmmmmmlkmksk",
        "khlmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkmmmmksk",
        "khlmmmmkddddddddddddddddddddddddlmmmmksk",
        "khlmmmmkddddddddddddddddddddddddlmmmmksk",
        "khlmmmmkddddddddddddkdddddddddddlmmmmksk",
        "khlmmmmkdddddddddddkskddddddddddlmmmmksk",
        "khlmmmmkddddddddddksyskdddddddddlmmmmksk",
        "khlmmmmkdddddddddksyyyskddddddddlmmmmksk",
        "khlmmmmkddddddddksyyyyysldddddddlmmmmksk",
        "khlmmmmkdddddddksyyywyyyslddddddlmmmmksk",
        "khlmmmmkddddddksyyywwwyyysldddddlmmmmksk",
        "khlmmmmkdddddddksyyywyyyslddddddlmmmmksk",
        "khlmmmmkddddddddksyyyyysldddddddlmmmmksk",
        "khlmmmmkdddddddddksyyyslddddddddlmmmmksk",
        "khlmmmmkddddddddddlsysldddddddddlmmmmksk",
        "khlmmmmkdddddddddddlslddddddddddlmmmmksk",
        "khlmmmmkddddddddddddldddddddddddlmmmmksk",
        "khlmmmmkddddddddddddddddddddddddlmmmmksk",
        "khlmmmmklllllllllllllllllllllllllmmmmksk",
        "khlmhlmmmmmmmmmmmmmmmmmmmmmmmmmmmmhlmksk",
        "khlmlkmmmmmmmmmmmmmmmmmmmmmmmmmmmmlkmksk",
        "khlmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmksk",
        "khlkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkksk",
        "khsssssssssssssssssssssssssssssssssssssk",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
    };
    // 'k' has the same value in all seven palettes, which is what lets the bottom row of one block
    // and the top row of the next merge into one seam two pixels thick. 's' is both the shaded
    // right and bottom rim and the border of the gem, so a change to it shows in both places.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xe8b858)},
                             {'s', hex(0xcca464)},
                             {'l', hex(0x7c5c1c)},
                             {'m', hex(0x4a3410)},
                             {'d', hex(0x2c1c08)},
                             {'y', hex(0xf8c840)},
                             {'w', hex(0xfff090)}});
}

// Two rock plates held by a riveted metal band. The band, rows 12 to 18, runs from outline to
// outline and interrupts the side rims: its light comes from the 's' row along its top and its
// shade from the '1' row along its bottom. The plate above is mostly '3' and the one below mostly
// '2', so the block darkens downwards.
Image belt_block()
{
    // The corners are cut in two steps, two key pixels and then one, and the outline follows the
    // cut diagonally. The sky therefore shows through small notches at both sides of each seam in
    // a column. The cut must stay the same at the top and bottom for the notches to be
    // symmetrical.
    static const std::vector<std::string> rows = {
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
        ".khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhk.",
        "khuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu33sk",
        "kh3333333333333333333333u3333333333322sk",
        "kh3333uuu33333333333333ukk233333333222sk",
        "kh333u3kkk1333333333333312333333333222sk",
        "kh333ukkk12333333333333333333333332222sk",
        "kh33333k123333333uu3333333333333332222sk",
        "kh333332223333333k13333333333333322222sk",
        "kh333333333333333333333333333333322222sk",
        "kh333333333333333333333333333333222222sk",
        "kh333333333333333333333333333333222222sk",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "kssssssssssssssssssssssssssssssssssssssk",
        "kuuuuuh1uuuuuuuuuuuuh1uuuuuuuuuuuuh1uuuk",
        "kuuuuu1kuuuuuuuuuuuu1kuuuuuuuuuuuu1kuuuk",
        "kuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuk",
        "k11111111111111111111111111111111111111k",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "kh222222222222222222222221111111111111sk",
        "kh222222222222222222222222111111111111sk",
        "kh22222222222222222222222221111uuu3111sk",
        "kh22222222u3222222222222222211u3kkk111sk",
        "kh2222222ukk222222222222222221ukkk1211sk",
        "kh222222221222222222222222222213k12311sk",
        "kh222222222222222222222222222221222111sk",
        "kh222222222222222222222222222222111111sk",
        "kh2111111111111111111111111111111kkkkksk",
        ".kssssssssssssssssssssssssssssssssssssk.",
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.."
    };
    // Digits are shades of the face, and a higher digit is a lighter one; this order holds in each
    // palette that uses digits, though the colours differ from block to block. 'u' is lighter than
    // '3' and does several jobs: the body of the band, the lit top row of the upper plate and the
    // lit lips of the pits.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xa8b4c8)},
                             {'s', hex(0x9aa8bc)},
                             {'3', hex(0x3a4458)},
                             {'2', hex(0x2a3244)},
                             {'1', hex(0x1c2230)},
                             {'u', hex(0x566270)}});
}

// Branches on a dark ground under a green fringe. A branch is a pair of pixels, '4' on the left
// and '3' on the right, so it looks round under light from the left, and several tips end in the
// rim's bright 'h'. Keep the pair together when bending a branch, or it turns flat.
Image ocean_block()
{
    // Here only the single corner pixel is key. The fringe begins in row 2, inside the rim, so the
    // bright top edge stays whole above it; '1' shows between the strands as they thin out
    // downwards.
    static const std::vector<std::string> rows = {
        ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
        "khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhsk",
        "khLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLsk",
        "khLLLLgLLLLLggLLLLgLLLLLgLLLLggLLLLLggsk",
        "khggLg1ggLLg11gLgg1gLLgg1ggLg11ggLgg11sk",
        "kh1ggg11ggg111ggg11gggg111ggg111ggg111sk",
        "kh1gg111ggg1111gg111ggg111gg1111gg1111sk",
        "kh11g1111gg1111g1111gg11111g11111g1111sk",
        "kh1111111g11111111111g1111111111111111sk",
        "kh111111111111111111111111111111111111sk",
        "kh11h4111111h41111111111111111111h4111sk",
        "kh11431111114311111111h411111111143111sk",
        "kh114311111143111111114311111111143111sk",
        "kh111431111143111111114311h41111431111sk",
        "kh111431111431111111114311431111431111sk",
        "kh111431111431111111143111431111431111sk",
        "kh1111431143111h4111143111143114311111sk",
        "kh111143143111143111431111143143111111sk",
        "kh111143143111114314311111114431111111sk",
        "kh111114431111114314311111114311111111sk",
        "kh111114311111114343111111114311111111sk",
        "kh111114311111111431111111114311111111sk",
        "kh111114311111444444411111114311111111sk",
        "kh1111143111443333333311111143111h1111sk",
        "kh111143111433111113333111143111111111sk",
        "kh111143114333333333111331143111111111sk",
        "kh111143114311113333333311143111111111sk",
        "kh111143114333331111133311143111111111sk",
        "khsssssssssssssssssssssssssssssssssssssk",
        ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk."
    };
    // This palette skips '2': the ground is '1', and there is no middle shade between it and the
    // branches. '1' is nearly as dark as the outline, so it is the rim that separates the face
    // from the edge of the block.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xf8b0a8)},
                             {'s', hex(0xe09a98)},
                             {'4', hex(0xb8505a)},
                             {'3', hex(0x7a3040)},
                             {'1', hex(0x1e0c14)},
                             {'L', hex(0x3a7a44)},
                             {'g', hex(0x1e5232)}});
}

// Two courses of stone with growth over them. The upright joint is at column 26 in the upper
// course and at column 12 in the lower, so the joints don't line up and the wall looks bonded. The
// stem starts under the top edge, crosses the level joint in row 15 and goes on down to the right,
// with '1' pixels beside it as its shadow.
Image jungle_block()
{
    // The top differs from the other blocks: rows 1 to 3 are green and take the place of the
    // bright 'h' rim, which starts only in row 4 at the left. 'M' in row 1 is thus the light edge
    // that keeps the top of the block clear.
    static const std::vector<std::string> rows = {
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "kMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMk",
        "kmMMmmmmmMMMmmmmmMMmmmmmMMMmmmmmmMMmmmmk",
        "kmmmm222mmmmm222mmmm222mmmmm2222mmmmm1sk",
        "kh1122222m112222211222221m132222211221sk",
        "kh32222222m122222222222221k32222222221sk",
        "kh32222222mmm2222222222221k32222222221sk",
        "kh32222222mMm2222222222221k32222222221sk",
        "kh32222222mmm1222222222221k32221222221sk",
        "kh3222221k222mm12222222221k32222222221sk",
        "kh3222222122222mm122222221k32222222221sk",
        "kh322222222222222mm1222221k32222222221sk",
        "kh32222222222222222mmmm221k32222222221sk",
        "kh322222222222222222mMm221k32222222221sk",
        "kh111111111111111111mmm111k11111111111sk",
        "khkkkkkkkkkkkkkkkkkmMmkm1kkkkkkkkkkkkksk",
        "kh3333333331k333333mm333m1333333333331sk",
        "kh3222222221k32222222222m1222222222221sk",
        "kh3222222221k32222222222m1222222222221sk",
        "kh3222222221k32222222222m1222222222221sk",
        "kh3222222221k322222222222m122222222221sk",
        "kh3222222221k32222221k2222mm1mm2222221sk",
        "kh3222122221k322222222222222mMm2222221sk",
        "kh3222222221k322222222222222mmmm122221sk",
        "kh3222222221k3222222222222222222m12221sk",
        "kh3222222221k32222222222222222222m1221sk",
        "kh3222222221k32222222222222222222m1221sk",
        "kh1111111111k111111111111111111111m111sk",
        "khsssssssssssssssssssssssssssssssssssssk",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
    };
    // 'M' and 'm' colour both the green top and the stem with its leaves. Darkening 'M' to calm
    // the leaves would also dim the top edge, which has no other light pixels.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xd8c49c)},
                             {'s', hex(0xb8a880)},
                             {'3', hex(0x7a6c52)},
                             {'2', hex(0x645840)},
                             {'1', hex(0x463c2c)},
                             {'M', hex(0x7ab83c)},
                             {'m', hex(0x4a8a2a)}});
}

// Flat facets split by light lines: '3' at the upper left, '2' across the middle, '1' at the lower
// right. Row 18 read from the left shows the order: '2' up to the double '4' line, then '1', a
// single '4' for the fine crack, and '1' again up to the rim.
Image ice_block()
{
    // The lines slant, moving left by a pixel or so on most rows, so a row can't be edited by
    // itself without putting a kink in them. The short 'h' and 'G' streak in rows 5 to 11 slants
    // the other way, down to the right, and reads as a glint on the surface.
    static const std::vector<std::string> rows = {
        ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
        "khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhGk",
        "kh333333333333333422222222222222221111Gk",
        "kh333333333333334222222222222222211111Gk",
        "kh333333333333342222222222222222441114Gk",
        "kh333hh3333333422222222222212224411114Gk",
        "kh3333hG333334222222222222212244111141Gk",
        "kh33333GG33342222222222222221441111141Gk",
        "kh333333GG3422222222222222221411111411Gk",
        "kh3333333GG222222222222222244111111411Gk",
        "kh33333334GG22222222222222441111114111Gk",
        "kh333333422222222222222224411111114111Gk",
        "kh333334222222222222222244111111141111Gk",
        "kh222222222222222222222441111111141111Gk",
        "kh222222222222222222224411111111411111Gk",
        "kh222222222222222222244111111111411111Gk",
        "kh222222222222222222441111111114111111Gk",
        "kh222222222222222224411111111114111111Gk",
        "kh222222222222222244111111111141111111Gk",
        "kh222222222222222441111111111141111111Gk",
        "kh222222222212224411111111111411111111Gk",
        "kh222222222221244111111111111411111111Gk",
        "kh222222222221441111111111114111111111Gk",
        "kh222222222224111111111111114111111111Gk",
        "kh222222222244111111111111141111111111Gk",
        "kh222222222441111111111111141111111111Gk",
        "kh222222224411111111111111411111111111Gk",
        "kh222222244111111111111111411111111111Gk",
        "khGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGk",
        ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk."
    };
    // There is no 's' here: 'G' is the shaded right and bottom rim, and also the body of the
    // glint, so both change with it.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xf0fffa)},
                             {'4', hex(0x3a8c8c)},
                             {'3', hex(0x1e6a6c)},
                             {'2', hex(0x124a4e)},
                             {'1', hex(0x0a3236)},
                             {'G', hex(0x78d8cc)}});
}

// Dark rock split by glowing cracks. Going down through a crack the order is 'k', 'F', 'f', '3':
// the shadowed upper lip, the hot core, the cooler glow and the lit lower lip. Column 2 shows it
// in rows 8 to 11, one pixel each. Keep this order when redrawing a crack, as it is what gives the
// crack its depth.
Image magma_block()
{
    // The cracks reach the inner edge of the rim but don't cut through it, so the block keeps its
    // closed outline in a stack. The corners have the same two-step cut as the belt block.
    static const std::vector<std::string> rows = {
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
        ".khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhk.",
        "kh3333333333333333333333333F3333333333sk",
        "kh322222222222222222222222kf3222222222sk",
        "kh322442222222222222222222Ff3222222222sk",
        "kh322422222222222222222222f32222222222sk",
        "kh32222222222222222222222kf32222222222sk",
        "kh32222222222222222222222Ff32222222222sk",
        "khkkk3222222222222222222kf322222222222sk",
        "khFFFkkkk32222222222222kFf322222222222sk",
        "khfffFFFFkk32222222kkkkFFFkkk322222222sk",
        "kh333ffffFFkk32kkkkFFFFfffFFFkkkk32222sk",
        "kh3223333ffFFkkFFFFffff333fffFFFFkkk32sk",
        "kh322222233ffFFffff3333222333ffffFFFkksk",
        "kh32222222233ff333322222222223333fffFFsk",
        "kh322222222223Fk32222222222222222333ffsk",
        "kh322222222222fFk322222222224222222233sk",
        "kh3222222222223fFk32222222222222222222sk",
        "kh32222222222223fFk3222222222222222222sk",
        "kh322222222222223fF3222222222222222222sk",
        "kh3222222222222223Fkk32222222222222222sk",
        "khkk32222222222222fFFkkkk3222222222222sk",
        "khFFkk3222222222223ffFFFFkkkk32222kkkksk",
        "khffFFkk32222222222F3ffffFFFFkkkkkFFFFsk",
        "kh33ffFFk3222222222F33333ffffFFFFFffffsk",
        "kh3233ffFkk32222222F322223333fFfff3333sk",
        "kh322233fFFk3222222F3222222223fF332222sk",
        "kh3222223ffF3222222F32222222223F322222sk",
        ".kssssssssssssssssssssssssssssssssssssk.",
        "..kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.."
    };
    // The two letters differ only in case: 'F' is the bright core and one of the few light accents
    // on the face, 'f' the much darker glow around it. Mixing them up still gives a grid of the
    // right size, so no check catches it.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xb0b8cc)},
                             {'s', hex(0x9aa2b4)},
                             {'4', hex(0x4a5062)},
                             {'3', hex(0x363a4a)},
                             {'2', hex(0x262a36)},
                             {'f', hex(0x8a1e0a)},
                             {'F', hex(0xe05a10)}});
}

// Four bevelled plates, two above the joint in row 14 and two below, with the upright joints
// staggered at columns 15 and 27. Each plate has '4' along its top and left, a line of '3' inside
// that, a face of '2' and '1' along its right and bottom, so it looks raised.
Image citadel_block()
{
    // The joint row keeps its 'h' and 's' at the ends, so the side rims run past it unbroken and
    // it isn't mistaken for the seam between two blocks. The slot in rows 6 to 8 is shaded the
    // opposite way to the plates, 'k' at the top and left, and so looks sunk in.
    static const std::vector<std::string> rows = {
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "khhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhsk",
        "kh4444444444443k4444444444444444444443sk",
        "kh4333333333331k4333333333333333333331sk",
        "kh4322222222221k4322222222222222222221sk",
        "kh4321222222221k4322222222222222222221sk",
        "kh4322222222221k4322kkkkkkkkkkkkkk2221sk",
        "kh4322222222221k4322k1RRRRRRRRRR112221sk",
        "kh4322222222221k4322111111111111112221sk",
        "kh4322222222221k4322222222222222222221sk",
        "kh4322222221221k4322222222222222222221sk",
        "kh4322222222221k4322222222222222222221sk",
        "kh4322222222221k4322222222222222222221sk",
        "kh3111111111111k3111111111111111111111sk",
        "khkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkksk",
        "kh4444444444444444444444443k4444444443sk",
        "kh4333333333333333333333331k4333333331sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh4322222222222222222222221k4322122221sk",
        "kh4322122222222222222222221k4322222221sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh4322222222222222222212221k4322222221sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh4322222222222222222222221k4322222221sk",
        "kh3111111111111111111111111k3111111111sk",
        "khsssssssssssssssssssssssssssssssssssssk",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"
    };
    // 'R' is used only for the ten lit pixels in the slot. It is far brighter than the face, which
    // works because it is a single short line: spread over more of the plate it would compete with
    // the grey text drawn over the column.
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xb0bccc)},
                             {'s', hex(0x98a4b4)},
                             {'4', hex(0x6a7a8e)},
                             {'3', hex(0x4e5c6e)},
                             {'2', hex(0x384454)},
                             {'1', hex(0x242e3c)},
                             {'R', hex(0xff5a30)}});
}

