// The pause screen (button 8) in arcade games: what it takes and drops,
// how it ends an item effect, its music calls with the sound on and off,
// and abandoning (button 9) to the main menu.
#include <gtest/gtest.h>

#include <memory>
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

std::string screen_at(const replay::Trace& trace, long long flip)
{
    const json::Value* line = trace.frame_at(flip);
    if (!line)
        return "none";
    std::string s = (*line)["screen"].s();
    if (line->has("sel"))
        s += ":" + std::to_string((*line)["sel"].i());
    return s;
}

std::vector<std::string> screens(const replay::Trace& trace, long long from, long long to)
{
    std::vector<std::string> out;
    for (long long f = from; f <= to; ++f)
        out.push_back(screen_at(trace, f));
    return out;
}

GameFrame game_at(const replay::Trace& trace, long long flip)
{
    const json::Value* line = trace.frame_at(flip);
    if (!line || (*line)["screen"].s() != "game") {
        ADD_FAILURE() << "no game frame at flip " << flip;
        return GameFrame{};
    }
    return replay::game_frame(*line);
}

// A short game with the stick held down from its first step.
TEST(Pause, WhatThePauseScreenTakesAndDrops)
{
    Sandbox box;
    long long g = 0;
    std::string script = replay::arcade_opening(1, 1, &g);
    script += at(g, "press 4");
    script += at(g + 1, "press 9");    // abandon outside the pause screen: nothing
    script += at(g + 2, "press 8");    // pause
    script += at(g + 3, "release 4");  // dropped: the flag stays set
    script += at(g + 5, "press 8");    // resume
    script += at(g + 8, "press 8");    // two presses in one step: one picture
    script += at(g + 8, "press 8");
    script += at(g + 11, "press 8");   // pause and abandon in one pass...
    script += at(g + 11, "press 9");
    script += at(g + 11, "press 4");   // ...leaving this one for the main menu
    script += "end " + std::to_string(g + 13) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::vector<std::string> expected = {
        "game",  "game",  "pause", "pause", "pause", "pause", "game",   "game",
        "pause", "game",  "game",  "menu:2", "menu:2",
    };
    EXPECT_EQ(screens(r.trace, g, g + 12), expected);

    // Button 9 in a step does nothing.
    EXPECT_TRUE(replay::sounds_at(r.trace, g + 1).empty());
    // The release taken on the pause screen was dropped: down is still held,
    // and the ship goes on down after the resume.
    const GameFrame before = game_at(r.trace, g + 1);
    const GameFrame after = game_at(r.trace, g + 6);
    const GameFrame later = game_at(r.trace, g + 7);
    EXPECT_EQ(after.dirs[3], 1);
    EXPECT_EQ(after.ship_y, before.ship_y + 2);
    EXPECT_EQ(later.ship_y, after.ship_y + 2);

    const std::vector<std::string> sounds = {
        std::to_string(g + 2) + " music_pause",  std::to_string(g + 6) + " music_resume",
        std::to_string(g + 8) + " music_pause",  std::to_string(g + 9) + " music_resume",
        std::to_string(g + 11) + " music_pause", std::to_string(g + 11) + " music_resume",
        std::to_string(g + 11) + " music_halt",
    };
    std::vector<std::string> log = replay::sound_log(r.trace);
    log.erase(log.begin(), log.begin() + 2);  // the theme's music loaded and started
    EXPECT_EQ(log, sounds);
}

// A game steered to a stock of two: an effect cut short by a pause, the
// buttons the pause screen ignores, a pause with the sound off, and an
// abandon after points were scored.
struct PauseRun {
    replay::Result result;
    std::unique_ptr<Sandbox> box;
    long long use = -1;       // an item spent
    long long pause = -1;     // 2000 ms into the effect
    long long ignored = -1;   // 15 and 17 on the pause screen
    long long resume = -1;
    long long off = -1;       // sound off, then a pause with 16 on it
    long long abandon = -1;
};

PauseRun play_pause_run()
{
    PauseRun run;
    run.box = std::make_unique<Sandbox>();
    long long g = 0;
    const std::string opening = replay::arcade_opening(1, 1, &g);
    bot::Schedule plan;
    bot::Policy policy = [&](const bot::Moment& m, bot::Controls& c) {
        if (m.screen == shown::Screen::game && run.use < 0 && items >= 2 && item_use == 0) {
            run.use = m.flip + 1;
            run.pause = run.use + 125;
            run.ignored = run.pause + 2;
            run.resume = run.pause + 5;
            run.off = run.resume + 10;
            run.abandon = run.off + 15;
            plan.press(run.use, 15);
            plan.press(run.pause, 8);
            plan.press(run.ignored, 15);
            plan.press(run.ignored, 17);
            plan.press(run.resume, 8);
            plan.press(run.off, 17);
            plan.press(run.off + 2, 8);
            plan.press(run.off + 3, 16);
            plan.press(run.off + 5, 8);
            plan.press(run.off + 10, 16);
            plan.press(run.abandon, 8);
            plan.press(run.abandon, 9);
        }
        if (run.abandon > 0 && m.flip == run.abandon + 1) {
            c.stop();
            return;
        }
        // The stick first: a press queued behind a pause would be dropped by
        // the pause screen.
        if (m.screen == shown::Screen::game)
            bot::steer(bot::direction(*m.game, bot::gaps_and_items(run.use < 0)), c);
        plan.apply(m, c);
    };
    const bot::Outcome out = bot::play(run.box->dir(), opening, policy, 8000);
    EXPECT_TRUE(out.stopped) << "no stock of two within 8000 flips";
    run.box->remove_file("score.sav");
    run.result = run.box->run(out.script + "end " + std::to_string(out.last_flip + 1) + "\n");
    return run;
}

