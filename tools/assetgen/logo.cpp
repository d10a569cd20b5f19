#include <string>
#include <vector>

#include "paint.h"
#include "ui.h"

namespace {

// "GAPRUNNER" as the title's one piece of lettering: heavy capitals leaning
// forward, three speed streaks trailing from the G. Lit from the upper left:
// a pale edge (w) on the gold top (y), a dark seam (h) where the gold turns to
// orange (o), a deep band along the foot (d); the dark rim (k) all round and
// its shadow (s) below and to the right.
const std::vector<std::string> kLogo = {
    "..............................................kkkkkkkkkkkkkkk..........kkkkkkkk............kkkkkkkkkkkkk............kkkkkkkkkkkkkk.........kkkkkk..........kkkkkk.....kk................kkkkkk.....kk................kkkkkk.....kkkkkkkkkkkkkkkkkk.....kkkkkkkkkkkkkk.......",
    "...........................................kkkwwwwwwwwwwwwwwwks.....kkkwwwwwwwwkkk........kwwwwwwwwwwwwwkkk........kwwwwwwwwwwwwwwkk......kwwwwwwks.......kwwwwwwks..kwwks.............kwwwwwwks..kwwks.............kwwwwwwks..kwwwwwwwwwwwwwwwwwwks..kwwwwwwwwwwwwwwkk.....",
    ".........................................kkwwwyyyyyyyyyyyyyyykss..kkwwwyyyyyyyywwwks....kkwyyyyyyyyyyyyywwwks....kkwyyyyyyyyyyyyyywwks....kwyyyyykss......kwyyyyykskkwyywks............kwyyyyykskkwyywks............kwyyyyykskkwyyyyyyyyyyyyyyyyyykskkwyyyyyyyyyyyyyywwks...",
    "........................................kwwyyyyyyyyyyyyyyyyyksss.kwwyyyyyyyyyyyyyykss..kwwyyyyyyyyyyyyyyyyykss..kwwyyyyyyyyyyyyyyyyykss..kwyyyyyksss.....kwyyyyykskwwyyyykss..........kwyyyyykskwwyyyykss..........kwyyyyykskwwyyyyyyyyyyyyyyyyyykskwwyyyyyyyyyyyyyyyyykss..",
    ".......................................kwyyyyyyyyyyyyyyyyyyykssskwyyyyyyyyyyyyyyyywks..kwyyyyyyyyyyyyyyyyyywks..kwyyyyyyyyyyyyyyyyyywks..kwyyyyyksss.....kwyyyyykskwyyyyywks..........kwyyyyykskwyyyyywks..........kwyyyyykskwyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyywks..",
    ".............kkkkkkkkkkkkkkkkkkkkkk...kwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyywks.kwyyyyyyyyyyyyyyyyyyywks.kwyyyyyyyyyyyyyyyyyyywks.kwyyyyykss......kwyyyyykskwyyyyyywks.........kwyyyyykskwyyyyyywks.........kwyyyyykskwyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyywks.",
    "............kwwwwwwwwwwwwwwwwwwwwwwks.kwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyyksskwyyyyykss......kwyyyyykskwyyyyyyywks........kwyyyyykskwyyyyyyywks........kwyyyyykskwyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyyykss",
    ".............kkkkkkwyyyyyyyyyyyyyyksskwyyyyykkkkkkkkkkkkkkkksskwyyyyykkkkkkkkwyyyyyksskwyyyyykkkkkkkkkwyyyyyksskwyyyyykkkkkkkkkkwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyykkkkkkkkkkkkkkkskwyyyyykkkkkkkkkkwyyyyykss",
    ".............sssssskkkkkkkkkkkkkkksskwyyyyykssssssssssssssssskwyyyyyksssssssskwyyyywkskwyyyyyksssssssskwyyyywkskwyyyyyksssssssskwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyykssssssssssssssskwyyyyyksssssssskwyyyyykss",
    "..............sssssssssssssssssssssskwyyyyykssssssssssssssssskwyyyyyksssssssskwyyyyykskwyyyyyksssssssskwyyyyykskwyyyyyksssssssskwyyyyykskwyyyyykss......kwyyyyykskwyyyyyyyyywks......kwyyyyykskwyyyyyyyyywks......kwyyyyykskwyyyyykssssssssssssssskwyyyyyksssssssskwyyyyykss",
    "....................sssssssssssssssskwyyyyykss...............kwyyyyykss......kwyyyyykskwyyyyykss......kwyyyyykskwyyyyykss......kwyyyyykskwyyyyykss......kwyyyyykskwyyyyyyyyyywks.....kwyyyyykskwyyyyyyyyyywks.....kwyyyyykskwyyyyykss.............kwyyyyykss......kwyyyyykss",
    "...................................kwyyyyyksss..............kwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyyyyykss...kwyyyyykskwyyyyyyyyyyyykss...kwyyyyykskwyyyyyksss............kwyyyyyksss.....kwyyyyyksss",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..kwyyyyyksss..............kwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyykkkkkkkkkkwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyyyyywks...kwyyyyykskwyyyyyyyyyyyywks...kwyyyyykskwyyyyykkkkkkkkk.......kwyyyyykkkkkkkkkkwyyyyyksss",
    "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkskwyyyyykss.kkkkkkkkkk....kwyyyyykkkkkkkkkkwyyyyykskwyyyyykkkkkkkkkwyyyyyksskwyyyyywwwwwwwwwwyyyyyksskwyyyyykss......kwyyyyykskwyyyyykwyyyyyywks..kwyyyyykskwyyyyykwyyyyyywks..kwyyyyykskwyyyyywwwwwwwwwks.....kwyyyyywwwwwwwwwwyyyyyksss.",
    ".kkkkkkkkkkwyyyyyyyyyyyyyyyyyyyyykskwyyyyykskkwwwwwwwwwwks..kwyyyyywwwwwwwwwwyyyyyykskwyyyyywwwwwwwwwyyyyyyksskwyyyyyyyyyyyyyyyyyyyyksskwyyyyykss......kwyyyyykskwyyyyykkwyyyyyykss.kwyyyyykskwyyyyykkwyyyyyykss.kwyyyyykskwyyyyyyyyyyyyyywks....kwyyyyyyyyyyyyyyyyyyyyksss.",
    ".sssssssssskkkkkkkkkwyyyyyyyyyyykskwyyyyykskwwyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyykksskwyyyyyksss.....kwyyyyykskwyyyyykskwyyyyyyksskwyyyyykskwyyyyykskwyyyyyyksskwyyyyykskwyyyyyyyyyyyyyyyksss..kwyyyyyyyyyyyyyyyyyyykksss..",
    "..sssssssssssssssssskkkkkkkkkkkksskwyyyyykkwyyyyyyyyyyyywkskwyyyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyykssskwyyyyyyyyyyyyyyyyyyksssskwyyyyyksss.....kwyyyyykskwyyyyyksskwyyyyywkskwyyyyykskwyyyyyksskwyyyyywkskwyyyyykskwyyyyyyyyyyyyyyyksss..kwyyyyyyyyyyyyyyyyyyksssss..",
    "............sssssssssssssssssssssskhhhhhhkkhhhhhhhhhhhhhhkskhhhhhhhhhhhhhhhhhhhhhhkskhhhhhhhhhhhhhhhhhhhksssskhhhhhhhhhhhhhhhhhhkssssskhhhhhhkss......khhhhhhkskhhhhhhkssskhhhhhhhkkhhhhhhkskhhhhhhkssskhhhhhhhkkhhhhhhkskhhhhhhhhhhhhhhhhkss...khhhhhhhhhhhhhhhhhhksssss...",
    ".....................ssssssssssssskooooookskoooooooooooookskooooooooooooooooooooookskooooooooooooooooookssss.koooooooooooooooookssss..kooooookss......kooooookskooooookss.kooooooookooooookskooooookss.kooooooookooooookskoooooooooooooooksss...koooooooooooooooookssss.....",
    ".................................kooooookskoooooooooooookskooooooooooooooooooooookskooooooooooooooookkkssss.kooooookkkkkoooooooksss..kooooooksss.....kooooookskooooooksss.kooooooooooooookskooooooksss.kooooooooooooookskooooookkkkkkkkkkssss..kooooookkkkkoooooooksss......",
    "...............kkkkkkkkkkkkkkkk..kooooooksskkkkkkkooooookskooooookkkkkkkkkkooooookskooooookkkkkkkkkkssssss..kooooooksssskooooookss...kooooooksss.....kooooookskooooooksss..koooooooooooookskooooooksss..koooooooooooookskooooookssssssssssss...kooooooksssskooooookss.......",
    "..............kooooooooooooooookskooooooksssssssskooooookskooooooksssssssskooooookskooooookssssssssssssss...kooooooksssskoooooooks...kooooookss......kooooookskooooookss...skooooooooooookskooooookss...skooooooooooookskooooooksssssssssss....kooooooksssskoooooooks.......",
    "...............kkkkkoooooooooookskooooookss.ssssskooooookskooooooksssssssskooooookskooooooksssssssssss......kooooookss...kooooookss..kooooookss......kooooookskooooookss....skoooooooooookskooooookss....skoooooooooookskooooookss.............kooooookss...kooooookss......",
    "...............ssssskkkkkkkkkkkskooooooksss.....kooooookskooooooksss.....kooooookskooooooksss..............kooooooksss..koooooookss.kooooooksss.....kooooookskooooooksss.....kooooooooookskooooooksss.....kooooooooookskooooooksss............kooooooksss..koooooookss......",
    "................ssssssssssssssssskddddddkkkkkkkkkddddddkskddddddksss.....kddddddkskddddddksss..............kddddddksss...kddddddkss..kddddddkkkkkkkkddddddksskddddddksss.....kddddddddddkskddddddksss.....kddddddddddkskddddddkkkkkkkkkkkkkk..kddddddksss...kddddddkss......",
    ".....................sssssssssssskddddddddddddddddddddksskddddddkss......kddddddkskddddddkss...............kddddddkss....kdddddddks..kddddddddddddddddddddksskddddddkss.......kdddddddddkskddddddkss.......kdddddddddkskddddddddddddddddddddkskddddddkss....kdddddddks......",
    ".................................kddddddddddddddddddddksskddddddkss......kddddddkskddddddkss...............kddddddkss.....kddddddkss.kddddddddddddddddddddksskddddddkss.......skddddddddkskddddddkss.......skddddddddkskddddddddddddddddddddkskddddddkss.....kddddddkss.....",
    ".................................kdddddddddddddddddddksskddddddksss.....kddddddkskddddddksss..............kddddddksss.....kddddddkss.kddddddddddddddddddkksskddddddksss........kdddddddkskddddddksss........kdddddddkskddddddddddddddddddddkskddddddksss.....kddddddkss.....",
    "..................................kdddddddddddddddddkssskddddddksss.....kddddddkskddddddksss..............kddddddksss.....kddddddkss..kddddddddddddddddksssskddddddksss.........kddddddkskddddddksss.........kddddddkskddddddddddddddddddddkskddddddksss.....kddddddkss.....",
    "..................................skdddddddddddddddksssskddddddkss......kddddddkskddddddkss...............kddddddkss.......kdddddkss..skddddddddddddddkssssskddddddkss..........skddddksskddddddkss..........skddddkssskdddddddddddddddddddkskddddddkss.......kdddddkss.....",
    "...................................skkkdddddddddkkkssss.kddddddkss......kddddddkskddddddkss...............kddddddkss.......kdddddkss...skkkddddddddkkkssss..kddddddkss...........skddkssskddddddkss...........skddkssssskddddddddddddddddddkskddddddkss.......kdddddkss.....",
    "....................................ssskkkkkkkkkssssss...kkkkkksss.......kkkkkkssskkkkkksss................kkkkkksss........kkkkksss....ssskkkkkkkkssssss....kkkkkksss............skkssss.kkkkkksss............skkssss..skkkkkkkkkkkkkkkkkkssskkkkkksss........kkkkksss.....",
    ".....................................ssssssssssssssss....sssssssss.......ssssssssssssssssss................sssssssss........ssssssss.....sssssssssssssss.....sssssssss.............sssss..sssssssss.............sssss....ssssssssssssssssssssssssssssss........ssssssss.....",
    "........................................ssssssssss........sssssss.........sssssss..sssssss..................sssssss..........ssssss.........sssssssss.........sssssss...............sss....sssssss...............sss......sssssssssssssssssss..sssssss..........ssssss......"};

} // namespace

void draw_logo(Image& img, int cx, int y)
{
    static const Image logo = pixel_grid(kLogo, {{'w', mix(kGoldTop, Rgb{255, 255, 240}, 0.5)},
                                                 {'y', kGoldTop},
                                                 {'h', mix(kGoldBottom, kRim, 0.5)},
                                                 {'o', kGoldBottom},
                                                 {'d', mix(kGoldBottom, kRim, 0.25)},
                                                 {'k', kRim},
                                                 {'s', mix(kRim, Rgb{0, 0, 0}, 0.5)}});
    // The first row is the rim above the letters' tops, which stand at y.
    blit(img, logo, cx - logo.width() / 2, y - 1);
}
