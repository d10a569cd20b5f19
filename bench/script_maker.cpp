// bench_script_maker: plays the game with a small steering bot and writes the
// replay script that reproduces the run flip for flip.
//
//   bench_script_maker arcade GAME_FRAMES OUT   an arcade game (ship 1, theme 1)
//                                               of GAME_FRAMES steps that fetches
//                                               items and spends them, with
//                                               three deaths
//   bench_script_maker story OUT                a story game from the set-up to
//                                               the credits, then the main
//                                               menu's exit
//
// Run it in the data directory, like the game. It drives the very game code
// on the same virtual clock as gaprunner-replay (16 ms a flip), and every
// button event it sends is queued when the script's `at F` line would queue
// it, so the replay of the written script plays exactly the same game.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "main.h"
#include "objects.h"
#include "platform/platform.h"
#include "support/queued_platform.h"

namespace {

enum class Plan { arcade, story };

// The bot's buttons: 0 up, 4 down, 15 confirm / spend an item.
const int button_up = 0;
const int button_down = 4;
const int button_confirm = 15;

class BotPlatform : public fake::QueuedPlatform {
public:
    BotPlatform(Plan plan, long game_frames, const char* out_path)
        : plan_(plan), game_frames_(game_frames), out_path_(out_path)
    {
        // Anything ends the splash: "when 0 flips are done".
        press(button_confirm);
    }

    void flip(SDL_Surface* screen, const platform::Frame& frame) override;
    // The story run ends with the main menu's exit; its `end` is never reached.
    void run_launcher() override { finish(flips_ + 10); }

    void finish(long end)
    {
        write_script(end);
        std::exit(0);
    }

private:
    void press(int button) { event(true, button); }
    void release(int button) { event(false, button); }
    void event(bool down, int button);
    void hold(int button, bool down);
    void menus(const platform::Frame& frame);
    void steer(const GameState& g);
    void write_script(long end);

    Plan plan_;
    long game_frames_;
    const char* out_path_;
    std::vector<std::string> lines_;
    long flips_ = 0;

    // What the bot believes the game holds; every screen but the game
    // forgets the direction flags.
    bool held_[2] = {};
    platform::Screen last_screen_ = platform::Screen::splash;
    int last_value_ = -1;
    const char* confirmed_file_ = nullptr;
    bool confirmed_ = false;
    bool story_done_ = false;

