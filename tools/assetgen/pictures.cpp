// generate_pictures: paints every picture the game loads and writes it
// under the name the game opens.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "art/theme_files.h"
#include "assetgen.h"
#include "image.h"
#include "level_themes.h"
#include "screens.h"
#include "ships.h"
#include "story.h"

namespace {

struct Picture {
    std::string name;
    std::function<Image()> paint;
    // Sprites keep exact cyan as their transparent surround; everything
    // else is opaque from edge to edge.
    bool keyed;
};

// The returned entries only hold paint functions, so building the list paints nothing.
// generate_pictures and picture_files both read it, which keeps the written files and the reported
// names in step.
std::vector<Picture> every_picture()
{
    std::vector<Picture> list = {
        {"competition.png", splash_picture, false},
        {"menu_background.png", menu_background_picture, false},
        {"pause.png", pause_picture, false},
        {"game_over.png", game_over_picture, false},
        {"high_score.png", [] { return results_picture(true); }, false},
        {"score.png", [] { return results_picture(false); }, false},
    };
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({"option" + n + ".png", [i] { return menu_option_picture(i); }, false});
        list.push_back({"ship_option" + n + ".png", [i] { return ship_select_picture(i); }, false});
        // Picture numbers start at 1 and the model array at 0, so ship1.bmp takes entry 0.
        list.push_back({"ship" + n + ".bmp", ship_models()[static_cast<std::size_t>(i - 1)].paint, true});
    }
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({"level_select" + n + ".png", [i] { return theme_select_picture(i); }, false});
        const ThemeFiles& files = theme_files[i - 1];
        list.push_back({files.item, [i] { return theme_item(i); }, true});
        list.push_back({files.block, [i] { return theme_block(i); }, true});
        list.push_back({files.background, [i] { return theme_background(i); }, false});
    }
    // The lambda keeps a reference to the page, not a copy, so story_pages() must hand out storage
    // that outlives the returned list.
    for (const StoryPage& page : story_pages())
        list.push_back({page.file, [&page] { return story_picture(page); }, false});
    return list;
}

bool ends_with(const std::string& s, const char* tail)
{
    const std::string t = tail;
    // The size test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the tail.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

} // namespace

bool generate_pictures(const std::string& dir)
{
    // Checked before the loop, so a story text that is too long stops the run with no picture
    // written.
    if (const char* page = story_page_too_long()) {
        std::fprintf(stderr, "assetgen: the story text of %s does not fit its box\n", page);
        return false;
    }
    for (const Picture& p : every_picture()) {
        Image img = p.paint();
        keep_off_key(img, p.keyed);
        const std::string path = dir + "/" + p.name;
        // The name's ending picks the format: ship1.bmp goes to write_bmp, and a name without that
        // ending is written as PNG. The first failed write ends the run, and pictures written
        // before it stay on disk.
        if (!(ends_with(p.name, ".bmp") ? write_bmp(img, path) : write_png(img, path)))
            return false;
    }
    return true;
}

std::vector<std::string> picture_files()
{
    std::vector<std::string> names;
    for (const Picture& p : every_picture())
        names.push_back(p.name);
    return names;
}
