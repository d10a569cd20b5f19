// The sound switch, buttons 17 (off) and 16 (on) during a game, seen
// through the mixer calls of the trace: off pauses the music, on resumes it
// or, when nothing is paused, starts the current music from its beginning;
// on when on and off when off make no call; the switch outlives the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globals.h"
#include "support/game_frame.h"
#include "support/replay.h"
#include "bot/bot.h"
#include "bot/pilot.h"

using replay::GameFrame;
using replay::Sandbox;
using bot::at;

namespace {

using Log = std::vector<std::string>;

std::string call(long long flip, const std::string& what)
{
    return std::to_string(flip) + " " + what;
}

int sound_state_at(const replay::Result& r, long long flip)
{
    const json::Value* line = r.trace.frame_at(flip);
    if (!line || !line->has("sound_state")) {
        ADD_FAILURE() << "no game frame at flip " << flip;
        return -1;
    }
    return static_cast<int>((*line)["sound_state"].i());
}

// Off and on again within one level resumes the paused music; a second on
// and a second off change nothing.
TEST(SoundSwitch, OffThenOnResumesAndRepeatsDoNothing)
{
    Sandbox box;
    long long g = 0;  // the first game step
    std::string script = replay::arcade_opening(1, 1, &g);
    script += at(g + 2, "press 16");   // on while on: nothing
    script += at(g + 4, "press 17");   // off: the music pauses
    script += at(g + 6, "press 17");   // off while off: nothing
    script += at(g + 8, "press 16");   // on: the paused music goes on
    script += at(g + 10, "press 16");  // on while on: nothing
    script += "end " + std::to_string(g + 12) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;

    const Log expected = {
        call(g - 1, "music_load level1.wav"),
        call(g, "music_play"),
        call(g + 4, "music_pause"),
        call(g + 8, "music_resume"),
    };
    EXPECT_EQ(replay::sound_log(r.trace), expected);
    EXPECT_EQ(sound_state_at(r, g + 3), 1);
    EXPECT_EQ(sound_state_at(r, g + 4), 0);
    EXPECT_EQ(sound_state_at(r, g + 7), 0);
    EXPECT_EQ(sound_state_at(r, g + 8), 1);
    EXPECT_EQ(sound_state_at(r, g + 11), 1);
}

// The switch moves only in game steps: 17 ending the splash, 16 and 17 on
// the menus and on the story's pictures change nothing.
TEST(SoundSwitch, OutsideGameStepsTheSoundButtonsDoNothing)
{
    Sandbox box;
    const std::string script =
        "at 0 press 17\n"  // ends the splash like any button
        "at 3 press 17\n"  // main menu
        "at 4 press 16\n"
        "at 5 press 15\n"  // story mode; its first picture is drawn at flip 6
        "at 7 press 17\n"
        "at 7 press 15\n"
        "at 8 press 17\n"
        "at 8 press 15\n"
        "end 11\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(sound_state_at(r, 8), 1);
    EXPECT_EQ(sound_state_at(r, 10), 1);
    const Log expected = {call(6, "music_load level1.wav"), call(8, "music_play")};
    EXPECT_EQ(replay::sound_log(r.trace), expected);
}

// Switched off in one game, the sound stays off: abandoning stops the
// paused music (resume, then halt), the next game loads its music but does
// not start it, a death there is silent, and the next "on" finds nothing
// paused and starts the new music from its beginning.
TEST(SoundSwitch, OffCarriesIntoTheNextGameWhichStartsItsOwnMusicOnOn)
{
    Sandbox box;
    long long g = 0;
    std::string script = replay::arcade_opening(1, 1, &g);
    script += at(g + 1, "press 17");
    script += at(g + 3, "press 8");  // pause: no music call with the sound off
    script += at(g + 4, "press 9");  // abandon: back to the main menu
    // Arcade again, ship 1, theme 2; the menu takes events from flip g + 5.
    script += at(g + 5, "press 4");
    script += at(g + 6, "press 15");
    script += at(g + 7, "press 15");
    script += at(g + 8, "press 4");
    script += at(g + 9, "press 15");
    const long long g2 = g + 10;  // the second game's first step
    script += at(g2, "press 4");  // down to the bottom edge: pushed off the screen
    script += "end " + std::to_string(g2 + 400) + "\n";
    const replay::Result first = box.run(script);
    ASSERT_EQ(first.status, 0) << first.errors;

    ASSERT_NE(first.trace.frame_at(g + 3), nullptr);
    EXPECT_EQ((*first.trace.frame_at(g + 3))["screen"].s(), "pause");
    EXPECT_EQ((*first.trace.frame_at(g + 4))["screen"].s(), "menu");
    EXPECT_EQ((*first.trace.frame_at(g2))["screen"].s(), "game");

    // The first death of the second game, then "on".
    long long death = -1;
    const std::vector<GameFrame> frames = replay::game_frames(first.trace);
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i].flip > g2 && frames[i].life < frames[i - 1].life) {
            death = frames[i].flip;
            break;
        }
    ASSERT_GT(death, 0) << "the ship was not pushed off within 400 steps";
    const std::string head = script.substr(0, script.rfind("end "));
    const replay::Result r = box.run(head + at(death + 2, "press 16") + "end " +
                                     std::to_string(death + 5) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const Log expected = {
        call(g - 1, "music_load level1.wav"),
        call(g, "music_play"),
        call(g + 1, "music_pause"),
        call(g + 4, "music_resume"),
        call(g + 4, "music_halt"),
        call(g2 - 1, "music_load level2.wav"),
        call(death + 2, "music_play"),
    };
    EXPECT_EQ(replay::sound_log(r.trace), expected);
    EXPECT_EQ(sound_state_at(r, g2), 0);
    EXPECT_EQ(sound_state_at(r, death), 0);
    EXPECT_EQ(sound_state_at(r, death + 2), 1);
}

