#include "results.h"

#include <cstdio>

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
        save_best_score(best_score_file, score);
        high_score = score;
    } else {
        load_into(temp_surface1, "score.png");
    }
    const Overlay overlays[] = {{&text, 0, 90}, {&text2, 0, 170}};
    run_picture_screen(temp_surface1, PictureOrder::draw_first, overlays, 2);
}
