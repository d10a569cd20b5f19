// endurance GAMES: one process plays GAMES games in a row, then leaves by
// the main menu's exit. Run it in the data directory, like the game.
//
// The bot plays the game on the scripted runs' terms (a virtual clock of 16
// ms a flip, button events queued after a flip), deciding as it goes: eight
// kinds of game take turns, all three ships and seven themes in turn:
//   arcade games played to the results, the sound switched off and on and
//   items spent on the way; story games played to the game-over picture with
//   a direction held; arcade games abandoned from the pause screen; story
//   games paused, resumed and then abandoned; arcade games steered to the top
//   and played to the results; arcade games held at the bottom, below every
//   gap, to the results; arcade games with the sound switched at the first
//   step, an item asked for with none in stock, and abandoned at the third;
//   story games paused and abandoned in one pass.
// On every game frame it checks the game state (game_invariants.h). It
// prints, one `name=value` a line, the resident memory and the heap in use
// after game 10 and after the last game, and the depth of the call stack at
// every entry into the main menu, at every game's first step and at the
// deepest flip of the first and the last ten games; the test decides what
// they must be. Exit status 0 when the run ended by the exit with every
// check passed, 1 otherwise.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bot/bot.h"
#include "bot/menus.h"
#include "globals.h"
#include "objects.h"
#include "reliability/game_invariants.h"

namespace {

enum class Kind {
    arcade_results,
    story_game_over,
    arcade_abandon,
    story_pause_abandon,
    arcade_top,
    arcade_bottom,
    arcade_quick_abandon,
    story_quick_abandon,
};
const int kind_count = 8;

// The presses each kind of game makes at given steps, in this order.
struct TimedPress {
    Kind kind;
    int step;
    int button;
};
const TimedPress timed_presses[] = {
    // The sound off and on again; items are spent as they come.
    {Kind::arcade_results, 30, button::volume_down},
    {Kind::arcade_results, 60, button::volume_up},
    // Below every gap: pushed off the screen, life after life.
    {Kind::story_game_over, 1, button::down},
    {Kind::arcade_bottom, 1, button::down},
    {Kind::arcade_abandon, 100, button::start},
    // Paused, resumed (see the pause screen), paused again and abandoned.
    {Kind::story_pause_abandon, 40, button::start},
    {Kind::story_pause_abandon, 150, button::start},
    // Up to the top, where the button is let go.
    {Kind::arcade_top, 1, button::up},
    // An item asked for with none in stock, then the pause screen, abandoned.
    {Kind::arcade_quick_abandon, 2, button::Y},
    {Kind::arcade_quick_abandon, 3, button::start},
    // Paused and abandoned by events of one pass.
    {Kind::story_quick_abandon, 2, button::start},
    {Kind::story_quick_abandon, 2, button::select},
};

long resident_kib()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes malloc has handed out and not had back, over every thread's
// arena: a leak shows here even where the resident size is not the game's
// own (under an emulator it is the emulator's, code cache included).
long heap_in_use_kib()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

class Endurance {
public:
    explicit Endurance(int games) : games_(games)
    {
        stack_base_ = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    }

    void flip(const bot::Moment& m, bot::Controls& c)
    {
        flips_ = m.flip + 1;
        observe(m);
        if (!menus_.resting())
            decide(m, c);
    }

    int report(bool left) const
    {
        const long long menu_depth_spread = menu_depth_max_ - menu_depth_min_;
        std::printf("games=%d\nflips=%lld\n", games_done_, flips_);
        std::printf("rss_after_game_10_kib=%ld\nrss_after_last_game_kib=%ld\n", rss_10_, rss_last_);
        std::printf("heap_after_game_10_kib=%ld\nheap_after_last_game_kib=%ld\n", heap_10_,
                    heap_last_);
        std::printf("menu_entries=%d\nmenu_stack_depth_min=%lld\nmenu_stack_depth_max=%lld\n",
                    menu_entries_, menu_depth_min_, menu_depth_max_);
        std::printf("game_start_stack_depth_min=%lld\ngame_start_stack_depth_max=%lld\n",
                    start_depth_min_, start_depth_max_);
        std::printf("deepest_flip_first_10_games=%lld\ndeepest_flip_last_10_games=%lld\n",
                    deepest_first_, deepest_last_);
        std::printf("invariant_faults=%d\n", invariant_faults_);
        if (!first_fault_.empty())
            std::printf("first_fault=%s\n", first_fault_.c_str());
        const bool ok = left && games_done_ == games_ && invariant_faults_ == 0 &&
                        menu_depth_spread == 0 && start_depth_min_ == start_depth_max_ &&
                        deepest_first_ == deepest_last_;
        return ok ? 0 : 1;
    }

private:
    Kind kind() const { return static_cast<Kind>(games_done_ % kind_count); }
    bool story() const
    {
        return kind() == Kind::story_game_over || kind() == Kind::story_pause_abandon ||
               kind() == Kind::story_quick_abandon;
    }