    // Statistics for the script's header.
    long steps_ = 0;
    int deaths_ = 0;
    int items_used_ = 0;
    int pickups_ = 0;
    int last_life_ = -1;
    int last_items_ = 0;
    int reached_level_ = 0;
};

void BotPlatform::event(bool down, int button)
{
    queue_button(down, button);
    lines_.push_back("at " + std::to_string(flips_) + (down ? " press " : " release ") +
                     std::to_string(button));
}

void BotPlatform::hold(int button, bool down)
{
    bool& h = held_[button == button_up ? 0 : 1];
    if (h == down)
        return;
    h = down;
    event(down, button);
}

void BotPlatform::flip(SDL_Surface* screen, const platform::Frame& frame)
{
    SDL_Flip(screen);
    ++flips_;
    clock_ += 16;
    if (frame.screen == platform::Screen::game) {
        steer(*frame.game);
    } else {
        held_[0] = held_[1] = false;
        menus(frame);
    }
    last_screen_ = frame.screen;
}

// Menus: go to the wanted entry, confirm once, and wait for the screen to
// change (a confirming pass flips once more). Pictures: one press each.
void BotPlatform::menus(const platform::Frame& frame)
{
    using platform::Screen;
    if (frame.screen != last_screen_)
        confirmed_ = false;
    switch (frame.screen) {
    case Screen::menu: {
        const int wanted = story_done_ ? 3 : plan_ == Plan::arcade ? 2 : 1;
        if (confirmed_)
            break;
        if (frame.value != wanted) {
            press(frame.value < wanted ? button_down : button_up);
        } else {
            press(button_confirm);
            confirmed_ = true;
        }
        break;
    }
    case Screen::ships:
    case Screen::themes:
        if (!confirmed_) {
            press(button_confirm);
            confirmed_ = true;
        }
        break;
    case Screen::picture:
        // A poll-first screen shows its picture once more after the press.
        if (!(last_screen_ == Screen::picture && frame.file == confirmed_file_)) {
            press(button_confirm);
            confirmed_file_ = frame.file;
        }
        if (frame.file && std::strcmp(frame.file, "credits.png") == 0)
            story_done_ = true;
        break;
    default:
        break;
    }
    if (frame.screen != Screen::picture)
        confirmed_file_ = nullptr;
}

// The column the ship meets next: the leftmost that it has not passed, and
// not the one whose gap it is passing through now.
const column_position* next_column(const GameState& g)
{
    bool skip = gapState == 1;
    for (const column_position& c : g.cols) {
        if (g.player.x < c.wall.x + c.wall.width) {
            if (skip) {
                skip = false;
                continue;
            }
            return &c;
        }
    }
    return nullptr;
}

// A gap holds the ship when its top is within the gap's top and top + 6.
// The bot heads for the nearer of the two; while it means to die it heads
// for the middle of the widest stretch of blocks instead.
void BotPlatform::steer(const GameState& g)
{
    ++steps_;
    if (last_life_ >= 0 && life < last_life_)
        ++deaths_;
    if (items > last_items_)
        pickups_ += items - last_items_;
    last_life_ = life;
    last_items_ = items;
    if (level > reached_level_)
        reached_level_ = level;

    if (plan_ == Plan::arcade && steps_ >= game_frames_)
        finish(flips_);

    // Three deaths in the second half of the arcade game, after the first
    // speed stage: the bot steers into the blocks at 60%, 75% and 90%.
    bool crash = false;
    if (plan_ == Plan::arcade) {
        const int marks = (steps_ * 20 >= game_frames_ * 12) + (steps_ * 20 >= game_frames_ * 15) +
                          (steps_ * 20 >= game_frames_ * 18);
        crash = deaths_ < marks;
    }
    const bool fetch = plan_ == Plan::arcade;

    int target = g.player.y;
    if (const column_position* c = next_column(g)) {
        if (crash) {
            // The block slot farthest from both gaps.
            int best = -1;
            for (int s = 1; s <= 8; ++s) {
                const int d1 = std::abs(s - c->first.slot);
                const int d2 = std::abs(s - c->second.slot);
                const int d = d1 < d2 ? d1 : d2;
                if (d > best) {
                    best = d;
                    target = s == 8 ? 216 : 30 * s - 30 + 3;
                }
            }
        } else if (fetch && g.pickup.x + g.pickup.width >= g.player.x && g.pickup.x < c->wall.x &&
                   g.player.x > 100) {
            // An item before the next column: fetch it first. Being held up
            // by the column a little costs nothing with the ship this far right.
            target = g.pickup.y;
        } else {
            const int y1 = c->first.top + 3;
            const int y2 = c->second.top + 3;
            target = std::abs(g.player.y - y1) <= std::abs(g.player.y - y2) ? y1 : y2;
        }
    }
    const int low = target - 3;
    const int high = target + 3;
    hold(button_up, g.player.y > high);
    hold(button_down, g.player.y < low);

    // Spend an item whenever three are in stock and none is running.
    if (items >= 3 && item_use == 0 && speed > 1) {
        press(button_confirm);
        ++items_used_;
    }
}

void BotPlatform::write_script(long end)
{
    std::FILE* out = std::fopen(out_path_, "w");
    if (!out) {
        std::fprintf(stderr, "bench_script_maker: cannot write %s\n", out_path_);
        std::exit(2);
    }
    std::fprintf(out, "# Written by bench_script_maker (%s): %ld game steps, %d deaths,\n",
                 plan_ == Plan::arcade ? "arcade" : "story", steps_, deaths_);
    std::fprintf(out, "# %d items picked up, %d spent, level %d reached, %ld flips.\n",
                 pickups_, items_used_, reached_level_, flips_);
    std::fprintf(out, "# The benchmark's standard script; bench/run checks that it still plays\n"
                      "# out so and tells how to write it anew when the game has changed.\n");
    for (const std::string& line : lines_)
        std::fprintf(out, "%s\n", line.c_str());
    std::fprintf(out, "end %ld\n", end);
    std::fclose(out);
    std::fprintf(stderr, "%s: %ld game steps, %d deaths, %d pickups, %d spent, level %d, %ld flips\n",
                 out_path_, steps_, deaths_, pickups_, items_used_, reached_level_, flips_);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: bench_script_maker arcade GAME_FRAMES OUT\n"
                 "       bench_script_maker story OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    static BotPlatform* bot = nullptr;
    if (argc == 4 && std::strcmp(argv[1], "arcade") == 0) {
        const long frames = std::atol(argv[2]);
        if (frames < 8)
            return usage();
        bot = new BotPlatform(Plan::arcade, frames, argv[3]);
    } else if (argc == 3 && std::strcmp(argv[1], "story") == 0) {
        bot = new BotPlatform(Plan::story, 0, argv[2]);
    } else {
        return usage();
    }
    platform::install(bot);
    return run_game();
}
