/*
 * Runs one game as repeated steps on a GameState local to play_game. A step handles expiry and
 * input first, then movement, then drawing. A game_over result skips the rest of the step, frame
 * included, and ends the loop.
 */
#include "game.h"

#include "arcade.h"
#include "commands.h"
#include "frame.h"
#include "globals.h"
#include "lives.h"
#include "random.h"
#include "results.h"
#include "story.h"

void end_game()
{
    if (mode == 0)
        story_game_over();
    else
        results_screen();
}

void play_game()
{
    GameState g;
    setup_course(g);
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
    if (g.player.x < 0 && lose_life(g) == StepResult::game_over) {
        end_game();
        return StepResult::game_over;
    }
    clamp_right(g);
    // The cap comes before pick_up_item, so a stock that reaches 6 there is drawn as 6 and cut to
    // 5 in the next step.
    if (items > 5)
        items = 5;
    respawn_item(g);
    pick_up_item(g);
    scroll_background();
    recycle_columns(g);
    draw_frame(g);
    return StepResult::go_on;
}
