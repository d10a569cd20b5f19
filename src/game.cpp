#include "game.h"

#include "arcade.h"
#include "commands.h"
#include "draw.h"
#include "frame.h"
#include "globals.h"
#include "lives.h"
#include "platform/platform.h"
#include "random.h"
#include "sound.h"
#include "story.h"

void setup_game(GameState& g) { setup_course(g); }

void play_game()
{
    GameState g;
    setup_game(g);
    while (game_step(g) == StepResult::go_on) {
    }
}

// The order of the stages is the game: every stage sees what the ones before
// it did in this same step.
StepResult game_step(GameState& g)
{
    expire_item_effect(g);
    arcade_progression(g);
    if (story_progression(g) == StepResult::game_over)
        return StepResult::game_over;
    seed_random(static_cast<unsigned>(g.frame_timer.get_ticks()));
    if (handle_input(g) == StepResult::game_over)
        return StepResult::game_over;
    move_ship(g);
    pass_or_push(g);
    scroll_course(g);
    clamp_vertical(g);
    if (g.player.x < 0 && lose_life(g) == StepResult::game_over)
        return StepResult::game_over;
    clamp_right(g);
    if (items > 5)
        items = 5;
    respawn_item(g);
    pick_up_item(g);
    scroll_background();
    recycle_columns(g);
    draw_frame(g);
    return StepResult::go_on;
}

// Up is applied before down, so both held cancel out. Inside a gap the ship
// keeps its height.
void move_ship(GameState& g)
{
    if (gapState != 0)
        return;
    if (g.dirs[up_0] || g.dirs[up_1] || g.dirs[up_7])
        g.player.y -= ship_speed;
    if (g.dirs[down_4] || g.dirs[down_5] || g.dirs[down_3])
        g.player.y += ship_speed;
}

static bool within_reach(const ship& s, const column& c)
{
    return s.x + s.width >= c.x - speed - 1 && s.x < c.x + 40;
}

static bool inside_gap(const ship& s, const gap& g)
{
    return g.top <= s.y && s.y + s.height <= g.bottom;
}

// The first column within reach whose gap holds the whole ship lets it pass
// and carries it on; otherwise every column pushes the ship back against its
// left edge, whatever the ship's height, each test seeing the previous push.
void pass_or_push(GameState& g)
{
    ship& s = g.player;
    for (const column_position& c : g.cols) {
        if (within_reach(s, c.wall) && (inside_gap(s, c.first) || inside_gap(s, c.second))) {
            gapState = 1;
            s.x += 2 * speed;
            return;
        }
    }
    if (gapState == 1)
        combo += 1;
    gapState = 0;
    for (const column_position& c : g.cols) {
        if (s.x + s.width > c.wall.x && s.x < c.wall.x + 40)
            s.x = c.wall.x - s.width;
    }
}

void scroll_course(GameState& g)
{
    g.pickup.x -= speed;
    for (column_position& c : g.cols)
        c.wall.x -= speed;
}

void clamp_vertical(GameState& g)
{
    if (g.player.y < 0)
        g.player.y = 0;
    if (g.player.y + g.player.height > 240)
        g.player.y = 240 - g.player.height;
}

void clamp_right(GameState& g)
{
    if (g.player.x + g.player.width > 320)
        g.player.x = 320 - g.player.width;
}

// Vertically the edges must overlap; horizontally touching edges count.
void pick_up_item(GameState& g)
{
    const ship& s = g.player;
    item& it = g.pickup;
    if (s.y < it.y + it.height && s.y + s.height > it.y && s.x + s.width >= it.x &&
        s.x <= it.x + it.width) {
        play_effect(get_item_sound);
        it.get();
        place_item(g, item_freq);
        score += 50u * static_cast<std::uint32_t>(speed);
    }
}
