// The course: the ship, the item, the columns with their gaps, what one game
// owns, and every rule of the course: its set-up, the ship's movement, the
// passage through a gap and the push-back, the scroll, the clamps, the item's
// respawn, pickup and placement, the recycling of columns and the background
// scroll. The game step calls these rules in its own order.
#pragma once

#include "timer.h"

class ship {
public:
    ship();
    void explode();  // a lost life costs the whole item stock

    int y = 0;  // the vertical position comes first
    int x = 0;
    int height;
    int width;
};

class item {
public:
    item();
    void get();  // a pickup: one more in stock, a new height

    int x = 0;
    int y;
    int height;
    int width;
};

class column {
public:
    column();

    int x = 0;
    int width;
};

// One open slot of a column: slot s spans y from 30*s - 30 up to 30*s.
class gap {
public:
    gap() = default;

    int top = 0;
    int bottom = 0;
    int slot = 0;
};

// A column with its two gaps; the two may share a slot.
struct column_position {
    column wall;
    gap first;
    gap second;
};

// The six direction flags, in the button order 0, 1, 7, 4, 5, 3.
enum direction { up_0, up_1, up_7, down_4, down_5, down_3, direction_count };

// What one game owns from its set-up until it returns to the main menu.
struct GameState {
    Timer frame_timer;
    Timer item_timer;
    Timer combo_timer;
    ship player;
    column_position cols[4];  // column 1 (leftmost) to column 4
    item pickup;
    bool dirs[direction_count] = {};

    void clear_directions();
};

// How a stage of the game step leaves the game: it goes on, or it is over.
enum class StepResult { go_on, game_over };

// Building the course.
void roll_gap_pair(column_position& c);
void place_item(GameState& g, int spread);
void setup_course(GameState& g);

// The course's stages of one game step.
void move_ship(GameState& g);
void pass_or_push(GameState& g);
void scroll_course(GameState& g);
void clamp_vertical(GameState& g);
void clamp_right(GameState& g);
void respawn_item(GameState& g);
void pick_up_item(GameState& g);
void scroll_background();
void recycle_columns(GameState& g);
