#include "ships.h"

#include "paint.h"

// The ships, drawn pixel by pixel: one character a pixel, '.' the key. Each
// grid is 32 x 24, nose to the right; the near-black outline is laid round
// it afterwards.
//
// They fly under the score's grey digits in the lives row, and the digits
// ink rows 3 to 23 of it: so the hulls are dark (every paint but the rim,
// the flame and the glass below the luminance where the grey keeps 3:1),
// and the bright rim that draws the silhouette over dark ground runs along
// the top edge (rows 1 and 2, above the digits) and the lower edge (rows 18
// to 20, where the digits ink least), with the nose lit in between.

namespace {

const Rgb kInk{16, 10, 24};
const Rgb kFlame = hex(0xffc040), kFlameCore = hex(0xfff6c0);

} // namespace

Image kestrel_ship()
{
    // A courier's dart: a grey hull, a red stripe, blue glass, one engine.
    static const std::vector<std::string> rows = {
        "................................",
        "................................",
        "..WWWWWWWWWWWWWWWWWWWWW.........",
        "..HHHHHHHHHHHHHHHHHHHHHHH.......",
        "..hhhhhhhhhhhhhhhcccchhhh.......",
        "..eehhhhhhhhhhhhcccccChhh.......",
        "..eehhhhhhhhhhhhhhhhhhhhhhh.....",
        ".feehhhhhhhhhhhhhhhhhhhhhhhWWh..",
        "yfeerrrrrrrrrrrrrrrrrrrrrrrrrWW.",
        ".feehRRRRRRRRRRRRRRRRRRRRRRRRRRW",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhhW..",
        "..WhhhhhhhhhhhhhhhhhhhhhhhhWh...",
        "...hhhhhhhhhhhhhhhhhhhhhhhh.....",
        ".........HHHHHhhhhhhhhhh........",
        "........HHHHHhhhhhhhhh..........",
        ".......HHHHHhhhhhhhh............",
        "......HHHHHhhhhhhh..............",
        ".....HHHHHhhhhhh................",
        "....HHHHHhhhhhh.................",
        "...WHHHHhhhhhW..................",
        "...WWWWWWWWWW...................",
        "................................",
        "................................",
        "................................"};
    Image img = pixel_grid(rows, {{'W', hex(0xd8dcec)},
                                  {'H', hex(0x4a5068)},
                                  {'h', hex(0x343850)},
                                  {'c', hex(0x1c3c7c)},
                                  {'C', hex(0x3a6ab0)},
                                  {'e', hex(0x24242e)},
                                  {'r', hex(0x7a1628)},
                                  {'R', hex(0xb02038)},
                                  {'f', kFlame},
                                  {'y', kFlameCore}});
    outline(img, kInk);
    return img;
}

Image bulwark_ship()
{
    // A miner's tug: broad and armoured, twin engine pods, an amber visor.
    static const std::vector<std::string> rows = {
        "................................",
        "................................",
        "...WWWWWWWWWWWWWWWWWWWWWWW......",
        "...ppppppppppppppppppppppppp....",
        "..eeppppppppppppppppppppppppW...",
        "..eeHHHHHHHHHHHHHHHHHHHHHHHHh...",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhhh..",
        ".feehhhhhhhhhhhhhhhhaaaaaahhhhW.",
        "yfeehhhhhhhhhhhhhhhaaaaaaaahhhW.",
        ".feehhAAAAAAAAAAAAAAAAAAAAAhhhW.",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhhhh.",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhhhh.",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhhhh.",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhhh..",
        "..eehhhhhhhhhhhhhhhhhhhhhhhhh...",
        "..eehhhhhhhhhhhhhhhhhhhhhhhh....",
        "..eeppppppppppppppppppppp.......",
        "..eeppppppppppppppppppp.........",
        "..eepppppppppppppppppp..........",
        ".feeppppppppppppppppW...........",
        "yfWWWWWWWWWWWWWWpppp............",
        "................................",
        "................................",
        "................................"};
    Image img = pixel_grid(rows, {{'W', hex(0xe0d890)},
                                  {'p', hex(0x44444e)},
                                  {'H', hex(0x56682a)},
                                  {'h', hex(0x3a4620)},
                                  {'a', hex(0x7a4a0a)},
                                  {'A', hex(0x5a6a22)},
                                  {'e', hex(0x2a2a30)},
                                  {'f', kFlame},
                                  {'y', kFlameCore}});
    outline(img, kInk);
    return img;
}

Image wisp_ship()
{
    // A scout's wing: a violet body, gold wings swept forward, green glass.
    static const std::vector<std::string> rows = {
        "................................",
        "................................",
        "....WWWWWWWWWWWWWWWWWWWWWWWW....",
        ".....uuuuuuuuuuuuuuuuuuuuuuuu...",
        "..................uuu...........",
        "..................uuu...........",
        "..................uuu...........",
        "..................uuu...........",
        "..WeHHHHHHHHHHHHHHHHHHHHHHWWW...",
        ".feehhhhhhhhhhhhhhccccChhhhhhW..",
        "yfeevvvvvvvvvvvvvvvvvvvvvvvvvvvW",
        ".feehhhhhhhhhhhhhhhhhhhhhhhhhhW.",
        "..eehhhhhhhhhhhhhhhhhhhhhhhh....",
        "..................uuu...........",
        "..................uuu...........",
        "..................uuu...........",
        "..................uWu...........",
        "..................uuu...........",
        "..................uuu...........",
        "..............WuuuuuuuuW........",
        "..............uWWWWWWWWu........",
        "................................",
        "................................",
        "................................"};
    Image img = pixel_grid(rows, {{'W', hex(0xf0e0a0)},
                                  {'u', hex(0x6a4210)},
                                  {'H', hex(0x52288a)},
                                  {'h', hex(0x2a1448)},
                                  {'v', hex(0x7a40b8)},
                                  {'c', hex(0x0e5a30)},
                                  {'C', hex(0x2a7a48)},
                                  {'e', hex(0x3a2a50)},
                                  {'f', kFlame},
                                  {'y', kFlameCore}});
    outline(img, kInk);
    return img;
}

const std::array<ShipModel, 3>& ship_models()
{
    static const std::array<ShipModel, 3> models = {{
        {"Kestrel", "courier's dart", kestrel_ship},
        {"Bulwark", "miner's tug", bulwark_ship},
        {"Wisp", "scout's wing", wisp_ship},
    }};
    return models;
}
