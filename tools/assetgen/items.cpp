// The items, 24x24 on cyan: one treasure per theme, drawn pixel by pixel,
// bright and outlined so it stands out from its own background, with a
// glint that says "catch me".
#include <string>
#include <vector>

#include "level_themes.h"

namespace {

const Rgb kInk{14, 8, 20};

// A four-way glint in the item's top-left.
void glint(Image& img, int x, int y)
{
    const Rgb white{255, 255, 255}, soft{255, 240, 200};
    img.set(x, y, white);
    img.set(x - 1, y, soft);
    img.set(x + 1, y, soft);
    img.set(x, y - 1, soft);
    img.set(x, y + 1, soft);
}

Image finish(Image img)
{
    outline(img, kInk);
    rim_light(img, kRimLuminance);
    return img;
}

} // namespace

Image nebula_item()
{
    // A star shard: a four-pointed gold star, lit from the upper left, a
    // white-hot heart. Drawn pixel by pixel.
    static const std::vector<std::string> rows = {
        "........................",
        "............Y...........",
        "............Y...........",
        "...........YYo..........",
        "...........YYo..........",
        "...........Yyo..........",
        "..........YYyoo.........",
        "..........Yyyoo.........",
        ".........YYyyood........",
        "........YYyyyyood.......",
        "......YYYyyyyyyoood.....",
        ".YYYYYyyyyyWWyyyooooodd.",
        ".YyyyyyyyyyWWWyyooooood.",
        "......yyyyyyyyoooodd....",
        "........yyyyyoood.......",
        ".........yyyood.........",
        "..........yyod..........",
        "..........yood..........",
        "...........yod..........",
        "...........ood..........",
        "...........od...........",
        "............d...........",
        "............d...........",
        "........................"};
    Image img = pixel_grid(rows, {{'W', hex(0xffffff)},
                                  {'Y', hex(0xfff090)},
                                  {'y', hex(0xf8c840)},
                                  {'o', hex(0xd08820)},
                                  {'d', hex(0x8a4a10)}});
    img = finish(img);
    glint(img, 5, 5);
    return img;
}

Image belt_item()
{
    // Slowstone: an emerald cut with a table and facets, its light from the
    // upper left. Drawn pixel by pixel.
    static const std::vector<std::string> rows = {
        "........................",
        "........................",
        "........................",
        "........................",
        "......PLLLLLLLLLLd......",
        ".....PLLLLLLLLLLLdd.....",
        "....PLLGGGGGGGGGGddd....",
        "...PLLGPPPPGGGGGGgddd...",
        "..PLLGGPPPGGGGGGGggddd..",
        "..LLLGGGGGGGGGGGGggddd..",
        "..LLLGGGGGGGGGGGGggddd..",
        "..LLLGGGGGGGGGGGGggddd..",
        "..LLLGGGGGGGGGGGGggddd..",
        "..LLLGGGGGGGGGGGGggddd..",
        "..LLLGGGGGGGGGGGggggdd..",
        "..gLLGGGGGGGGGGggggddd..",
        "...gggggggggggggggddd...",
        "....gggddddddddddddd....",
        ".....ddddddddddddddd....",
        "......dddddddddddddd....",
        "........................",
        "........................",
        "........................",
        "........................"};
    Image img = pixel_grid(rows, {{'P', hex(0xc0ffc8)},
                                  {'L', hex(0x5ade7a)},
                                  {'G', hex(0x1a9a4a)},
                                  {'g', hex(0x107a3a)},
                                  {'d', hex(0x0a4a2a)}});
    img = finish(img);
    glint(img, 4, 4);
    return img;
}

