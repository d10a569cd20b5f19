// Writes the two long scripts that the asset-fault runs replay, into
// tests/scripts/ (or GAPRUNNER_SCRIPTS_OUT): the steering bot plays the game
// in-process and every button it pressed becomes an `at F` line.
//
//   story-to-credits.txt   a story game given up to the game-over picture,
//                          then one steered through all seven levels to the
//                          credits, then the main menu's exit
//   arcade-seven-themes.txt  seven arcade games, themes 1 to 7 with ships
//                          1, 2, 3, 1, ...: the first steered for thirty
//                          columns with a pause, an item spent and the sound
//                          switched off and on (a new best), the six others
//                          left to the columns (lower scores); then the exit
//
// Run by `tests/campaign scripts` when a change of the game has made the
// scripts play differently (the asset-fault tests say so).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "bot/bot.h"
#include "bot/menus.h"
#include "bot/pilot.h"
#include "globals.h"
#include "support/replay.h"

namespace {

using bot::Controls;
using bot::Moment;

std::string out_dir()
{
    const char* dir = std::getenv("GAPRUNNER_SCRIPTS_OUT");
    return dir ? dir : RELIABILITY_SCRIPTS_DIR;
}

bool is(const char* file, const char* name) { return file && std::strcmp(file, name) == 0; }

// Plays from the splash with `policy` until the game leaves by the main
// menu's exit, then writes the script under `name`, after the header that
// `header` makes of the number of flips.
void play_and_write(const std::string& name, const bot::Policy& policy,
                    const std::function<std::string(long long flips)>& header)
{
    replay::Sandbox box;
    const bot::Outcome run = bot::play(box.dir(), "at 0 press 15\n", policy, 60000);
    ASSERT_TRUE(run.left) << "the bot did not reach the exit; it stopped at flip " << run.last_flip;
    const std::string path = out_dir() + "/" + name;
    std::ofstream out(path);
    out << header(run.last_flip) << run.script << "end " << run.last_flip + 10 << "\n";
    ASSERT_TRUE(static_cast<bool>(out.flush())) << "cannot write " << path;
    std::printf("wrote %s\n", path.c_str());
}

TEST(WriteScripts, StoryToTheCredits)
{
    enum { idle_game, steered_game, leaving } phase = idle_game;
    bot::Menus menus;
    int deaths_while_steering = 0;
    int last_life = 0;
    const bot::Policy policy = [&](const Moment& m, Controls& c) {
        if (menus.resting())
            return;
        switch (m.screen) {
        case shown::Screen::menu:
            menus.choose(m, phase == leaving ? 3 : 1, c);
            break;
        case shown::Screen::picture:
            if (is(m.file, "game_over.png"))
                phase = steered_game;
            if (is(m.file, "credits.png"))
                phase = leaving;
            menus.end_screen(button::Y, c);
            break;
        case shown::Screen::game:
            if (phase == steered_game) {
                if (life < last_life)
                    ++deaths_while_steering;
                last_life = life;
                bot::steer(bot::direction(*m.game, {}), c);
            } else {
                bot::let_go(c);
            }
            break;
        default:
            break;
        }
    };
    play_and_write("story-to-credits.txt", policy, [&](long long flips) {
        return "# A story game given up to the game-over picture, then one steered through\n"
               "# all seven levels to the credits, then the main menu's exit. Written by\n"
               "# tests/campaign scripts (the steering bot); " +
               std::to_string(flips) + " flips, " + std::to_string(deaths_while_steering) +
               " deaths in the steered game.\n";
    });
}

TEST(WriteScripts, SevenArcadeGames)
{
    int game = 1;  // the game being chosen or played
    bot::Menus menus;
    bool paused_once = false;
    bool spent_once = false;
    int sound_toggles = 0;
    const bot::Policy policy = [&](const Moment& m, Controls& c) {
        if (menus.resting())
            return;
        switch (m.screen) {
        case shown::Screen::menu:
            menus.choose(m, game > 7 ? 3 : 2, c);
            break;
        case shown::Screen::ships:
            menus.choose(m, (game - 1) % 3 + 1, c);
            break;
        case shown::Screen::themes:
            menus.choose(m, game, c);
            break;
        case shown::Screen::pause:
            // Resume at once.
            menus.end_screen(button::start, c);
            break;
        case shown::Screen::picture:
            ++game;
            menus.end_screen(button::Y, c);
            break;
        case shown::Screen::game:
            if (game == 1 && level == 1) {
                bot::steer(bot::direction(*m.game, {bot::Stick::steer, bot::Items::reach}), c);
                if (!paused_once && columns == 5) {
                    paused_once = true;
                    c.press(button::start);
                } else if (!spent_once && items > 0 && columns >= 10) {
                    spent_once = true;
                    c.press(button::Y);
                } else if (sound_toggles < 2 && columns >= 20) {
                    c.press(sound_toggles == 0 ? 17 : 16);
                    ++sound_toggles;
                }
            } else {
                bot::let_go(c);
            }
            break;
        default:
            break;
        }
    };
    play_and_write("arcade-seven-themes.txt", policy, [](long long flips) {
        return "# Seven arcade games, themes 1 to 7 with ships 1, 2, 3, 1, ...: the first\n"
               "# steered for thirty columns with a pause, an item spent and the sound\n"
               "# switched off and on (a new best), the six others left to the columns\n"
               "# (lower scores); then the main menu's exit. Written by tests/campaign\n"
               "# scripts (the steering bot); " + std::to_string(flips) + " flips.\n";
    });
}

}  // namespace
