#include "story.h"

#include "draw.h"
#include "globals.h"
#include "menus.h"
#include "sound.h"

namespace {

// The change from level `from` to the next, when `columns` reaches the
// threshold exactly. The first picture goes into story_image (poll first),
// the others into temp_surface1 and temp_surface2 (draw first).
struct LevelChange {
    int from;
    int threshold;
    int item_freq;
    int speed;
    const char* item;
    const char* block;
    const char* background;
    const char* music;
    const char* pictures[3];
};

const LevelChange level_changes[] = {
    {1, 30, 15, 2, "item2.bmp", "block2.bmp", "background2.png", "level2.wav",
     {"story2.png", "story_image3.png", "story_image4.png"}},
    {2, 60, 5, 3, "item3.bmp", "block3.bmp", "background3.png", "level3.wav",
     {"story3.png", "story_image5.png", "story_image6.png"}},
    {3, 80, 15, 3, "item4.bmp", "block4.bmp", "background4.png", "level4.wav",
     {"story4.png", "story_image7.png", nullptr}},
    {4, 90, 5, 4, "item5.bmp", "block5.bmp", "background5.png", "level5.wav",
     {"story5.png", nullptr, nullptr}},
    {5, 100, 15, 4, "item6.bmp", "block6.bmp", "background6.png", "level6.wav",
     {"story6.png", "story_image11.png", "story_image12.png"}},
    {6, 110, 5, 5, "item7.bmp", "block7.bmp", "background7.png", "level7.wav",
     {"story7.png", "story_image13.png", "story_image14.png"}},
};

const int conclusion_threshold = 120;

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
    combo_state = 0;
    g.combo_timer.stop();
    columns = 0;
    items = 0;
    item_use = 0;
    g.item_timer.stop();
    life = 2;
    item_freq = 5;
    speed = 2;
    ship_speed = speed;
    level = 1;
    g.clear_directions();

    const char* const pictures[3] = {"story1.png", "story_image1.png", nullptr};
    load_into(item_image, "item1.bmp");
    load_into(block, "block1.bmp");
    load_into(background, "background1.png");
    load_pictures(pictures);
    load_music("level1.wav");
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

    load_into(item_image, change.item);
    load_into(block, change.block);
    load_into(background, change.background);
    load_pictures(change.pictures);
    load_music(change.music);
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