Image ocean_item()
{
    // A pearl resting in an open shell: the shell's ribs fan out from the
    // hinge, the pearl lit from the upper left. Drawn pixel by pixel.
    static const std::vector<std::string> rows = {
        "........................",
        "........................",
        "........................",
        "..........pppp..........",
        "........pPPPppqq........",
        ".......pPPWPpppqq.......",
        ".......pPPPppppqq.......",
        "......ppPPppppqqqQ......",
        "......pppppppqqqqQ......",
        "......pppppppqqqQQ......",
        ".......ppppqqqqqQ.......",
        "...SSsSSsqqqqqQQsSsSS...",
        "..SSssSSsSqqQQsSssSSsS..",
        ".SSsssSSssSSsSssssSSssS.",
        ".sSsssSsssSSssSsssSsssr.",
        ".sssssSssssSsssSsssssrr.",
        "..sssrsssrsSsrsssrssrr..",
        "..rssrrssrrsrrssrrsrr...",
        "...rrrrrrrrrrrrrrrrrr...",
        ".....RRRRRRRRRRRRRRR....",
        ".........RRRRRR.........",
        "........................",
        "........................",
        "........................"};
    Image img = pixel_grid(rows, {{'W', hex(0xffffff)},
                                  {'P', hex(0xfff8ff)},
                                  {'p', hex(0xdcdcf0)},
                                  {'q', hex(0xa8a8c8)},
                                  {'Q', hex(0x6a6a90)},
                                  {'S', hex(0xffc0b8)},
                                  {'s', hex(0xe07a84)},
                                  {'r', hex(0xa04458)},
                                  {'R', hex(0x5a2030)}});
    img = finish(img);
    glint(img, 9, 7);
    return img;
}

Image jungle_item()
{
    // A sunfruit: a golden fruit with a leaf on its stem, lit from the upper
    // left. Drawn pixel by pixel.
    static const std::vector<std::string> rows = {
        "........................",
        "..............LL........",
        "...........s.LLLL.......",
        "...........sLLLl........",
        "...........sll..........",
        ".........OOOOOO.........",
        ".......OOYYOOOOOo.......",
        "......OYYWYOOOOOoo......",
        ".....OYYYYOOOOOOOoo.....",
        ".....OYYYOOOOOOOOooo....",
        "....OOYYOOOOOOOOOooo....",
        "....OOOOOOOOOOOOOoooo...",
        "....OOOOOOOOOOOOOoooo...",
        "....OOOOOOOOOOOOooooo...",
        "....OOOOOOOOOOOOooooo...",
        "....oOOOOOOOOOOoooood...",
        "....ooOOOOOOOOoooooddd..",
        ".....oooOOOOoooooodd....",
        ".....oooooooooooddd.....",
        "......oooooooodddd......",
        ".......ddddddddd........",
        ".........ddddd..........",
        "........................",
        "........................"};
    Image img = pixel_grid(rows, {{'W', hex(0xfff4b0)},
                                  {'Y', hex(0xffd860)},
                                  {'O', hex(0xf8a428)},
                                  {'o', hex(0xd06a10)},
                                  {'d', hex(0x8a3a0a)},
                                  {'L', hex(0x7ad04a)},
                                  {'l', hex(0x3a9a2a)},
                                  {'s', hex(0x5a3a10)}});
    img = finish(img);
    glint(img, 8, 10);
    return img;
}

Image ice_item()
{
    // An ember lantern: a brass cage under a domed cap, a live coal glowing
    // in its glass, warm against the ice. Drawn pixel by pixel in four
    // paints of its own and the white of the caverns' ice, so the world's
    // palette keeps every one: the brass lit along every edge and darker in
    // the cap, the base and the right-hand shade of the glass, the coal in
    // rings from the orange glass to its white heart. The outline follows
    // the shape without a notch, so no outline pixel is shut in and lit.
    static const std::vector<std::string> rows = {
        "........................",
        "...........BB...........",
        "..........BbbB..........",
        ".........BbbbbB.........",
        "......BBBBBBBBBBBB......",
        ".....BbbbbbbbbbbbbB.....",
        "......BBBBBBBBBBBB......",
        "......BBGGGGGGGGbB......",
        "......BBGGGrrGGbbB......",
        "......BBGGrrrrGbbB......",
        "......BBGrrWWrrbbB......",
        "......BBGrWWWWrbbB......",
        "......BBGrWWWWrbbB......",
        "......BBGrrWWrrbbB......",
        "......BBGGrrrrGbbB......",
        "......BBGGGrrGGbbB......",
        "......BBGGGGGGbbbB......",
        "......BBBBBBBBBBBB......",
        ".....BbbbbbbbbbbbbB.....",
        "......BBBBBBBBBBBB......",
        "........................",
        "........................",
        "........................",
        "........................",
    };
    Image img = pixel_grid(rows, {{'B', hex(0xe8b048)},
                                  {'b', hex(0x8a5a1c)},
                                  {'G', hex(0xd8641a)},
                                  {'r', hex(0xff9a28)},
                                  {'W', hex(0xf0fffa)}});
    return finish(img);
}

