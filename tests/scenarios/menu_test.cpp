// The main menu, the ship and level-theme selections and the picture
// screens, seen through the entry each pass draws. The splash takes the
// press at flip 0 and every press queued right after its "Loading..." flip,
// so the main menu sees events from flip 3 on; each selection pass takes at
// most one event, and the frame of flip n shows the pass that took the
// events queued at n.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/flat_data.h"
#include "support/game_frame.h"
#include "support/replay.h"
#include "bot/bot.h"
#include "bot/pilot.h"

using replay::Sandbox;
using bot::at;

namespace {

// "screen:sel" of every selection frame from `from` to `to`, in order.
std::vector<std::string> selections(const replay::Trace& trace, long long from, long long to)
{
    std::vector<std::string> out;
    for (long long f = from; f <= to; ++f) {
        const json::Value* line = trace.frame_at(f);
        if (!line) {
            out.push_back("none");
            continue;
        }
        const std::string screen = (*line)["screen"].s();
        if (line->has("sel"))
            out.push_back(screen + ":" + std::to_string((*line)["sel"].i()));
        else
            out.push_back(screen);
    }
    return out;
}

// Button 0 on the first entry selects the last, button 4 on the last the
// first: 3 and 1 in the main menu and the ship selection, 7 and 1 in the
// level-theme selection.
TEST(Menus, SelectionsWrapAtBothEnds)
{
    Sandbox box;
    const std::string script =
        "at 0 press 15\n"
        "at 3 press 0\n"   // menu: 1 -> 3
        "at 4 press 4\n"   // 3 -> 1
        "at 5 press 0\n"   // 1 -> 3
        "at 6 press 0\n"   // 3 -> 2
        "at 7 press 15\n"  // arcade
        "at 8 press 0\n"   // ships: 1 -> 3
        "at 9 press 4\n"   // 3 -> 1
        "at 10 press 0\n"  // 1 -> 3
        "at 11 press 15\n"
        "at 12 press 0\n"  // themes: 1 -> 7
        "at 13 press 4\n"  // 7 -> 1
        "at 14 press 0\n"  // 1 -> 7
        "at 15 press 15\n"
        "end 17\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> expected = {
        "menu:1",   "menu:3",   "menu:1",   "menu:3",   "menu:2",   "menu:2",
        "ships:3",  "ships:1",  "ships:3",  "ships:3",  "themes:7", "themes:1",
        "themes:7", "themes:7", "game",
    };
    EXPECT_EQ(selections(r.trace, 2, 16), expected);
    EXPECT_EQ(replay::sounds_at(r.trace, 15), std::vector<std::string>{"music_load level7.wav"});
    EXPECT_EQ((*r.trace.frame_at(16))["mode"].i(), 1);
}

// Three presses of button 4 with their releases, queued at once, take six
// passes: a release is an event too, taken and dropped in a pass of its own.
TEST(Menus, QueuedEventsAreTakenOnePerPass)
{
    Sandbox box;
    const std::string six = "press 4\nrelease 4\npress 4\nrelease 4\npress 4\nrelease 4\n";
    std::string script = "at 0 press 15\n";
    for (size_t start = 0; start < six.size();) {
        const size_t end = six.find('\n', start);
        script += at(3, six.substr(start, end - start));
        start = end + 1;
    }
    script += at(10, "press 4");   // 1 -> 2
    script += at(11, "press 15");  // arcade
    script += at(12, "press 15");  // ship 1
    for (size_t start = 0; start < six.size();) {
        const size_t end = six.find('\n', start);
        script += at(13, six.substr(start, end - start));
        start = end + 1;
    }
    script += at(20, "press 15");
    script += "end 22\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> menu = {"menu:2", "menu:2", "menu:3", "menu:3",
                                           "menu:1", "menu:1", "menu:1"};
    EXPECT_EQ(selections(r.trace, 3, 9), menu);
    const std::vector<std::string> themes = {"themes:2", "themes:2", "themes:3", "themes:3",
                                             "themes:4", "themes:4", "themes:4", "themes:4"};
    EXPECT_EQ(selections(r.trace, 13, 20), themes);
    EXPECT_EQ(replay::sounds_at(r.trace, 20), std::vector<std::string>{"music_load level4.wav"});
}

// The diagonals, the pause and abandon buttons and the sound buttons do
// nothing on any selection screen: the selection stays, nothing is paused
// or switched, and no mixer call is made before the game starts its music.
TEST(Menus, GameButtonsDoNothingOnSelectionScreens)
{
    Sandbox box;
    const int ignored[] = {1, 3, 5, 7, 8, 9, 16, 17};
    const int n = 8;
    std::string script = "at 0 press 15\n";
    long long f = 3;
    auto ignore_all = [&] {
        for (int b : ignored)
            script += at(f++, "press " + std::to_string(b));
    };
    ignore_all();  // main menu: flips 3 to 10
    script += at(f++, "press 4");
    script += at(f++, "press 15");
    const long long ships = f;
    ignore_all();
    script += at(f++, "press 15");
    const long long themes = f;
    ignore_all();
    script += at(f++, "press 15");
    const long long game = f;
    script += "end " + std::to_string(game + 2) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;

    EXPECT_EQ(selections(r.trace, 3, 3 + n - 1), std::vector<std::string>(n, "menu:1"));
    EXPECT_EQ(selections(r.trace, ships, ships + n - 1), std::vector<std::string>(n, "ships:1"));
    EXPECT_EQ(selections(r.trace, themes, themes + n - 1),
              std::vector<std::string>(n, "themes:1"));
    EXPECT_EQ(selections(r.trace, game, game + 1), (std::vector<std::string>{"game", "game"}));
    const std::vector<std::string> sounds = {std::to_string(game - 1) + " music_load level1.wav",
                                             std::to_string(game) + " music_play"};
    EXPECT_EQ(replay::sound_log(r.trace), sounds);
    EXPECT_EQ((*r.trace.frame_at(game))["sound_state"].i(), 1);
    EXPECT_EQ((*r.trace.frame_at(game))["mode"].i(), 1);
}

