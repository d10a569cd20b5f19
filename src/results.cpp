#include "results.h"

#include <cstdio>
#include <string>

#include "best_score.h"
#include "draw.h"
#include "globals.h"
#include "menus.h"
#include "sound.h"

namespace {

const char* const best_score_file = "score.sav";

void render_number(Slot<SDL_Surface>& slot, std::uint32_t number)
{
    std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(number));
    slot.store(TTF_RenderText_Solid(evanescent, buffer, textColor), buffer);
}

// A best that cannot be stored is kept in memory; the first failure says
// why on one line.
void store_new_best(std::uint32_t best)
{
    static bool said = false;
    std::string why;
    if (!save_new_best_score(best_score_file, best, &why) && !said) {
        std::fprintf(stderr, "gaprunner: cannot store the best score in %s: %s\n", best_score_file,
                     why.c_str());
        said = true;
    }
}

}  // namespace

// The best score shown is the one that stood before this game; a score equal
// to it is not a new best.
void results_screen()
{
    stop_music();
    render_number(text, score);
    load_best_score(best_score_file, &high_score);
    render_number(text2, high_score);
    if (score > high_score) {
        play_effect(win_sound);
        load_into(temp_surface1, "high_score.png");
        store_new_best(score);
        high_score = score;
    } else {
        load_into(temp_surface1, "score.png");
    }
    const Overlay overlays[] = {{&text, 0, 90}, {&text2, 0, 170}};
    run_picture_screen(temp_surface1, PictureOrder::draw_first, overlays, 2);
}
