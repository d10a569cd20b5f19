/*
 * Turns a block of character rows into the title lettering and stamps it onto a picture the caller
 * supplies. The rows hold shape only. The colours are bound to the characters when pixel_grid
 * converts the rows into an Image on the first draw, and that Image is then kept for later draws.
 * From there blit copies it over the target, skipping key pixels, so whatever was painted before
 * shows between the letters and around the streaks. The picture behind must therefore be finished
 * first, since anything painted afterwards lands on top of the logo.
 */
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
    "..............................................kkkkkkkkkkkkkkk..........kkkkkkkk..........kkkkkkkkkkkkkkk..........kkkkkkkkkkkkkkkk.........kkkkkk..........kkkkkk...kkkkkk..............kkkkkk...kkkkkk..............kkkkkk...kkkkkkkkkkkkkkkkkkkk...kkkkkkkkkkkkkkkk.......",
    "...........................................kkkwwwwwwwwwwwwwwwks.....kkkwwwwwwwwkkk......kwwwwwwwwwwwwwwwkkk......kwwwwwwwwwwwwwwwwkk......kwwwwwwks.......kwwwwwwk.kwwwwwwks...........kwwwwwwk.kwwwwwwks...........kwwwwwwk.kwwwwwwwwwwwwwwwwwwwwk.kwwwwwwwwwwwwwwwwkk.....",
    ".........................................kkwwwyyyyyyyyyyyyyyykss..kkwwwyyyyyyyywwwks....kwyyyyyyyyyyyyyywwwks....kwyyyyyyyyyyyyyyywwks....kwyyyyykss......kwyyyyykkkwyyyyykss..........kwyyyyykkkwyyyyykss..........kwyyyyykkkwyyyyyyyyyyyyyyyyyyykkkwyyyyyyyyyyyyyyywwks...",
    "........................................kwwyyyyyyyyyyyyyyyyyksss.kwwyyyyyyyyyyyyyykss..kwyyyyyyyyyyyyyyyyyykss..kwyyyyyyyyyyyyyyyyyykss..kwyyyyyksss.....kwyyyyykskwyyyyyksss.........kwyyyyykskwyyyyyksss.........kwyyyyykskwyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyykss..",
    ".......................................kwyyyyyyyyyyyyyyyyyyykssskwyyyyyyyyyyyyyyyywks..kwyyyyyyyyyyyyyyyyyywks..kwyyyyyyyyyyyyyyyyyywks..kwyyyyyksss.....kwyyyyykskwyyyyywkss.........kwyyyyykskwyyyyywkss.........kwyyyyykskwyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyywks..",
    ".............kkkkkkkkkkkkkkkkkkkkkk...kwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyywks.kwyyyyyyyyyyyyyyyyyyywks.kwyyyyyyyyyyyyyyyyyyywks.kwyyyyykss......kwyyyyykskwyyyyyywks.........kwyyyyykskwyyyyyywks.........kwyyyyykskwyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyywks.",
    "............kwwwwwwwwwwwwwwwwwwwwwwks.kwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyyyksskwyyyyykss......kwyyyyykkkwyyyyyyywks........kwyyyyykkkwyyyyyyywks........kwyyyyykkkwyyyyyyyyyyyyyyyyyyykkkwyyyyyyyyyyyyyyyyyyyykss",
    ".............kkkkkkwyyyyyyyyyyyyyyksskwyyyyykkkkkkkkkkkkkkkksskwyyyyykkkkkkkkwyyyyyksskwyyyyykkkkkkkkkwyyyyyksskwyyyyykkkkkkkkkkwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyykkkkkkkkkkkkkkkskwyyyyykkkkkkkkkkwyyyyykss",
    ".............sssssskkkkkkkkkkkkkkksskwyyyyykssssssssssssssssskwyyyyyksssssssskwyyyyykskwyyyyyksssssssskwyyyyykskwyyyyyksssssssskwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyyyyyykss......kwyyyyykskwyyyyykssssssssssssssskwyyyyyksssssssskwyyyyykss",
    "..............sssssssssssssssssssssskwyyyyykssssssssssssssssskwyyyyyksssssssskwyyyyykskwyyyyyksssssssskwyyyyykskwyyyyyksssssssskwyyyyykskwyyyyykss......kwyyyyykskwyyyyyyyyywks......kwyyyyykskwyyyyyyyyywks......kwyyyyykskwyyyyykssssssssssssssskwyyyyyksssssssskwyyyyykss",
    "....................sssssssssssssssskwyyyyykss...............kwyyyyykss......kwyyyyykkkwyyyyykss......kwyyyyykkkwyyyyykss......kwyyyyykkkwyyyyykss......kwyyyyykkkwyyyyyyyyyywks.....kwyyyyykkkwyyyyyyyyyywks.....kwyyyyykkkwyyyyykss.............kwyyyyykss......kwyyyyykss",
    "...................................kwyyyyyksss..............kwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyyyyykss...kwyyyyykskwyyyyyyyyyyyykss...kwyyyyykskwyyyyyksss............kwyyyyyksss.....kwyyyyyksss",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..kwyyyyyksss..............kwyyyyyksss.....kwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyykkkkkkkkkkwyyyyykskwyyyyyksss.....kwyyyyykskwyyyyyyyyyyyywks...kwyyyyykskwyyyyyyyyyyyywks...kwyyyyykskwyyyyykkkkkkkkk.......kwyyyyykkkkkkkkkkwyyyyyksss",
    "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.kwyyyyykss.kkkkkkkkkkkk..kwyyyyykkkkkkkkkkwyyyyykskwyyyyykkkkkkkkkwyyyyyksskwyyyyywwwwwwwwwwyyyyyksskwyyyyykss......kwyyyyykskwyyyyykwyyyyyywks..kwyyyyykskwyyyyykwyyyyyywks..kwyyyyykskwyyyyywwwwwwwwwks.....kwyyyyywwwwwwwwwwyyyyyksss.",
    ".kkkkkkkkkkwyyyyyyyyyyyyyyyyyyyyykkkwyyyyykkkkwwwwwwwwwwwwkkkwyyyyywwwwwwwwwwyyyyyykkkwyyyyywwwwwwwwwyyyyyyksskwyyyyyyyyyyyyyyyyyyyyksskwyyyyykss......kwyyyyykkkwyyyyykkwyyyyyykss.kwyyyyykkkwyyyyykkwyyyyyykss.kwyyyyykkkwyyyyyyyyyyyyyywks....kwyyyyyyyyyyyyyyyyyyyyksss.",
    ".sssssssssskkkkkkkkkyyyyyyyyyyyykskwyyyyyk.kwwyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyyyksskwyyyyyyyyyyyyyyyyyyykksskwyyyyyksss.....kwyyyyykskwyyyyykskwyyyyyyksskwyyyyykskwyyyyykskwyyyyyyksskwyyyyykskwyyyyyyyyyyyyyyyykss..kwyyyyyyyyyyyyyyyyyyykksss..",
    "..sssssssssssssssssskkkkkkkkkkkksskwyyyyykkwyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyyyykskwyyyyyyyyyyyyyyyyyyykssskwyyyyyyyyyyyyyyyyyyksssskwyyyyyksss.....kwyyyyykskwyyyyyksskwyyyyyykskwyyyyykskwyyyyyksskwyyyyyykskwyyyyykskwyyyyyyyyyyyyyyyykss..kwyyyyyyyyyyyyyyyyyyksssss..",
    "............sssssssssssssssssssssskhhhhhhkkhhhhhhhhhhhhhhkskhhhhhhhhhhhhhhhhhhhhhhkskhhhhhhhhhhhhhhhhhhhksssskhhhhhhhhhhhhhhhhhhkssssskhhhhhhkss......khhhhhhkskhhhhhhkssskhhhhhhhkkhhhhhhkskhhhhhhkssskhhhhhhhkkhhhhhhkskhhhhhhhhhhhhhhhhksss..khhhhhhhhhhhhhhhhhhksssss...",
    ".....................ssssssssssssskooooookskoooooooooooookkkooooooooooooooooooooookkkooooooooooooooooookssss.kooooooooooooooookkssss..kooooookss......kooooookkkooooookss.kooooooookooooookkkooooookss.kooooooookooooookkkoooooooooooooookssss..kooooooooooooooookkssss.....",
    ".................................kooooooksskooooooooooookskooooooooooooooooooooookskoooooooooooooookkkkssss.kooooookkkkoooooookssss..kooooooksss.....kooooookskooooooksss.kooooooooooooookskooooooksss.kooooooooooooookskooooookkkkkkkkkkssss..kooooookkkkoooooookssss......",
    "...............kkkkkkkkkkkkkkkk..kooooookssskkkkkkooooookskooooookkkkkkkkkkooooookskooooookkkkkkkkksssssss..kooooookssskooooooksss...kooooooksss.....kooooookskooooooksss..koooooooooooookskooooooksss..koooooooooooookskooooookssssssssssss...kooooookssskooooooksss.......",
    "..............kooooooooooooooook.kooooookss.ssssskooooookskooooooksssssssskooooookskooooookssssssssssssss...kooooookssskoooooooks....kooooookss......kooooookskooooookss...skooooooooooookskooooookss...skooooooooooookskooooooksssssssssss....kooooookssskoooooooks........",
    "...............kkkkkoooooooooookkkooooookss..sssskooooookkkooooooksssssssskooooookkkooooookssssssssss.......kooooookss..koooooooks...kooooookss......kooooookkkooooookss....skoooooooooookkkooooookss....skoooooooooookkkooooookss.............kooooookss..koooooooks.......",
    "...............ssssskkkkkkkkkkkskooooooksss.....kooooookskooooooksss.....kooooookskooooooksss..............kooooooksss..kooooooksss.kooooooksss.....kooooookskooooooksss.....kooooooooookskooooooksss.....kooooooooookskooooooksss............kooooooksss..kooooooksss......",
    "................ssssssssssssssssskddddddkkkkkkkkkddddddkskddddddksss.....kddddddkskddddddksss..............kddddddksss..kdddddddkss..kddddddkkkkkkkkddddddksskddddddksss.....kddddddddddkskddddddksss.....kddddddddddkskddddddkkkkkkkkkkkkkk..kddddddksss..kdddddddkss......",
    ".....................sssssssssssskddddddddddddddddddddksskddddddkss......kddddddkskddddddkss...............kddddddkss....kdddddddks..kddddddddddddddddddddksskddddddkss.......kdddddddddkskddddddkss.......kdddddddddkskddddddddddddddddddddk.kddddddkss....kdddddddks......",
    ".................................kddddddddddddddddddddksskddddddkss......kddddddkkkddddddkss...............kddddddkss.....kddddddkss.kddddddddddddddddddddksskddddddkss........kddddddddkkkddddddkss........kddddddddkkkddddddddddddddddddddkkkddddddkss.....kddddddkss.....",
    ".................................kddddddddddddddddddkksskddddddksss.....kddddddkskddddddksss..............kddddddksss....kdddddddkss.kddddddddddddddddddkksskddddddksss........kdddddddkskddddddksss........kdddddddkskddddddddddddddddddddkskddddddksss....kdddddddkss.....",
    "..................................kdddddddddddddddddkssskddddddksss.....kddddddkskddddddksss..............kddddddksss.....kddddddkss..kddddddddddddddddksssskddddddksss.........kddddddkskddddddksss.........kddddddkskddddddddddddddddddddkskddddddksss.....kddddddkss.....",
    "..................................skddddddddddddddkksssskddddddkss......kddddddkskddddddkss...............kddddddkss.......kdddddkss..skddddddddddddddkssssskddddddkss..........kddddddkskddddddkss..........kddddddkskddddddddddddddddddddkskddddddkss.......kdddddkss.....",
    "...................................skkkdddddddddkksssss.kddddddkss......kddddddkskddddddkss...............kddddddkss.......kdddddkss...skkkddddddddkkkssss..kddddddkss..........kddddddkskddddddkss..........kddddddkskddddddddddddddddddddkskddddddkss.......kdddddkss.....",
    "....................................ssskkkkkkkkkssssss...kkkkkksss.......kkkkkkssskkkkkksss................kkkkkksss........kkkkksss....ssskkkkkkkkssssss....kkkkkksss...........kkkkkkssskkkkkksss...........kkkkkkssskkkkkkkkkkkkkkkkkkkkssskkkkkksss........kkkkksss.....",
    ".....................................sssssssssssssss.....sssssssss.......ssssssssssssssssss................sssssssss........ssssssss.....sssssssssssssss.....sssssssss...........ssssssssssssssssss...........sssssssssssssssssssssssssssssssssssssssss........ssssssss.....",
    "........................................ssssssssss........sssssss.........sssssss..sssssss..................sssssss..........ssssss.........sssssssss.........sssssss.............sssssss..sssssss.............sssssss..sssssssssssssssssssss..sssssss..........ssssss......"};

} // namespace

// Centres the whole bitmap on cx, and that includes the streaks on the left and the shadow on the
// right, so the letters alone are not what is centred. The width is that of the longest row in
// kLogo, so lengthening one row moves the logo left by half the added pixels. The halving is
// integer division: a bitmap 21 wide would cover cx - 10 to cx + 10, and one 20 wide would cover
// cx - 10 to cx + 9. Only the horizontal position is centred; y counts down from the top.
void draw_logo(Image& img, int cx, int y)
{
    // Built once, on the first call, so later edits to the inputs at run time would have no
    // effect. That call has to come after kLogo is constructed, which holds for anything run from
    // main but not for another file's static initialiser. Each character used in the rows needs an
    // entry here, because pixel_grid leaves an unlisted one as key and it becomes a hole. No ink
    // may equal kKey either, or blit would skip it. The foot goes a quarter of the way to the rim
    // colour and the seam half, so the seam stands out darker; the shadow halves each rim channel,
    // 40 becoming 20.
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