// After an arcade game with the third ship, abandoned, the main menu starts
// again on its first entry, and story mode flies the ship of "ship1.bmp".
TEST(Menus, StoryModeAlwaysFliesTheFirstShip)
{
    Sandbox box;
    flat::write_pictures(box);
    long long g = 0;
    std::string script = replay::arcade_opening(3, 1, &g);
    script += "shot " + std::to_string(g + 1) + " arcade.bmp\n";
    script += at(g + 1, "press 8");
    script += at(g + 2, "press 9");   // abandon: the menu's first pass is flip g + 2
    script += at(g + 3, "press 15");  // story mode
    script += at(g + 5, "press 15");  // its two pictures
    script += at(g + 6, "press 15");
    const long long story = g + 6;
    script += "shot " + std::to_string(story + 1) + " story.bmp\n";
    script += "end " + std::to_string(story + 2) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;

    EXPECT_EQ(selections(r.trace, g + 2, g + 3), (std::vector<std::string>{"menu:1", "menu:1"}));
    const json::Value* arcade = r.trace.frame_at(g);
    const json::Value* first_story = r.trace.frame_at(story);
    ASSERT_NE(arcade, nullptr);
    ASSERT_NE(first_story, nullptr);
    ASSERT_EQ((*first_story)["screen"].s(), "game");
    ASSERT_EQ((*first_story)["mode"].i(), 0);
    // The ship and the lives row in the ship's colour; in story mode the top
    // of the screen shows no text and no banner.
    EXPECT_EQ(flat::compare_with_frame(pictures::read_bmp(box.path("arcade.bmp")),
                                       replay::game_frame(*arcade), flat::ship3),
              "");
    EXPECT_EQ(flat::compare_with_frame(pictures::read_bmp(box.path("story.bmp")),
                                       replay::game_frame(*first_story), flat::ship1),
              "");
}

// Two presses of 15 taken in the drain that ends the story's first picture
// (drawn first, then drained): both are consumed there, and the second
// picture waits for a press of its own.
TEST(PictureScreens, ASecondConfirmInTheEndingDrainIsConsumed)
{
    Sandbox box;
    const std::string script =
        "at 0 press 15\n"
        "at 3 press 15\n"  // story mode; "story1.png" is drawn at flip 4
        "at 5 press 15\n"
        "at 5 press 15\n"
        "at 9 press 15\n"  // ends "story_image1.png"
        "end 11\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> shown;
    for (long long f = 4; f <= 10; ++f) {
        const json::Value* line = r.trace.frame_at(f);
        ASSERT_NE(line, nullptr);
        shown.push_back((*line)["screen"].s() == "picture" ? (*line)["file"].s()
                                                           : (*line)["screen"].s());
    }
    const std::vector<std::string> expected = {"story1.png",       "story_image1.png",
                                               "story_image1.png", "story_image1.png",
                                               "story_image1.png", "game",
                                               "game"};
    EXPECT_EQ(shown, expected);
}

// The same for the story's game-over picture (drained first, then drawn once
// more): the second press does not reach the main menu, which would
// otherwise take it as a confirm of its first entry.
TEST(PictureScreens, ASecondConfirmDoesNotReachTheMenuAfterTheGameOver)
{
    Sandbox box;
    long long g = 0;
    std::string opening = replay::story_opening(&g);
    opening += at(g, "press 4");  // down to the bottom edge: pushed off twice
    const replay::Result probe = box.run(opening + "end " + std::to_string(g + 600) + "\n");
    ASSERT_EQ(probe.status, 0) << probe.errors;
    long long over = -1;
    for (const json::Value* line : probe.trace.frames("picture"))
        if ((*line)["file"].s() == "game_over.png") {
            over = (*line)["flip"].i();
            break;
        }
    ASSERT_GT(over, g) << "no game over within 600 flips";

    const replay::Result r = box.run(opening + at(over + 1, "press 15") + at(over + 1, "press 15") +
                                     "end " + std::to_string(over + 8) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> shown;
    for (long long f = over; f <= over + 7; ++f) {
        const json::Value* line = r.trace.frame_at(f);
        ASSERT_NE(line, nullptr);
        shown.push_back((*line)["screen"].s() == "picture"
                            ? (*line)["file"].s()
                            : (*line)["screen"].s() + ":" + std::to_string((*line)["sel"].i()));
    }
    const std::vector<std::string> expected = {"game_over.png", "game_over.png", "menu:1",
                                               "menu:1",        "menu:1",        "menu:1",
                                               "menu:1",        "menu:1"};
    EXPECT_EQ(shown, expected);
}

}  // namespace
