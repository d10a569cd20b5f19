// An arcade game played to its end through five deaths: the pilot passes
// gaps and picks up items, then, at chosen column counts, dives to the
// bottom edge, where no gap lies, and lets the columns push the ship off the
// screen. One of the dives spends an item while the ship is held, so the
// course crawls at speed 1 and the ship is seen at x = 0 alive and then dies
// from x = -1. The run uses flat-coloured pictures, and its screenshots are
// compared with the frame the trace describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "globals.h"
#include "lives.h"
#include "support/flat_data.h"
#include "support/game_frame.h"
#include "support/replay.h"
#include "bot/bot.h"
#include "bot/pilot.h"

using replay::GameFrame;

namespace {

// Columns passed in the level and items in stock at which each dive starts:
// the first waits for a stock of two to photograph, the second for an item
// to spend while the ship is held.
const int dive_at_columns[5] = {5, 7, 11, 8, 6};
const int dive_at_items[5] = {2, 1, 0, 0, 0};
const int slow_dive = 1;

struct DeathRun {
    std::unique_ptr<replay::Sandbox> box;
    std::string script;  // what the pilot pressed, without shots and end
    replay::Result result;
    std::vector<GameFrame> frames;
    std::vector<size_t> deaths;  // indexes into frames of the frames that show a death
    std::vector<long long> shots;  // trace flips whose picture was saved
    long long results_flip = -1;   // the first frame of the results screen
};

std::string shot_name(long long flip) { return "shot-" + std::to_string(flip) + ".bmp"; }

// Held against a column: the push put the ship's right edge at the column's
// left edge, and the column has scrolled on by `speed` since.
bool pushed(const GameState& g)
{
    for (const column_position& c : g.cols)
        if (g.player.x + g.player.width == c.wall.x + speed)
            return true;
    return false;
}

bool shared_slot_on_screen(const GameState& g)
{
    for (const column_position& c : g.cols)
        if (c.first.slot == c.second.slot && c.wall.x >= 0 && c.wall.x <= 280)
            return true;
    return false;
}

DeathRun play_run()
{
    DeathRun run;
    run.box = std::make_unique<replay::Sandbox>();
    flat::write_pictures(*run.box);

    long long next = 0;
    const std::string opening = replay::arcade_opening(1, 1, &next);
    int dive = 0;
    bool diving = false;
    bool spent = false;
    int last_life = 5;
    long long last_death = 0;
    long long shot_items = -1, shot_shared = -1, shot_slow = -1;
    long long menu_flip = -1;
    bot::Policy policy = [&](const bot::Moment& m, bot::Controls& c) {
        if (m.screen == shown::Screen::picture) {
            if (run.results_flip < 0) {
                run.results_flip = m.flip;
                c.press(button::Y);
            }
            return;
        }
        if (m.screen == shown::Screen::menu && run.results_flip >= 0) {
            menu_flip = m.flip;
            c.stop();
            return;
        }
        if (m.screen != shown::Screen::game)
            return;
        const GameState& g = *m.game;
        if (life < last_life) {
            last_life = life;
            last_death = m.flip;
            diving = false;
            spent = false;
            ++dive;
        }
        if (items >= 2 && shot_items < 0)
            shot_items = m.flip;
        if (shared_slot_on_screen(g) && shot_shared < 0 && m.flip > 40)
            shot_shared = m.flip;
        if (diving && speed == 1 && g.player.x == 0 && shot_slow < 0)
            shot_slow = m.flip;

        // Each banner runs its three seconds before the next death.
        if (!diving && dive < 5 && columns >= dive_at_columns[dive] && gapState == 0 &&
            m.flip > last_death + 200 && items >= dive_at_items[dive])
            diving = true;
        if (!diving) {
            bot::steer(bot::direction(g, bot::gaps_and_items(true)), c);
            return;
        }
        if (c.held(button::up))
            c.release(button::up);
        if (!c.held(button::down))
            c.press(button::down);
        if (dive == slow_dive && !spent && pushed(g) && g.player.x <= 150 && item_use == 0) {
            c.press(button::Y);
            c.release(button::Y);
            spent = true;
        }
    };
    const bot::Outcome out = bot::play(run.box->dir(), opening, policy, 20000);
    EXPECT_TRUE(out.stopped) << "the game did not reach its results";

    run.shots = {next + 1, shot_items, shot_shared, shot_slow, shot_slow + 1};
    run.script = out.script;
    std::string script = out.script;
    for (long long f : run.shots)
        if (f >= 0)
            script += "shot " + std::to_string(f + 1) + " " + shot_name(f) + "\n";
    script += "end " + std::to_string(menu_flip + 1) + "\n";
    run.result = run.box->run(script);
    run.frames = replay::game_frames(run.result.trace);
    for (size_t i = 1; i < run.frames.size(); ++i)
        if (run.frames[i].life < run.frames[i - 1].life)
            run.deaths.push_back(i);
    return run;
}

// Played once; every check below reads the same run.
const DeathRun& death_run()
{
    static const DeathRun run = play_run();
    return run;
}

void the_run_loses_all_five_lives(const DeathRun& run)
{
    ASSERT_EQ(run.result.status, 0) << run.result.errors;
    ASSERT_EQ(run.deaths.size(), 4u) << "deaths shown in game frames (the fifth ends the game)";
    EXPECT_EQ(run.frames.back().life, 1);
    ASSERT_GE(run.results_flip, 0);
    const json::Value* results = run.result.trace.frame_at(run.results_flip);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ((*results)["screen"].s(), "picture");
}

// In every death step: the stock is emptied, the combo (with the speed of
// that step) is cashed into the score and reset, and the banner shows it.
void each_death_cashes_the_combo_and_shows_its_banner(const DeathRun& run)
{
    for (size_t i : run.deaths) {
        const GameFrame& before = run.frames[i - 1];
        const GameFrame& d = run.frames[i];
        SCOPED_TRACE("death at flip " + std::to_string(d.flip));
        ASSERT_EQ(before.flip + 1, d.flip);
        ASSERT_EQ(before.gapState, 0) << "the ship was held, not in a gap";
        EXPECT_EQ(d.items, 0);
        EXPECT_EQ(d.score, cash_in(before.score, before.combo, d.speed));
        EXPECT_EQ(d.combo, 0);
        EXPECT_EQ(d.combo_state, 1);
        ASSERT_TRUE(d.has_banner);
        EXPECT_EQ(d.banner, "COMBO: " + std::to_string(before.combo));
        ASSERT_EQ(d.hud.size(), 2u);
        EXPECT_EQ(d.hud[0], std::to_string(d.score));
    }
    // The run passed gaps before its deaths, so some cash-in was worth something.
    bool gained = false;
    for (size_t i : run.deaths)
        gained |= run.frames[i].score > run.frames[i - 1].score;
    EXPECT_TRUE(gained);

    // The last life: its combo is cashed before the results read the score.
    const GameFrame& last = run.frames.back();
    const json::Value* results = run.result.trace.frame_at(run.results_flip);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ((*results)["texts"].size(), 2u);
    EXPECT_EQ((*results)["texts"][0].s(),
              std::to_string(cash_in(last.score, last.combo, last.speed)));
}

// The banner is drawn while the combo timer reads below 3000 ms: with the
// clock moving 16 ms a flip, 188 frames (0 to 2992 ms), and the frame at
// 3008 ms ends it without drawing it.
void the_banner_lasts_three_seconds(const DeathRun& run)
{
    for (size_t i : run.deaths) {
        SCOPED_TRACE("death at flip " + std::to_string(run.frames[i].flip));
        ASSERT_LT(i + 188, run.frames.size());
        const std::string text = run.frames[i].banner;
        for (size_t k = i; k < i + 188; ++k) {
            ASSERT_EQ(run.frames[k].life, run.frames[i].life) << "another death too soon";
            ASSERT_TRUE(run.frames[k].has_banner) << "flip " << run.frames[k].flip;
            EXPECT_EQ(run.frames[k].banner, text);
        }
        const GameFrame& after = run.frames[i + 188];
        EXPECT_EQ(after.t - run.frames[i].t, 3008);
        EXPECT_FALSE(after.has_banner);
        EXPECT_EQ(after.combo_state, 0);
    }
}

// The banner's end is read on whole seconds of the combo timer: at 2999 ms
// it is still drawn, at 3000 ms it ends; a clock that jumps from below
// 3000 ms to 4000 ms (as across a long pause) misses that second, and the
// banner stays on.
void the_banner_ends_at_exactly_3000_ms(const DeathRun& run)
{
    ASSERT_FALSE(run.deaths.empty());
    const GameFrame& d = run.frames[run.deaths[0]];
    const long long t = d.t;
    const std::string at1 = "at " + std::to_string(d.flip + 1) + " time ";
    const std::string at2 = "at " + std::to_string(d.flip + 2) + " time ";
    struct Case {
        long long second_reading;
        bool banner_after;
    };
    for (const Case c : {Case{3000, false}, Case{4000, true}}) {
        SCOPED_TRACE("read at 2999, then at " + std::to_string(c.second_reading));
        const long long end = d.flip + 6;
        const std::string times = at1 + std::to_string(t + 2999) + "\n" + at2 +
                                  std::to_string(t + c.second_reading) + "\n";
        const replay::Result r =
            run.box->run(run.script + times + "end " + std::to_string(end) + "\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        const std::vector<GameFrame> frames = replay::game_frames(r.trace);
        ASSERT_GE(frames.size(), 6u);
        const GameFrame& at_2999 = frames[frames.size() - 5];
        ASSERT_EQ(at_2999.flip, d.flip + 1);
        EXPECT_EQ(at_2999.t, t + 2999);
        EXPECT_TRUE(at_2999.has_banner);
        EXPECT_EQ(at_2999.combo_state, 1);
        for (size_t k = frames.size() - 4; k < frames.size(); ++k) {
            EXPECT_EQ(frames[k].has_banner, c.banner_after) << "flip " << frames[k].flip;
            EXPECT_EQ(frames[k].combo_state, c.banner_after ? 1 : 0) << "flip " << frames[k].flip;
        }
    }
}

// Columns passed are halved rounding up; a column that leaves the screen in
// the death step itself is counted after the halving.
void the_column_count_is_halved_rounding_up(const DeathRun& run)
{
    bool odd_seen = false;
    for (size_t i : run.deaths) {
        const GameFrame& before = run.frames[i - 1];
        const GameFrame& d = run.frames[i];
        SCOPED_TRACE("death at flip " + std::to_string(d.flip));
        const bool recycled = d.cols[0][0] != before.cols[0][0] - d.speed;
        EXPECT_EQ(d.columns, (before.columns + 1) / 2 + (recycled ? 1 : 0))
            << "from " << before.columns;
        odd_seen |= before.columns % 2 == 1 && before.columns > 1;
    }
    EXPECT_TRUE(odd_seen) << "no death with an odd count above 1 to round up";
}

// The ship comes back behind column 3 (as it stands after the scroll of the
// death step), half-way down; the right clamp keeps it on the screen.
void the_ship_respawns_behind_column_three(const DeathRun& run)
{
    for (size_t i : run.deaths) {
        const GameFrame& before = run.frames[i - 1];
        const GameFrame& d = run.frames[i];
        SCOPED_TRACE("death at flip " + std::to_string(d.flip));
        const int column3 = before.cols[2][0] - d.speed;
        EXPECT_EQ(d.ship_x, std::min(column3 + 40, 288));
        EXPECT_EQ(d.ship_y, 108);
        EXPECT_EQ(d.life, before.life - 1);
    }
}

// At speed 1 the held ship moves one pixel a step: x = 0 is alive, and the
// push to x = -1 is a death. Column 3 then stands at 270, so the respawn at
// 310 is clamped to 288.
void x_zero_is_alive_and_minus_one_dies(const DeathRun& run)
{
    bool seen = false;
    for (size_t i : run.deaths) {
        const GameFrame& before = run.frames[i - 1];
        if (before.speed != 1)
            continue;
        seen = true;
        const GameFrame& earlier = run.frames[i - 2];
        EXPECT_EQ(earlier.ship_x, 1);
        EXPECT_EQ(before.ship_x, 0);
        EXPECT_EQ(before.life, earlier.life) << "alive at x = 0";
        EXPECT_EQ(before.cols[0][0], 31) << "the next push puts the ship at 31 - 32 = -1";
        EXPECT_EQ(before.cols[2][0] - 1, 270);
        EXPECT_EQ(run.frames[i].ship_x, 288);
        EXPECT_EQ(run.frames[i].item_use, 1) << "the effect goes on after the death";
    }
    EXPECT_TRUE(seen) << "no death at speed 1";
}

// The death sound plays for every life lost but the last; the last stops
// the music instead and goes to the results.
void the_last_life_plays_no_death_sound(const DeathRun& run)
{
    for (size_t i : run.deaths) {
        const std::vector<std::string> s = replay::sounds_at(run.result.trace, run.frames[i].flip);
        EXPECT_NE(std::find(s.begin(), s.end(), "effect death.wav"), s.end())
            << "flip " << run.frames[i].flip;
    }
    int death_sounds = 0;
    for (const json::Value* line : run.result.trace.sounds())
        death_sounds += line->has("file") && (*line)["file"].s() == "death.wav";
    EXPECT_EQ(death_sounds, 4);
    const std::vector<std::string> last = replay::sounds_at(run.result.trace, run.results_flip);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.front(), "music_halt");
}

// ---- Screenshots -----------------------------------------------------------

void check_shot(const DeathRun& run, long long flip)
{
    SCOPED_TRACE("frame of flip " + std::to_string(flip));
    const json::Value* line = run.result.trace.frame_at(flip);
    ASSERT_NE(line, nullptr);
    const pictures::Picture shot = pictures::read_bmp(run.box->path(shot_name(flip)));
    EXPECT_EQ(flat::compare_with_frame(shot, replay::game_frame(*line), flat::ship1), "");
}

// Each saved frame is exactly the background window at bgX, the ship, the
// item, the blocks of every column but its gap slots, the stock row along
// the bottom, the lives row along the top, and the score, speed and banner
// texts in their boxes at (0, 0), (200, 0) and (40, 80).
void screenshots_show_every_hud_element_in_place(const DeathRun& run)
{
    for (long long flip : run.shots) {
        ASSERT_GE(flip, 0) << "a situation to photograph was not reached";
        check_shot(run, flip);
    }
}

// The situations photographed: a stock of two or more, a column whose gaps
// share a slot (seven blocks), and the banner with the respawned ship.
void the_screenshots_cover_the_cases_worth_seeing(const DeathRun& run)
{
    bool stock = false, seven = false, banner = false;
    for (long long flip : run.shots) {
        const json::Value* line = run.result.trace.frame_at(flip);
        ASSERT_NE(line, nullptr);
        const GameFrame f = replay::game_frame(*line);
        stock |= f.items >= 2;
        banner |= f.has_banner;
        for (const auto& c : f.cols)
            seven |= c[1] == c[2] && c[0] >= 0 && c[0] <= 280;
    }
    EXPECT_TRUE(stock);
    EXPECT_TRUE(seven);
    EXPECT_TRUE(banner);
}

// One run, played once, serves every check: each part looks at one side of it.
TEST(ArcadeDeaths, FiveDeathsInTheTraceAndOnTheScreen)
{
    const DeathRun& run = death_run();
    auto check = [&](const char* what, void (*part)(const DeathRun&)) {
        SCOPED_TRACE(what);
        part(run);
    };
    check("the run loses all five lives", the_run_loses_all_five_lives);
    if (HasFatalFailure())
        return;
    check("each death cashes the combo and shows its banner",
          each_death_cashes_the_combo_and_shows_its_banner);
    check("the banner lasts three seconds", the_banner_lasts_three_seconds);
    check("the banner ends at exactly 3000 ms", the_banner_ends_at_exactly_3000_ms);
    check("the column count is halved rounding up", the_column_count_is_halved_rounding_up);
    check("the ship respawns behind column three", the_ship_respawns_behind_column_three);
    check("x = 0 is alive and x = -1 dies", x_zero_is_alive_and_minus_one_dies);
    check("the last life plays no death sound", the_last_life_plays_no_death_sound);
    check("screenshots show every HUD element in place",
          screenshots_show_every_hud_element_in_place);
    check("the screenshots cover the cases worth seeing",
          the_screenshots_cover_the_cases_worth_seeing);
}

}  // namespace
