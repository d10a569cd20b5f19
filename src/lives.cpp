#include "lives.h"

#include <cmath>
#include <cstdio>

#include "globals.h"
#include "sound.h"

// In doubles, in this order: the old score read as unsigned, the product
// taken in signed 32-bit arithmetic, the two powers subtracted before 1.0 is
// added, the product before the sum, then truncation to 32 bits unsigned.
std::uint32_t cash_in(std::uint32_t score_before, int combo, int speed)
{
    const double a = static_cast<double>(score_before);
    // The multiplication wraps like the console's 32-bit arithmetic.
    const auto product = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(combo) * static_cast<std::uint32_t>(speed) * 10u);
    const double b = static_cast<double>(product);
    const double c = static_cast<double>(combo);
    const double f = (std::pow(c, 0.5) - std::pow(c, 0.33)) + 1.0;
    const double sum = a + b * f;
    if (sum >= 4294967296.0)
        return 4294967295u;
    // A wrapped product can make the sum negative; a score never is.
    if (!(sum > 0.0))
        return 0;
    return static_cast<std::uint32_t>(sum);
}

static void cash_in_combo(GameState& g)
{
    score = cash_in(score, combo, speed);
    g.combo_timer.start();
    combo_state = 1;
    std::snprintf(buffer, sizeof buffer, "COMBO: %d", combo);
    combo_display.store(TTF_RenderText_Solid(evanescent_large, buffer, textColor), buffer);
    combo = 0;
}

// The respawned ship lands behind column 3; the step's right clamp, which
// comes next, pulls it back on screen if that is past the right edge. The
// last life ends the game: the game step then shows its end (end_game).
StepResult lose_life(GameState& g)
{
    g.player.explode();
    if (mode == 1)
        cash_in_combo(g);
    if (columns % 2 != 0)
        columns += 1;
    columns /= 2;
    g.player.x = g.cols[2].wall.x + 40;
    g.player.y = (240 - g.player.height) / 2;
    life -= 1;
    if (life > 0)
        play_effect(death_sound);
    if (life == 0)
        return StepResult::game_over;
    return StepResult::go_on;
}
