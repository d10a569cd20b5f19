// Three hundred games in one process, then leaving from the main menu:
// arcade and story games abandoned from the pause screen (with the sound
// switched now and then), arcade games played to their results and story
// games to their game over. Every game ends by going back to the one menu
// loop, so the stack at the first step of every game is the same, and the
// memory in use at the start of a game does not grow from game to game.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime, which keeps malloc's statistics to itself.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "globals.h"
#include "support/replay.h"
#include "support/steer.h"

namespace {

// Bytes the program holds on its heap now.
std::size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // big pictures are mapped blocks
#endif
}

enum class Kind { arcade_abandoned, story_abandoned, arcade_results, story_game_over };

Kind kind_of(int game)
{
    if (game % 25 == 0)
        return Kind::arcade_results;
    if (game % 25 == 12)
        return Kind::story_game_over;
    return game % 2 == 0 ? Kind::arcade_abandoned : Kind::story_abandoned;
}

bool is_arcade(Kind k) { return k == Kind::arcade_abandoned || k == Kind::arcade_results; }

struct GameStart {
    Kind kind;
    std::uintptr_t stack;
    std::size_t heap;
};

const int game_count = 300;

TEST(Endurance, ThreeHundredGamesKeepTheStackAndTheMemory)
{
    replay::Sandbox box;
    std::vector<GameStart> starts;
    starts.reserve(game_count);  // the test's own memory does not grow either
    int game = -1;          // the game being played or chosen
    bool in_game = false;
    long long quiet_until = -1;  // the frame after a confirm shows the same screen
    long long game_flip = 0;     // frames into the current game

    steer::Policy policy = [&](const steer::Moment& m, steer::Controls& c) {
        if (m.flip <= quiet_until || m.screen == platform::Screen::splash)
            return;
        const bool menu_like = m.screen == platform::Screen::menu ||
                               m.screen == platform::Screen::ships ||
                               m.screen == platform::Screen::themes;
        if (menu_like) {
            if (in_game || game < 0) {
                in_game = false;
                ++game;
            }
            int want = 1;
            if (m.screen == platform::Screen::menu)
                want = game >= game_count ? 3 : is_arcade(kind_of(game)) ? 2 : 1;
            else if (m.screen == platform::Screen::ships)
                want = game % 3 + 1;
            else
                want = game % 7 + 1;
            if (m.value == want) {
                c.press(15);
                quiet_until = m.flip + 1;
            } else if (m.screen == platform::Screen::menu && want == 3) {
                c.press(0);  // leave: the first entry wraps to the last
            } else {
                c.press(4);
            }
            return;
        }
        if (m.screen == platform::Screen::picture) {
            c.press(15);
            quiet_until = m.flip + 1;
            return;
        }
        const Kind kind = kind_of(game);
        if (m.screen == platform::Screen::pause) {
            c.press(9);
            return;
        }
        if (!in_game) {
            in_game = true;
            game_flip = 0;
            volatile char here = 0;
            starts.push_back({kind, reinterpret_cast<std::uintptr_t>(&here), heap_in_use()});
        }
        ++game_flip;
        switch (kind) {
        case Kind::arcade_abandoned:
            // Sound off in some games, on again in others; a refused item.
            if (game_flip == 1)
                c.press(game % 4 == 0 ? 17 : 16);
            if (game_flip == 2)
                c.press(15);
            if (game_flip == 3)
                c.press(8);  // the pause screen, abandoned from its next pass
            break;
        case Kind::story_abandoned:
            if (game_flip == 2) {
                c.press(8);
                c.press(9);
            }
            break;
        case Kind::arcade_results:
        case Kind::story_game_over:
            if (game_flip == 1)
                c.press(4);  // down below every gap: pushed off the screen, life after life
            break;
        }
    };

    const steer::Outcome out = steer::play(box.dir(), "at 0 press 15\n", policy, 60000, false);
    ASSERT_TRUE(out.left) << "the game did not leave from the menu after " << game << " games";
    ASSERT_EQ(static_cast<int>(starts.size()), game_count);

    // The same call path at every game's first frame: no screen calls the
    // next one, so nothing piles up on the stack.
    for (size_t i = 1; i < starts.size(); ++i)
        ASSERT_EQ(starts[i].stack, starts[0].stack) << "game " << i;

    // Memory at the start of an abandoned arcade game, from the second such
    // game (by then every slot has held its kind of picture) to the last.
    std::vector<std::size_t> arcade;
    for (const GameStart& s : starts)
        if (s.kind == Kind::arcade_abandoned)
            arcade.push_back(s.heap);
    ASSERT_GT(arcade.size(), 100u);
    const std::size_t early = arcade[1];
    const std::size_t late = arcade.back();
    std::printf("heap at an arcade game's start: %zu bytes (game 2), %zu bytes (last game)\n",
                early, late);
    EXPECT_LT(late, early + 64 * 1024) << "the memory grows by "
                                       << (late - early) / (arcade.size() - 2)
                                       << " bytes a game";
}

}  // namespace
