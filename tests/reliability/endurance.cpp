// endurance GAMES: one process plays GAMES games in a row, then leaves by
// the main menu's exit. Run it in the data directory, like the game.
//
// It runs the game on the scripted runs' terms (a virtual clock of 16 ms a
// flip, button events queued after a flip), with a joystick script decided
// as it goes: five kinds of game take turns, all three ships and seven
// themes in turn:
//   arcade games played to the results, the sound switched off and on and
//   items spent on the way; story games played to the game-over picture with
//   a direction held; arcade games abandoned from the pause screen; story
//   games paused, resumed and then abandoned; arcade games steered to the top
//   and played to the results.
// On every game frame it checks the game state (game_invariants.h). It
// prints, one `name=value` a line, the resident memory and the heap in use
// after game 10 and after the last game, and the depth of the call stack at
// every entry into the main menu and at the deepest flip of the first and
// the last ten games; the test decides what they must be. Exit status 0 when the run ended by the
// exit with every check passed, 1 otherwise.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "main.h"
#include "objects.h"
#include "platform/platform.h"
#include "reliability/game_invariants.h"
#include "support/queued_platform.h"

namespace {

enum class Kind { arcade_results, story_game_over, arcade_abandon, story_pause_abandon, arcade_top };
const int kind_count = 5;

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

class Endurance : public fake::QueuedPlatform {
public:
    explicit Endurance(int games) : games_(games)
    {
        // Any button ends the splash.
        press(15);
        stack_base_ = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    }

    void run_launcher() override { left_ = true; }

    void flip(SDL_Surface* screen, const platform::Frame& frame) override
    {
        SDL_Flip(screen);
        ++flips_;
        clock_ += 16;
        observe(frame);
        if (skip_next_)
            skip_next_ = false;
        else
            decide(frame);
    }

    int report() const
    {
        const long long menu_depth_spread = menu_depth_max_ - menu_depth_min_;
        std::printf("games=%d\nflips=%lld\n", games_done_, flips_);
        std::printf("rss_after_game_10_kib=%ld\nrss_after_last_game_kib=%ld\n", rss_10_, rss_last_);
        std::printf("heap_after_game_10_kib=%ld\nheap_after_last_game_kib=%ld\n", heap_10_,
                    heap_last_);
        std::printf("menu_entries=%d\nmenu_stack_depth_min=%lld\nmenu_stack_depth_max=%lld\n",
                    menu_entries_, menu_depth_min_, menu_depth_max_);
        std::printf("deepest_flip_first_10_games=%lld\ndeepest_flip_last_10_games=%lld\n",
                    deepest_first_, deepest_last_);
        std::printf("invariant_faults=%d\n", invariant_faults_);
        if (!first_fault_.empty())
            std::printf("first_fault=%s\n", first_fault_.c_str());
        const bool ok = left_ && games_done_ == games_ && invariant_faults_ == 0 &&
                        menu_depth_spread == 0 && deepest_first_ == deepest_last_;
        return ok ? 0 : 1;
    }

private:
    Kind kind() const { return static_cast<Kind>(games_done_ % kind_count); }
    bool story() const { return kind() == Kind::story_game_over || kind() == Kind::story_pause_abandon; }

    void press(int button) { queue_button(true, button); }
    void release(int button) { queue_button(false, button); }

    // The stack's depth here, in bytes below the platform's construction in main.
    long long depth() const
    {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        return static_cast<long long>(stack_base_) - static_cast<long long>(here);
    }

    void observe(const platform::Frame& frame)
    {
        const long long d = depth();
        if (in_game_) {
            if (games_done_ < 10 && d > deepest_first_)
                deepest_first_ = d;
            if (games_done_ >= games_ - 10 && d > deepest_last_)
                deepest_last_ = d;
        }
        if (frame.screen == platform::Screen::game) {
            in_game_ = true;
            const std::string fault = reliability::check_game_state(*frame.game);
            if (!fault.empty() && invariant_faults_++ == 0)
                first_fault_ = "flip " + std::to_string(flips_) + ": " + fault;
        }
        if (frame.screen == platform::Screen::menu && !on_menu_) {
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
        on_menu_ = frame.screen == platform::Screen::menu;
    }

    void choose(int selection, int target)
    {
        if (selection < target) {
            press(4);
        } else if (selection > target) {
            press(0);
        } else {
            press(15);
            skip_next_ = true;  // the confirming pass flips once more
        }
    }

    void decide(const platform::Frame& frame)
    {
        switch (frame.screen) {
        case platform::Screen::menu:
            choose(frame.value, games_done_ >= games_ ? 3 : story() ? 1 : 2);
            break;
        case platform::Screen::ships:
            choose(frame.value, games_done_ / kind_count % 3 + 1);
            break;
        case platform::Screen::themes:
            choose(frame.value, games_done_ / kind_count % 7 + 1);
            break;
        case platform::Screen::picture:
            press(15);
            skip_next_ = true;
            break;
        case platform::Screen::pause:
            // Story games resume from their first pause; everything else abandons.
            press(kind() == Kind::story_pause_abandon && steps_ < 100 ? 8 : 9);
            skip_next_ = true;
            break;
        case platform::Screen::game:
            ++steps_;
            play(frame);
            break;
        default:
            break;
        }
    }

    void play(const platform::Frame& frame)
    {
        switch (kind()) {
        case Kind::arcade_results:
            if (steps_ == 30)
                press(17);
            if (steps_ == 60)
                press(16);
            if (items > 0 && item_use == 0)
                press(15);
            break;
        case Kind::story_game_over:
            if (steps_ == 1)
                press(4);
            break;
        case Kind::arcade_abandon:
            if (steps_ == 100)
                press(8);
            break;
        case Kind::story_pause_abandon:
            if (steps_ == 40)
                press(8);
            if (steps_ == 150)
                press(8);
            break;
        case Kind::arcade_top:
            if (steps_ == 1)
                press(0);
            if (frame.game->player.y == 0 && frame.game->dirs[up_0])
                release(0);
            break;
        }
    }

    int games_;
    long long flips_ = 0;
    bool skip_next_ = false;
    bool left_ = false;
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
    platform::install(&endurance);
    const int status = run_game();
    if (status != 0) {
        std::fprintf(stderr, "endurance: the game did not start\n");
        return 1;
    }
    return endurance.report();
}