// Switched off in a story level, the sound stays off across the level
// change: the change stops the paused music and loads the next level's, the
// pictures and the new level stay silent, and "on" starts the new music from
// its beginning.
TEST(SoundSwitch, OffAcrossAStoryLevelChangeStartsTheNewMusicOnOn)
{
    Sandbox box;
    long long first = 0;
    const std::string opening = replay::story_opening(&first);
    long long off_flip = -1, level2_flip = -1;
    bot::Policy policy = [&](const bot::Moment& m, bot::Controls& c) {
        if (m.screen == shown::Screen::picture) {
            if (m.flip > first)
                c.press(button::Y);
            return;
        }
        if (m.screen != shown::Screen::game)
            return;
        if (level == 2) {
            level2_flip = m.flip;
            c.stop();
            return;
        }
        if (off_flip < 0 && columns >= 25) {
            off_flip = m.flip + 1;
            c.press(button::volume_down);
        }
        bot::steer(bot::direction(*m.game, bot::gaps_and_items(false)), c);
    };
    const bot::Outcome out = bot::play(box.dir(), opening, policy, 6000);
    ASSERT_TRUE(out.stopped) << "level 2 not reached";
    const long long on_flip = level2_flip + 3;
    const replay::Result r =
        box.run(out.script + at(on_flip, "press 16") + "end " + std::to_string(on_flip + 3) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    // The level change: its step shows the pictures; the first frame of
    // level 2 comes after them.
    long long change = -1;
    for (const GameFrame& f : replay::game_frames(r.trace))
        if (f.level == 2) {
            change = f.flip;
            break;
        }
    ASSERT_GT(change, off_flip);
    long long change_step = -1;  // the flip at which the level-change step began its calls
    for (const json::Value* line : r.trace.sounds())
        if ((*line)["sound"].s() == "music_load" && (*line)["file"].s() == "level2.wav")
            change_step = (*line)["flip"].i();
    ASSERT_GT(change_step, off_flip);

    const Log expected = {
        call(first - 3, "music_load level1.wav"),
        call(first - 1, "music_play"),
        call(off_flip, "music_pause"),
        call(change_step, "music_resume"),
        call(change_step, "music_halt"),
        call(change_step, "music_load level2.wav"),
        call(on_flip, "music_play"),
    };
    // The pilot may pick up an item before the sound goes off; after that,
    // no effect may sound until it is on again.
    Log music;
    for (const json::Value* line : r.trace.sounds()) {
        const long long flip = (*line)["flip"].i();
        const std::string name = (*line)["sound"].s();
        if (name != "effect")
            music.push_back(
                call(flip, name + (line->has("file") ? " " + (*line)["file"].s() : "")));
        else
            EXPECT_TRUE(flip < off_flip || flip >= on_flip) << "an effect at flip " << flip;
    }
    EXPECT_EQ(music, expected);
    EXPECT_EQ(sound_state_at(r, change), 0);
    EXPECT_EQ(sound_state_at(r, on_flip), 1);
}

}  // namespace
