// Spending items (button 15) in arcade games steered by the pilot: refused
// with an empty stock and while an effect runs, one item for two presses in
// a step, the halved course speed with the ship's own speed kept, and the
// end of the effect on the whole third second of its timer.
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

namespace {

const GameFrame* frame_at(const std::vector<GameFrame>& frames, long long flip)
{
    for (const GameFrame& f : frames)
        if (f.flip == flip)
            return &f;
    ADD_FAILURE() << "no game frame at flip " << flip;
    return nullptr;
}

struct ItemRun {
    replay::Result result;
    std::vector<GameFrame> frames;
    long long empty = -1;  // 15 with an empty stock
    long long use = -1;    // two presses of 15 in one step
    long long again = -1;  // 15 while the effect runs
    long long last = -1;   // read at 2999 ms; the next step at 3000 ms
};

ItemRun play_item_run()
{
    ItemRun run;
    Sandbox box;
    long long g = 0;
    const std::string opening = replay::arcade_opening(1, 1, &g);
    run.empty = g + 2;
    bot::Schedule plan;
    plan.press(run.empty, 15);
    bot::Policy policy = [&](const bot::Moment& m, bot::Controls& c) {
        if (m.screen != shown::Screen::game) {
            plan.apply(m, c);
            return;
        }
        if (run.use < 0 && items >= 2 && item_use == 0 && m.flip > run.empty) {
            run.use = m.flip + 1;
            run.again = run.use + 10;
            run.last = run.use + 20;
            plan.press(run.use, 15);
            plan.press(run.use, 15);
            plan.press(run.again, 15);
        }
        if (m.flip == run.use) {
            // The item timer started at this frame's clock.
            plan.time(run.last, m.clock + 2999);
            plan.time(run.last + 1, m.clock + 3000);
        }
        if (run.use > 0 && m.flip == run.last + 3) {
            c.stop();
            return;
        }
        plan.apply(m, c);
        bot::steer(bot::direction(*m.game, bot::gaps_and_items(run.use < 0)), c);
    };
    const bot::Outcome out = bot::play(box.dir(), opening, policy, 8000);
    EXPECT_TRUE(out.stopped) << "no stock of two within 8000 flips";
    run.result = box.run(out.script + "end " + std::to_string(out.last_flip + 1) + "\n");
    run.frames = replay::game_frames(run.result.trace);
    return run;
}

const ItemRun& item_run()
{
    static const ItemRun run = play_item_run();
    return run;
}

void an_empty_stock_refuses_silently(const ItemRun& run)
{
    ASSERT_EQ(run.result.status, 0) << run.result.errors;
    const GameFrame* f = frame_at(run.frames, run.empty);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->items, 0);
    EXPECT_EQ(f->item_use, 0);
    EXPECT_EQ(f->speed, 2);
    EXPECT_TRUE(replay::sounds_at(run.result.trace, run.empty).empty());
}

// Two presses taken in one step: the first spends an item (its sound first),
// the second finds the effect running.
void two_presses_in_one_step_spend_one_item(const ItemRun& run)
{
    const GameFrame* before = frame_at(run.frames, run.use - 1);
    const GameFrame* f = frame_at(run.frames, run.use);
    ASSERT_TRUE(before && f);
    ASSERT_GE(before->items, 2);
    EXPECT_EQ(f->items, before->items - 1);
    EXPECT_EQ(f->item_use, 1);
    EXPECT_EQ(f->original_speed, 2);
    EXPECT_EQ(f->speed, 1);
    EXPECT_EQ(f->ship_speed, 2) << "the ship keeps its own speed";
    ASSERT_EQ(f->hud.size(), 2u);
    EXPECT_EQ(f->hud[1], "speed: 1");
    EXPECT_EQ(replay::sounds_at(run.result.trace, run.use),
              std::vector<std::string>{"effect use_item.wav"});
}

void while_an_effect_runs_another_item_is_refused(const ItemRun& run)
{
    const GameFrame* before = frame_at(run.frames, run.again - 1);
    const GameFrame* f = frame_at(run.frames, run.again);
    ASSERT_TRUE(before && f);
    ASSERT_GE(before->items, 1);
    EXPECT_EQ(f->items, before->items);
    EXPECT_EQ(f->item_use, 1);
    EXPECT_EQ(f->speed, 1);
    EXPECT_TRUE(replay::sounds_at(run.result.trace, run.again).empty());
}

