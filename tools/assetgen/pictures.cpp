// generate_pictures: every picture the game loads, by name.
#include <cstdio>
#include <string>
#include <vector>

#include "assetgen.h"
#include "image.h"

namespace {

struct Output {
    std::string name;
    Image img;
    bool keyed;
};

void add(std::vector<Output>& out, const std::string& name, int w, int h, Rgb c, bool keyed)
{
    out.push_back({name, Image(w, h, c), keyed});
}

} // namespace

bool generate_pictures(const std::string& dir)
{
    std::vector<Output> out;
    const Rgb dark{16, 20, 40};
    for (const char* n : {"competition", "pause", "menu_background", "game_over", "high_score", "score",
                          "conclusion", "credits"})
        add(out, std::string(n) + ".png", 320, 240, dark, false);
    for (int i = 1; i <= 3; ++i) {
        add(out, "option" + std::to_string(i) + ".png", 188, 98, Rgb{40, 40, 90}, false);
        add(out, "ship_option" + std::to_string(i) + ".png", 320, 240, dark, false);
        add(out, "ship" + std::to_string(i) + ".bmp", 32, 24, Rgb{200, 60, 60}, true);
    }
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        add(out, "level_select" + n + ".png", 320, 240, dark, false);
        add(out, "item" + n + ".bmp", 24, 24, Rgb{240, 200, 40}, true);
        add(out, "block" + n + ".bmp", 40, 30, Rgb{120, 120, 130}, true);
        add(out, "background" + n + ".png", 1280, 240, Rgb{10, 10, 30}, false);
        add(out, "story" + n + ".png", 320, 240, dark, false);
    }
    for (int n : {1, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16})
        add(out, "story_image" + std::to_string(n) + ".png", 320, 240, dark, false);

    for (Output& o : out) {
        keep_off_key(o.img, o.keyed);
        const std::string path = dir + "/" + o.name;
        const bool bmp = o.name.size() > 4 && o.name.compare(o.name.size() - 4, 4, ".bmp") == 0;
        if (!(bmp ? write_bmp(o.img, path) : write_png(o.img, path)))
            return false;
    }
    return true;
}
