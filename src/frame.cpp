#include "frame.h"

#include <cstdio>

#include "draw.h"
#include "globals.h"
#include "platform/platform.h"

namespace shown {

namespace {
Observer* observer = nullptr;
}  // namespace

void set_observer(Observer* o) { observer = o; }

void flip(SDL_Surface* screen, const Frame& frame)
{
    if (observer)
        observer->frame_shown(frame);
    platform::flip(screen);
}

}  // namespace shown

namespace {

void draw_columns(const GameState& g)
{
    for (const column_position& c : g.cols) {
        for (int s = 1; s <= 8; ++s) {
            if (s != c.first.slot && s != c.second.slot)
                DrawIMG(block, screen, c.wall.x, 30 * s - 30);
        }
    }
}

// Rightmost first; a stock of 6 puts its last icon at x = 320, off screen.
void draw_stock_and_lives()
{
    for (int i = items; i >= 1; --i)
        DrawIMG(item_image, screen, 64 * i - 64, 216);
    for (int i = life; i >= 1; --i)
        DrawIMG(ship_image, screen, 32 * i - 32, 0);
}

// Both texts are rendered anew every arcade step, whether or not they
// changed; each slot lets go of the last step's picture first.
void draw_arcade_texts(shown::Frame& frame)
{
    text2.release();
    std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(score));
    text2.store(TTF_RenderText_Solid(evanescent, buffer, textColor), buffer);
    DrawIMG(text2, screen, 0, 0);

    text.release();
    std::snprintf(buffer, sizeof buffer, "speed: %d", speed - 1 > 0 ? speed - 1 : 1);
    text.store(TTF_RenderText_Solid(evanescent_small, buffer, textColor), buffer);
    DrawIMG(text, screen, 200, 0);

    frame.hud[0] = text2.source();
    frame.hud[1] = text.source();
    frame.hud_count = 2;
}

// The banner ends when its timer reads 3000 to 3999 ms. A reading that jumps
// past that second (a long pause) misses the test, and the banner stays.
void draw_banner(GameState& g, shown::Frame& frame)
{
    if (combo_state != 1)
        return;
    if (g.combo_timer.get_ticks() / 1000 == 3) {
        combo_state = 0;
        g.combo_timer.stop();
        return;
    }
    DrawIMG(combo_display, screen, 40, 80);
    frame.banner = combo_display.source();
}

}  // namespace

void draw_frame(GameState& g)
{
    shown::Frame frame;
    frame.screen = shown::Screen::game;
    frame.game = &g;

    DrawIMG(background, screen, 0, 0, 320, 240, bgX, 0);
    DrawIMG(ship_image, screen, g.player.x, g.player.y);
    DrawIMG(item_image, screen, g.pickup.x, g.pickup.y);
    draw_columns(g);
    draw_stock_and_lives();
    if (mode == 1)
        draw_arcade_texts(frame);
    draw_banner(g, frame);
    shown::flip(screen, frame);
}