// The effect ends at the first step that begins with 3000 ms or more on the
// item timer: both speeds take the saved one back, and the stock stays.
void the_effect_ends_at_exactly_3000_ms(const ItemRun& run)
{
    const GameFrame* use = frame_at(run.frames, run.use);
    const GameFrame* on = frame_at(run.frames, run.last);
    const GameFrame* off = frame_at(run.frames, run.last + 1);
    ASSERT_TRUE(use && on && off);
    EXPECT_EQ(on->t - use->t, 2999);
    EXPECT_EQ(on->item_use, 1);
    EXPECT_EQ(on->speed, 1);
    EXPECT_EQ(off->t - use->t, 3000);
    EXPECT_EQ(off->item_use, 0);
    EXPECT_EQ(off->speed, 2);
    EXPECT_EQ(off->ship_speed, 2);
    EXPECT_EQ(off->items, on->items);
    for (const GameFrame& f : run.frames) {
        if (f.flip > run.use && f.flip < run.last) {
            EXPECT_EQ(f.item_use, 1) << "flip " << f.flip;
        }
    }
}

// One steered game, played once, serves these checks.
TEST(ItemUse, RefusalsOneItemForTwoPressesAndTheExpiry)
{
    const ItemRun& run = item_run();
    auto check = [&](const char* what, void (*part)(const ItemRun&)) {
        SCOPED_TRACE(what);
        part(run);
    };
    check("an empty stock refuses silently", an_empty_stock_refuses_silently);
    if (HasFatalFailure())
        return;
    check("two presses in one step spend one item", two_presses_in_one_step_spend_one_item);
    check("while an effect runs another item is refused",
          while_an_effect_runs_another_item_is_refused);
    check("the effect ends at exactly 3000 ms", the_effect_ends_at_exactly_3000_ms);
}

// At arcade speed 5 (level 7) an item halves the course to 2 while the
// ship goes on moving 5 a step; at the expiry both are 5 again.
TEST(ItemUse, SpeedFiveHalvesToTwoAndComesBack)
{
    Sandbox box;
    long long g = 0;
    const std::string opening = replay::arcade_opening(1, 1, &g);
    long long use = -1;
    long long ended = -1;
    bot::Policy policy = [&](const bot::Moment& m, bot::Controls& c) {
        if (m.screen != shown::Screen::game)
            return;
        // Early in the level, so that no speed stage comes during the effect.
        if (use < 0 && speed == 5 && item_use == 0 && items > 0 && columns < 20) {
            use = m.flip + 1;
            c.press(button::Y);
        }
        if (use > 0 && m.flip > use && item_use == 0 && ended < 0)
            ended = m.flip;
        if (ended > 0 && m.flip == ended + 2) {
            c.stop();
            return;
        }
        // Items are worth the risk only once there is one to spend.
        bot::steer(bot::direction(*m.game, bot::gaps_and_items(level >= 7 && items == 0)), c);
    };
    const bot::Outcome out = bot::play(box.dir(), opening, policy, 14000);
    ASSERT_TRUE(out.stopped) << "speed 5 with an item in stock not reached within 14000 flips";
    const replay::Result r =
        box.run(out.script + "end " + std::to_string(out.last_flip + 1) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<GameFrame> frames = replay::game_frames(r.trace);

    const GameFrame* before = frame_at(frames, use - 1);
    const GameFrame* first = frame_at(frames, use);
    const GameFrame* last_on = frame_at(frames, ended - 1);
    const GameFrame* off = frame_at(frames, ended);
    ASSERT_TRUE(before && first && last_on && off);
    EXPECT_EQ(before->speed, 5);
    EXPECT_EQ(before->ship_speed, 5);
    EXPECT_EQ(first->items, before->items - 1);
    for (const GameFrame& f : frames) {
        if (f.flip < use || f.flip >= ended)
            continue;
        ASSERT_EQ(f.item_use, 1) << "flip " << f.flip;
        EXPECT_EQ(f.speed, 2) << "flip " << f.flip;
        EXPECT_EQ(f.ship_speed, 5) << "flip " << f.flip;
        EXPECT_EQ(f.original_speed, 5) << "flip " << f.flip;
        ASSERT_EQ(f.hud.size(), 2u);
        EXPECT_EQ(f.hud[1], "speed: 1") << "2 shows as 1";
    }
    ASSERT_EQ(before->hud.size(), 2u);
    EXPECT_EQ(before->hud[1], "speed: 4") << "5 shows as 4";
    EXPECT_EQ(ended - use, 188) << "3008 ms at 16 ms a flip";
    EXPECT_EQ(off->item_use, 0);
    EXPECT_EQ(off->speed, 5);
    EXPECT_EQ(off->ship_speed, 5);
}

}  // namespace