const PauseRun& pause_run()
{
    static const PauseRun run = play_pause_run();
    return run;
}

// Pausing two seconds into an effect ends it: after the resume the speed is
// back to full and the item stays spent. 15 and 17 on the pause screen do
// nothing: no item, no switch, no call.
void pausing_ends_an_effect_and_ignores_other_buttons(const PauseRun& run)
{
    ASSERT_EQ(run.result.status, 0) << run.result.errors;
    const replay::Trace& t = run.result.trace;
    const GameFrame before = game_at(t, run.use - 1);
    const GameFrame spent = game_at(t, run.use);
    const GameFrame last = game_at(t, run.pause - 1);
    ASSERT_EQ(spent.item_use, 1);
    ASSERT_EQ(last.item_use, 1);
    EXPECT_EQ(last.t - spent.t, 124 * 16);

    EXPECT_EQ(screens(t, run.pause, run.resume),
              std::vector<std::string>(static_cast<size_t>(run.resume - run.pause + 1), "pause"));
    const GameFrame after = game_at(t, run.resume + 1);
    EXPECT_EQ(after.item_use, 0);
    EXPECT_EQ(after.speed, 2);
    EXPECT_EQ(after.ship_speed, 2);
    EXPECT_EQ(after.items, before.items - 1);
    EXPECT_EQ(after.sound_state, 1);
    EXPECT_EQ(after.life, before.life);

    std::vector<std::string> calls;
    for (long long f = run.use; f <= run.resume + 1; ++f)
        for (const std::string& s : replay::sounds_at(t, f))
            calls.push_back(std::to_string(f - run.use) + " " + s);
    const std::vector<std::string> expected = {
        "0 effect use_item.wav", "125 music_pause",
        std::to_string(run.resume + 1 - run.use) + " music_resume"};
    EXPECT_EQ(calls, expected);
}

// With the sound off the pause screen makes no music call, and 16 on it does
// not switch the sound on.
void with_the_sound_off_the_pause_makes_no_music_call(const PauseRun& run)
{
    const replay::Trace& t = run.result.trace;
    EXPECT_EQ(replay::sounds_at(t, run.off), std::vector<std::string>{"music_pause"});
    EXPECT_EQ(screens(t, run.off + 2, run.off + 6),
              (std::vector<std::string>{"pause", "pause", "pause", "pause", "game"}));
    for (long long f = run.off + 1; f <= run.off + 9; ++f)
        EXPECT_TRUE(replay::sounds_at(t, f).empty()) << "flip " << f;
    EXPECT_EQ(game_at(t, run.off + 6).sound_state, 0);
    EXPECT_EQ(replay::sounds_at(t, run.off + 10), std::vector<std::string>{"music_resume"});
}

// Abandoning goes straight to the main menu, on its first entry: no results
// screen, no win sound, no best score written, though points were scored.
void abandoning_shows_no_results(const PauseRun& run)
{
    const replay::Trace& t = run.result.trace;
    ASSERT_GT(game_at(t, run.abandon - 1).score, 0u);
    EXPECT_EQ(screen_at(t, run.abandon), "menu:1");
    EXPECT_EQ(replay::sounds_at(t, run.abandon),
              (std::vector<std::string>{"music_pause", "music_resume", "music_halt"}));
    for (const json::Value* line : t.frames("picture"))
        ADD_FAILURE() << "a picture screen at flip " << (*line)["flip"].i();
    for (const std::string& s : replay::sound_log(t))
        EXPECT_EQ(s.find("win.wav"), std::string::npos) << s;
    EXPECT_FALSE(run.box->exists("score.sav"));
}

// One steered game, played once, serves these checks.
TEST(Pause, EffectSoundAndAbandonInASteeredGame)
{
    const PauseRun& run = pause_run();
    auto check = [&](const char* what, void (*part)(const PauseRun&)) {
        SCOPED_TRACE(what);
        part(run);
    };
    check("pausing ends an effect and ignores other buttons",
          pausing_ends_an_effect_and_ignores_other_buttons);
    if (HasFatalFailure())
        return;
    check("with the sound off the pause makes no music call",
          with_the_sound_off_the_pause_makes_no_music_call);
    check("abandoning shows no results", abandoning_shows_no_results);
}

}  // namespace
