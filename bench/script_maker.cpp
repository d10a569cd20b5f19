// bench_script_maker: plays the game with the bot and writes the replay
// script that reproduces the run flip for flip.
//
//   bench_script_maker arcade GAME_FRAMES OUT   an arcade game (ship 1, theme 1)
//                                               of GAME_FRAMES steps that fetches
//                                               items and spends them, with
//                                               three deaths
//   bench_script_maker story OUT                a story game from the set-up to
//                                               the credits, then the main
//                                               menu's exit
//
// Run it in the data directory, like the game. The bot drives the very game
// code on the same virtual clock as gaprunner-replay (16 ms a flip), so the
// replay of the written script plays exactly the same game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bot/bot.h"
#include "bot/menus.h"
#include "bot/pilot.h"
#include "globals.h"

namespace {

enum class Plan { arcade, story };

class ScriptMaker {
public:
    ScriptMaker(Plan plan, long game_frames) : plan_(plan), game_frames_(game_frames) {}

    void decide(const bot::Moment& m, bot::Controls& c)
    {
        if (m.game) {
            pictures_.left();
            play(*m.game, c);
        } else {
            walk(m, c);
            // Every screen but the game forgets the direction flags.
            c.forget();
        }
    }

    bool write(const char* path, const bot::Outcome& run) const;

private:
    void walk(const bot::Moment& m, bot::Controls& c);
    void play(const GameState& g, bot::Controls& c);

    Plan plan_;
    long game_frames_;
    bot::Menus menus_;
    bot::Pictures pictures_;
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

// Menus: go to the wanted entry and confirm it. Pictures: one press each.
void ScriptMaker::walk(const bot::Moment& m, bot::Controls& c)
{
    using shown::Screen;
    if (m.screen != Screen::picture)
        pictures_.left();
    if (menus_.resting())
        return;
    switch (m.screen) {
    case Screen::menu:
        menus_.choose(m, story_done_ ? 3 : plan_ == Plan::arcade ? 2 : 1, c);
        break;
    case Screen::ships:
    case Screen::themes:
        menus_.choose(m, 1, c);
        break;
    case Screen::picture:
        if (pictures_.confirm(m, true))
            c.press(button::Y);
        if (m.file && std::strcmp(m.file, "credits.png") == 0)
            story_done_ = true;
        break;
    default:
        break;
    }
}

// The bot heads for the nearer gap of the column it meets next (not the one
// whose gap it is passing through), fetching items in the arcade game; while
// it means to die it heads for the blocks instead.
void ScriptMaker::play(const GameState& g, bot::Controls& c)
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

    if (plan_ == Plan::arcade && steps_ >= game_frames_) {
        c.stop();
        return;
    }

    // Three deaths in the second half of the arcade game, after the first
    // speed stage: the bot steers into the blocks at 60%, 75% and 90%.
    bool crash = false;
    if (plan_ == Plan::arcade) {
        const int marks = (steps_ * 20 >= game_frames_ * 12) + (steps_ * 20 >= game_frames_ * 15) +
                          (steps_ * 20 >= game_frames_ * 18);
        crash = deaths_ < marks;
    }
    const bot::Aim aim{crash ? bot::Stick::crash : bot::Stick::steer,
                       plan_ == Plan::arcade ? bot::Items::fetch : bot::Items::pass, true};
    const int dir = bot::direction(g, aim);
    c.hold(button::up, dir < 0);
    c.hold(button::down, dir > 0);

    // Spend an item whenever three are in stock and none is running.
    if (items >= 3 && item_use == 0 && speed > 1) {
        c.press(button::Y);
        ++items_used_;
    }
}

bool ScriptMaker::write(const char* path, const bot::Outcome& run) const
{
    // The arcade game stops at its last step; the story run leaves by the
    // main menu's exit, and its `end` is never reached.
    const long flips = static_cast<long>(run.last_flip) + 1;
    const long end = run.left ? flips + 10 : flips;
    std::FILE* out = std::fopen(path, "w");
    if (!out) {
        std::fprintf(stderr, "bench_script_maker: cannot write %s\n", path);
        return false;
    }
    std::fprintf(out, "# Written by bench_script_maker (%s): %ld game steps, %d deaths,\n",
                 plan_ == Plan::arcade ? "arcade" : "story", steps_, deaths_);
    std::fprintf(out, "# %d items picked up, %d spent, level %d reached, %ld flips.\n",
                 pickups_, items_used_, reached_level_, flips);
    std::fprintf(out, "# The benchmark's standard script; bench/run checks that it still plays\n"
                      "# out so and tells how to write it anew when the game has changed.\n");
    std::fputs(run.script.c_str(), out);
    std::fprintf(out, "end %ld\n", end);
    std::fclose(out);
    std::fprintf(stderr, "%s: %ld game steps, %d deaths, %d pickups, %d spent, level %d, %ld flips\n",
                 path, steps_, deaths_, pickups_, items_used_, reached_level_, flips);
    return true;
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
    Plan plan = Plan::story;
    long frames = 0;
    const char* out = nullptr;
    if (argc == 4 && std::strcmp(argv[1], "arcade") == 0) {
        plan = Plan::arcade;
        frames = std::atol(argv[2]);
        out = argv[3];
        if (frames < 8)
            return usage();
    } else if (argc == 3 && std::strcmp(argv[1], "story") == 0) {
        out = argv[2];
    } else {
        return usage();
    }
    ScriptMaker maker(plan, frames);
    const bot::Outcome run = bot::play(
        ".", "at 0 press 15\n", [&](const bot::Moment& m, bot::Controls& c) { maker.decide(m, c); },
        1000000000);
    if (!run.error.empty()) {
        std::fprintf(stderr, "bench_script_maker: %s\n", run.error.c_str());
        return 1;
    }
    if (!run.stopped && !run.left) {
        std::fprintf(stderr, "bench_script_maker: the run did not end\n");
        return 1;
    }
    return maker.write(out, run) ? 0 : 1;
}
