// The column blocks, 40x30. Eight stack into a column, so each block's top
// edge must sit well on the bottom edge of the one above it: every block is a
// whole brick with its own bevel, and the seam between two reads as mortar.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "level_themes.h"

namespace {

constexpr int BW = 40, BH = 30;

Image block_grid(const std::vector<std::string>& rows, std::initializer_list<Ink> inks)
{
    Image b = pixel_grid(rows, inks);
    if (b.width() != BW || b.height() != BH)
        throw std::logic_error("a block's grid is 40x30");
    return b;
}

// One outline pixel all round; inside it a light rim, brightest on the top
// and left, and a shadow line just inside the bottom and right rims. The rim
// keeps a column's edge clear over a dark sky, the outline over a light one.
void bevel(Image& b, Rgb outline_c, Rgb hi_c, Rgb lo)
{
    const Rgb hi = lift_luminance(hi_c, kRimLuminance);
    const Rgb side = lift_luminance(mix(hi_c, lo, 0.3), kRimLuminance - 0.05);
    for (int x = 0; x < BW; ++x) {
        if (b.get(x, 0) != kKey)
            b.at(x, 0) = outline_c;
        if (b.get(x, BH - 1) != kKey)
            b.at(x, BH - 1) = outline_c;
        if (x > 0 && x < BW - 1) {
            if (b.get(x, 1) != kKey)
                b.at(x, 1) = hi;
            if (b.get(x, BH - 2) != kKey)
                b.at(x, BH - 2) = side;
            if (x > 1 && x < BW - 2 && b.get(x, BH - 3) != kKey)
                b.at(x, BH - 3) = lo;
        }
    }
    for (int y = 0; y < BH; ++y) {
        if (b.get(0, y) != kKey)
            b.at(0, y) = outline_c;
        if (b.get(BW - 1, y) != kKey)
            b.at(BW - 1, y) = outline_c;
        if (y > 1 && y < BH - 2) {
            b.at(1, y) = hi;
            b.at(BW - 2, y) = side;
            if (y < BH - 3)
                b.at(BW - 3, y) = lo;
        }
    }
}

// Knocks the corners off, so stacked stones show notches between them.
void chamfer(Image& b, int n)
{
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n - k; ++j) {
            b.at(j, k) = kKey;
            b.at(BW - 1 - j, k) = kKey;
            b.at(j, BH - 1 - k) = kKey;
            b.at(BW - 1 - j, BH - 1 - k) = kKey;
        }
}

template <typename Shade>
Image paint(Shade shade)
{
    Image b(BW, BH);
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x)
            b.at(x, y) = shade(x, y);
    return b;
}

} // namespace

Image nebula_block()
{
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
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xe8b858)},
                             {'s', hex(0xcca464)},
                             {'l', hex(0x7c5c1c)},
                             {'m', hex(0x4a3410)},
                             {'d', hex(0x2c1c08)},
                             {'y', hex(0xf8c840)},
                             {'w', hex(0xfff090)}});
}

Image belt_block()
{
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
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xa8b4c8)},
                             {'s', hex(0x9aa8bc)},
                             {'3', hex(0x3a4458)},
                             {'2', hex(0x2a3244)},
                             {'1', hex(0x1c2230)},
                             {'u', hex(0x566270)}});
}

Image ocean_block()
{
    const Ramp stone = {hex(0x1e100a), hex(0x341c10), hex(0x4c2c18), hex(0x664024), hex(0x845a34), hex(0xa8804e)};
    Image b = paint([&](int x, int y) {
        double v = (y < 15 ? 0.6 : 0.42) - 0.1 * x / 40.0;
        return ramp_at(stone, v, x, y);
    });
    // A wave carved along the stone by the drowned city's masons.
    for (int x = 4; x < BW - 4; ++x) {
        const int y = 16 + static_cast<int>(std::lround(2.0 * std::sin(x * 2 * 3.14159265 / 18.0)));
        b.set(x, y, stone[0]);
        b.set(x, y + 1, stone[0]);
        b.set(x, y + 2, stone[5]);
    }
    // Weed trailing from the top edge, barnacles and coral on the face.
    const Ramp weed = {hex(0x0c2a1c), hex(0x1e5232), hex(0x3a7a44)};
    for (int x = 2; x < BW - 2; ++x) {
        static const int tufts[] = {3, 5, 6, 4, 2, 3, 5, 7, 6, 3, 2, 2, 4, 6, 5, 3, 2, 4, 6, 7, 5, 3, 2, 3, 5, 6, 4, 2, 2, 3, 5, 6, 4, 3, 2, 2};
        const int len = tufts[x - 2];
        for (int y = 2; y < 2 + len; ++y)
            b.at(x, y) = ramp_at(weed, 1.0 - (y - 2) / static_cast<double>(len), x, y);
    }
    // A knot of coral and a few barnacles in the lower corner.
    const Ramp coral = {hex(0x5a1a32), hex(0xb03c52), hex(0xf07a78)};
    shade_ball(b, 32, 24, 2, coral);
    shade_ball(b, 35, 22, 1, coral);
    shade_ball(b, 29, 25, 1, coral);
    for (int bx : {6, 9}) {
        b.set(bx, 24, hex(0xc8d8d0));
        b.set(bx + 1, 24, hex(0x8aa0a0));
        b.set(bx, 25, hex(0x8aa0a0));
        b.set(bx + 1, 25, hex(0x2c4450));
    }
    bevel(b, hex(0x0a0402), hex(0xd0a068), hex(0x1a0c06));
    chamfer(b, 1);
    return b;
}

Image jungle_block()
{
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
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xd8c49c)},
                             {'s', hex(0xb8a880)},
                             {'3', hex(0x7a6c52)},
                             {'2', hex(0x645840)},
                             {'1', hex(0x463c2c)},
                             {'M', hex(0x7ab83c)},
                             {'m', hex(0x4a8a2a)}});
}

Image ice_block()
{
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
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xf0fffa)},
                             {'4', hex(0x3a8c8c)},
                             {'3', hex(0x1e6a6c)},
                             {'2', hex(0x124a4e)},
                             {'1', hex(0x0a3236)},
                             {'G', hex(0x78d8cc)}});
}

Image magma_block()
{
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
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xb0b8cc)},
                             {'s', hex(0x9aa2b4)},
                             {'4', hex(0x4a5062)},
                             {'3', hex(0x363a4a)},
                             {'2', hex(0x262a36)},
                             {'f', hex(0x8a1e0a)},
                             {'F', hex(0xe05a10)}});
}

Image citadel_block()
{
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
    return block_grid(rows, {{'k', hex(0x0e0814)},
                             {'h', hex(0xb0bccc)},
                             {'s', hex(0x98a4b4)},
                             {'4', hex(0x6a7a8e)},
                             {'3', hex(0x4e5c6e)},
                             {'2', hex(0x384454)},
                             {'1', hex(0x242e3c)},
                             {'R', hex(0xff5a30)}});
}