Image magma_item()
{
    // A frost gem: a cold blue crystal, cool against the fire, its lit
    // facets to the upper left. Drawn pixel by pixel.
    static const std::vector<std::string> rows = {
        "........................",
        "............P...........",
        "...........LPM..........",
        "..........LLPMM.........",
        ".........LLLPMMM........",
        "........LLLLPMMMM.......",
        ".......LLLLLPMMMMM......",
        "......LLLLLLPMMMMMM.....",
        ".....PPPPPPPPPPPPPPP....",
        "......LLLLLPPPMMMMD.....",
        "......LLLLLLPDDDDDD.....",
        ".......LLLLLPDDDDD......",
        ".......LLLLLPDDDDD......",
        "........LLLLPDDDD.......",
        "........LLLLPDDDD.......",
        ".........LLLPDDD........",
        ".........LLLPDDD........",
        "..........LLPDD.........",
        "..........LLPDD.........",
        "...........LPD..........",
        "...........LPD..........",
        "............P...........",
        "............D...........",
        "........................"};
    Image img = pixel_grid(rows, {{'P', hex(0xe8f6ff)},
                                  {'L', hex(0x8ac8f8)},
                                  {'M', hex(0x3a78d8)},
                                  {'D', hex(0x1a3a8a)}});
    img = finish(img);
    glint(img, 7, 5);
    return img;
}

Image citadel_item()
{
    // A power cell: a stout glass battery brimming with green charge, its
    // brass cap and its glow unlike anything in the Citadel's grey halls.
    // Drawn pixel by pixel.
    static const std::vector<std::string> rows = {
        "........................",
        "........CCCCCCCC........",
        "........ccccccccb.......",
        "........ccccccccb.......",
        "....SSSSSSSSSSSSSSSS....",
        "....SssssssssssssssK....",
        "....SsGGGGgggggggnsK....",
        "....SsGGGgggggYgnnsK....",
        "....SsGGgggggYYgnnsK....",
        "....SsGggggggYgnnnsK....",
        "....SsGgggggYYgnnnsK....",
        "....SsGggggYYgnnnnsK....",
        "....SsGgggYYYYYYnnsK....",
        "....SsGggggggYYgnnsK....",
        "....SsGgggggYYgnnnsK....",
        "....SsGggggYYgnnnnsK....",
        "....SsGggggYgnnnnnsK....",
        "....SsGgggYgnnnnnnsK....",
        "....SsGggggnnnnnnnsK....",
        "....SsGgnnnnnnnnnnsK....",
        "....SsnnnnnnnnnnnnsK....",
        "....SssssssssssssssK....",
        "....KKKKKKKKKKKKKKKK....",
        "........................"};
    Image img = pixel_grid(rows, {{'C', hex(0xfff0a0)},
                                  {'c', hex(0xd0a040)},
                                  {'b', hex(0x6a4a10)},
                                  {'S', hex(0x8898aa)},
                                  {'s', hex(0x2a3446)},
                                  {'K', hex(0x161c26)},
                                  {'G', hex(0x6af07a)},
                                  {'g', hex(0x22a84a)},
                                  {'n', hex(0x0e5a2a)},
                                  {'Y', hex(0xfff8a0)}});
    img = finish(img);
    glint(img, 4, 3);
    return img;
}
