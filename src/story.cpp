#include "story.h"

#include "draw.h"
#include "globals.h"
#include "menus.h"
#include "new_game.h"
#include "sound.h"
#include "themes.h"

namespace {

// The change from level `from` to the next, when `columns` reaches the
// threshold exactly; the new level brings the theme of its own number. The
// first picture goes into story_image (poll first), the others into
// temp_surface1 and temp_surface2 (draw first).
struct LevelChange {
    int from;
    int threshold;
    int item_freq;
    int speed;
    const char* pictures[3];
};

const LevelChange level_changes[] = {
    {1, 30, 15, 2, {"story2.png", "story_image3.png", "story_image4.png"}},
    {2, 60, 5, 3, {"story3.png", "story_image5.png", "story_image6.png"}},
    {3, 80, 15, 3, {"story4.png", "story_image7.png", nullptr}},
    {4, 90, 5, 4, {"story5.png", nullptr, nullptr}},
    {5, 100, 15, 4, {"story6.png", "story_image11.png", "story_image12.png"}},
    {6, 110, 5, 5, {"story7.png", "story_image13.png", "story_image14.png"}},
};

const int conclusion_threshold = 120;

// A story keeps the score and the combo it finds, and starts with two lives.
const NewGame story_start = {false, 2};

Slot<SDL_Surface>* const story_slots[] = {&story_image, &temp_surface1, &temp_surface2};

void load_pictures(const char* const (&pictures)[3])
{
    for (int i = 0; i < 3 && pictures[i]; ++i)
        load_into(*story_slots[i], pictures[i]);
}

void show_pictures(const char* const (&pictures)[3], PictureOrder first_order)
{
    for (int i = 0; i < 3 && pictures[i]; ++i)
        run_picture_screen(*story_slots[i], i == 0 ? first_order : PictureOrder::draw_first);
}

void story_setup(GameState& g)
{
    reset_for_new_game(g, story_start);
    g.clear_directions();

    const char* const pictures[3] = {"story1.png", "story_image1.png", nullptr};
    load_theme(level);
    load_pictures(pictures);
    load_theme_music(level);
    show_pictures(pictures, PictureOrder::draw_first);
    start_music();
}

// The course is left as it is: the same columns go on with the new pictures.
// A running item effect ends without restoring its saved speed.
void change_level(GameState& g, const LevelChange& change)
{
    stop_music();
    g.item_timer.stop();
    item_use = 0;
    life = life + 1;
    item_freq = change.item_freq;
    speed = change.speed;
    ship_speed = speed;
    columns = 0;
    level = change.from + 1;
    // Held buttons were taken by the picture screens: the ship waits for a
    // fresh press.
    g.clear_directions();

    load_theme(level);
    load_pictures(change.pictures);
    load_theme_music(level);
    show_pictures(change.pictures, PictureOrder::poll_first);
    start_music();
}

void conclusion(GameState& g)
{
    stop_music();
    g.item_timer.stop();
    item_use = 0;
    columns = 0;
    level = 8;
    const char* const pictures[3] = {"conclusion.png", "story_image15.png", "story_image16.png"};
    load_pictures(pictures);
    g.clear_directions();
    show_pictures(pictures, PictureOrder::poll_first);
}

void credits(GameState& g)
{
    g.item_timer.stop();
    columns = 0;
    level = 9;
    load_into(story_image, "credits.png");
    g.clear_directions();
    run_picture_screen(story_image, PictureOrder::poll_first);
}

void return_to_menu(GameState& g)
{
    g.item_timer.stop();
    columns = 0;
    level = 0;
    g.clear_directions();
}

}  // namespace

// Each test reads what the ones before it left, so the conclusion, the
// credits and the return all happen in one step.
StepResult story_progression(GameState& g)
{
    if (level == 0 && mode == 0)
        story_setup(g);
    for (const LevelChange& change : level_changes) {
        if (level == change.from && columns == change.threshold && mode == 0)
            change_level(g, change);
    }
    if (level == 7 && columns == conclusion_threshold && mode == 0)
        conclusion(g);
    if (level == 8 && mode == 0)
        credits(g);
    if (level == 9 && mode == 0) {
        return_to_menu(g);
        return StepResult::game_over;
    }
    return StepResult::go_on;
}

// `level` and the rest stay as they are until the next game's set-up.
void story_game_over()
{
    stop_music();
    load_into(temp_surface1, "game_over.png");
    run_picture_screen(temp_surface1, PictureOrder::poll_first);
}