    // The stack's depth here, in bytes below the platform's construction in main.
    long long depth() const
    {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        return static_cast<long long>(stack_base_) - static_cast<long long>(here);
    }

    void observe(const bot::Moment& m)
    {
        const long long d = depth();
        if (m.screen == shown::Screen::game && !in_game_) {
            // A game's first step.
            if (starts_++ == 0 || d < start_depth_min_)
                start_depth_min_ = d;
            if (starts_ == 1 || d > start_depth_max_)
                start_depth_max_ = d;
        }
        if (in_game_) {
            if (games_done_ < 10 && d > deepest_first_)
                deepest_first_ = d;
            if (games_done_ >= games_ - 10 && d > deepest_last_)
                deepest_last_ = d;
        }
        if (m.screen == shown::Screen::game) {
            in_game_ = true;
            const std::string fault = reliability::check_game_state(*m.game);
            if (!fault.empty() && invariant_faults_++ == 0)
                first_fault_ = "flip " + std::to_string(flips_) + ": " + fault;
        }
        if (m.screen == shown::Screen::menu && !on_menu_) {
            // An entry into the main menu: the start, or the end of a game.
            ++menu_entries_;
            if (menu_entries_ == 1 || d < menu_depth_min_)
                menu_depth_min_ = d;
            if (menu_entries_ == 1 || d > menu_depth_max_)
                menu_depth_max_ = d;
            if (in_game_) {
                in_game_ = false;
                ++games_done_;
                steps_ = 0;
                if (games_done_ == 10) {
                    rss_10_ = resident_kib();
                    heap_10_ = heap_in_use_kib();
                }
                if (games_done_ == games_) {
                    rss_last_ = resident_kib();
                    heap_last_ = heap_in_use_kib();
                }
            }
        }
        on_menu_ = m.screen == shown::Screen::menu;
    }

    void decide(const bot::Moment& m, bot::Controls& c)
    {
        switch (m.screen) {
        case shown::Screen::menu:
            menus_.choose(m, games_done_ >= games_ ? 3 : story() ? 1 : 2, c);
            break;
        case shown::Screen::ships:
            menus_.choose(m, games_done_ / kind_count % 3 + 1, c);
            break;
        case shown::Screen::themes:
            menus_.choose(m, games_done_ / kind_count % 7 + 1, c);
            break;
        case shown::Screen::picture:
            menus_.end_screen(button::Y, c);
            break;
        case shown::Screen::pause:
            // Story games resume from their first pause; everything else abandons.
            menus_.end_screen(kind() == Kind::story_pause_abandon && steps_ < 100 ? button::start : button::select, c);
            break;
        case shown::Screen::game:
            ++steps_;
            play(*m.game, c);
            break;
        default:
            break;
        }
    }

    void play(const GameState& g, bot::Controls& c)
    {
        for (const TimedPress& t : timed_presses) {
            if (t.kind == kind() && t.step == steps_)
                c.press(t.button);
        }
        switch (kind()) {
        case Kind::arcade_results:
            if (items > 0 && item_use == 0)
                c.press(button::Y);
            break;
        case Kind::arcade_top:
            if (g.player.y == 0 && g.dirs[up_0])
                c.release(button::up);
            break;
        case Kind::arcade_quick_abandon:
            // The sound off in some games, on again in others.
            if (steps_ == 1)
                c.press(games_done_ % 4 == 0 ? button::volume_down : button::volume_up);
            break;
        default:
            break;
        }
    }

    int games_;
    long long flips_ = 0;
    bot::Menus menus_;
    bool in_game_ = false;
    bool on_menu_ = false;
    int games_done_ = 0;
    int steps_ = 0;
    int menu_entries_ = 0;
    long rss_10_ = 0;
    long rss_last_ = 0;
    long heap_10_ = 0;
    long heap_last_ = 0;
    std::uintptr_t stack_base_ = 0;
    long long menu_depth_min_ = 0;
    long long menu_depth_max_ = 0;
    int starts_ = 0;
    long long start_depth_min_ = 0;
    long long start_depth_max_ = 0;
    long long deepest_first_ = 0;
    long long deepest_last_ = 0;
    int invariant_faults_ = 0;
    std::string first_fault_;
};

}  // namespace

int main(int argc, char** argv)
{
    const int games = argc == 2 ? std::atoi(argv[1]) : 0;
    if (games < 10) {
        std::fprintf(stderr, "usage: endurance GAMES (10 or more)\n");
        return 2;
    }
    static Endurance endurance(games);
    // Any button ends the splash. Nothing of what the bot presses is
    // written down, so the run itself allocates nothing as it goes on.
    const bot::Outcome run = bot::play(
        ".", "at 0 press 15\n",
        [](const bot::Moment& m, bot::Controls& c) { endurance.flip(m, c); }, 1000000000, false);
    if (!run.error.empty()) {
        std::fprintf(stderr, "endurance: %s\n", run.error.c_str());
        return 1;
    }
    return endurance.report(run.left);
}
