// The items, 24x24 on cyan: one treasure per theme, drawn pixel by pixel,
// bright and outlined so it stands out from its own background, with a
// glint that says "catch me".
//
// Each item is laid in its world's palette, which keeps the block's inks
// and has room for only a few of the item's own: so an item is drawn in
// few inks, and takes the block's where they are close to its own (the
// clam's shell is of the coral of the Sunken Sea's walls, the sunfruit's
// leaf of the vine on the Wilds' sandstone). Its rim and its glint add no
// colour: they take inks the item already has.
#include <string>
#include <vector>

#include "level_themes.h"
#include "palette.h"

namespace {

const Rgb kInk{14, 8, 20};

// A four-way glint: a bright core and four arms.
void glint(Image& img, int x, int y, Rgb core, Rgb arms)
{
    img.set(x, y, core);
    img.set(x - 1, y, arms);
    img.set(x + 1, y, arms);
    img.set(x, y - 1, arms);
    img.set(x, y + 1, arms);
}

// The dark outline, and the light rim just inside it that keeps the item
// clear over any ground: a pixel touching the outline that is darker than
// the sprites' rim takes, of the `rim` inks (light inks of the item or of
// its world's block), the one nearest to what the pixel would be lifted to.
Image finish(Image img, std::initializer_list<Rgb> rim)
{
    outline(img, kInk);
    rim_light(img, kRimLuminance, [rim](Rgb, Rgb lifted) {
        const Rgb* best = nullptr;
        for (const Rgb& r : rim)
            if (!best || paint_distance(lifted, r) < paint_distance(lifted, *best))
                best = &r;
        return *best;
    });
    return img;
}

} // namespace

Image nebula_item()
{
    // A star shard: a four-pointed gold star, lit from the upper left, a
    // white-hot heart. Drawn pixel by pixel; its two light golds and the
    // rim along its lit side are the hull plate's.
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
    const Rgb white = hex(0xffffff), pale = hex(0xfff090);
    Image img = pixel_grid(rows, {{'W', white},
                                  {'Y', pale},
                                  {'y', hex(0xf8c840)},
                                  {'o', hex(0xd08820)},
                                  {'d', hex(0x8a4a10)}});
    img = finish(img, {hex(0xe8b858), hex(0xcbae94)});
    glint(img, 5, 5, white, pale);
    return img;
}

Image belt_item()
{
    // Slowstone: an emerald cut with a table and facets, its light from the
    // upper left, a glint of its palest green. Drawn pixel by pixel; its rim
    // in the shadow and the glint's arms are the asteroids' pale stone.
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
    const Rgb pale = hex(0xc0ffc8), stone = hex(0xa8b4c8);
    Image img = pixel_grid(rows, {{'P', pale},
                                  {'L', hex(0x5ade7a)},
                                  {'G', hex(0x1a9a4a)},
                                  {'g', hex(0x107a3a)},
                                  {'d', hex(0x0a4a2a)}});
    img = finish(img, {stone});
    glint(img, 4, 4, pale, stone);
    return img;
}

Image ocean_item()
{
    // A pearl resting in an open shell: the shell's ribs fan out from the
    // hinge, the pearl lit from the upper left. Drawn pixel by pixel; the
    // shell is of the coral of the walls, the pearl in four inks of its own.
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
    const Rgb white = hex(0xffffff), pearl = hex(0xdcdcf0), coral = hex(0xf8b0a8);
    Image img = pixel_grid(rows, {{'W', white},
                                  {'P', white},
                                  {'p', pearl},
                                  {'q', hex(0xb4b4d4)},
                                  {'Q', hex(0x6a6a90)},
                                  {'S', coral},
                                  {'s', hex(0xb8505a)},
                                  {'r', hex(0x7a3040)},
                                  {'R', hex(0x1e0c14)}});
    img = finish(img, {hex(0xb4b4d4), coral});
    glint(img, 9, 7, white, pearl);
    return img;
}

Image jungle_item()
{
    // A sunfruit: a golden fruit with a leaf on its stem, lit from the upper
    // left. Drawn pixel by pixel; the leaf is the green of the vine on the
    // walls, the stem and the shade under the fruit their dark earth.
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
    const Rgb white = hex(0xffffff), gold = hex(0xffd860), orange = hex(0xf8a428);
    Image img = pixel_grid(rows, {{'W', white},
                                  {'Y', gold},
                                  {'O', orange},
                                  {'o', hex(0xd06a10)},
                                  {'d', hex(0x463c2c)},
                                  {'L', hex(0x7ab83c)},
                                  {'l', hex(0x4a8a2a)},
                                  {'s', hex(0x463c2c)}});
    img = finish(img, {orange, hex(0xd8c49c), hex(0x7ab83c)});
    glint(img, 8, 10, white, gold);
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
    return finish(img, {hex(0xe8b048)});
}

Image magma_item()
{
    // A frost gem: a cold blue crystal, cool against the fire, its lit
    // facets to the upper left, its glint of its own palest blue. Drawn
    // pixel by pixel; its rim in the shadow is the crust's pale ash.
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
    const Rgb pale = hex(0xe8f6ff), light = hex(0x8ac8f8);
    Image img = pixel_grid(rows, {{'P', pale},
                                  {'L', light},
                                  {'M', hex(0x3a78d8)},
                                  {'D', hex(0x1a3a8a)}});
    img = finish(img, {hex(0xb0b8cc)});
    glint(img, 7, 5, pale, light);
    return img;
}

Image citadel_item()
{
    // A power cell: a stout glass battery brimming with green charge, its
    // brass cap and its glow unlike anything in the Citadel's grey halls.
    // Drawn pixel by pixel: the case is of the halls' steel, the glass
    // shows a pale streak of it along its lit side, and the charge, the
    // spark and the cap take four inks of their own.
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
    const Rgb spark = hex(0xfff8a0), steel = hex(0xb0bccc), brass = hex(0xd7ad5a);
    Image img = pixel_grid(rows, {{'C', spark},
                                  {'c', brass},
                                  {'b', hex(0x384454)},
                                  {'S', hex(0x98a4b4)},
                                  {'s', hex(0x384454)},
                                  {'K', hex(0x242e3c)},
                                  {'G', steel},
                                  {'g', hex(0x22a84a)},
                                  {'n', hex(0x0e5a2a)},
                                  {'Y', spark}});
    img = finish(img, {steel, brass});
    glint(img, 4, 3, spark, steel);
    return img;
}
