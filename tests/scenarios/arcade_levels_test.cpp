// Arcade mode's first step and its speed stages, played by the bot and
// replayed: the set-up after games that left their values behind, every
// stage at its exact column count, a stage reached during an item effect,
// the spread that grows every 30 columns in level 9, and a death one column
// before the first stage.
#include <gtest/gtest.h>

#include "globals.h"
#include "bot/menus.h"
#include "support/flight.h"
#include "support/replay.h"
#include "support/trace_scan.h"

using bot::Moment;
using bot::Orders;
using trace_scan::join;

namespace {

struct Stage {
    int level;
    int threshold;
    int speed;
    int item_freq;
};

const Stage stages[] = {
    {1, 30, 2, 20}, {2, 30, 3, 5}, {3, 40, 3, 20}, {4, 40, 4, 5},
    {5, 50, 4, 20}, {6, 50, 5, 5}, {7, 30, 5, 20}, {8, 60, 6, 5},
};

// The level in which an item is spent one column before the stage: the
// stage raises the speed from 2 to 3.
const int item_level = 2;

// Runs of game frames without a flip between them: one per game.
std::vector<std::vector<size_t>> games_of(const replay::Trace& trace)
{
    std::vector<std::vector<size_t>> games;
    long long last_flip = -2;
    for (size_t p : trace_scan::positions(trace, "game")) {
        const long long flip = trace_scan::value(trace, p, "flip");
        if (flip != last_flip + 1)
            games.emplace_back();
        games.back().push_back(p);
        last_flip = flip;
    }
    return games;
}

// From the start of the run to level 9 with a spread of 7, steering and
// collecting items.
struct PlayToLevelNine {
    bool item_spent = false;
    int frames_at_seven = 0;

    Orders operator()(const Moment& m)
    {
        Orders o;
        if (!m.game)
            return o;
        if (level == item_level && columns == 29 && items > 0 && item_use == 0 && !item_spent) {
            o.presses.push_back(button::Y);
            item_spent = true;
        }
        if (level == 9 && item_freq == 7 && ++frames_at_seven > 2)
            o.stop = true;
        return o;
    }
};

// One steered game from the first step to level 9 with a spread of 7,
// played by the bot and replayed once; each check reads the one trace.
// (A single test, so that a test runner that starts one process per test
// still plays it once.)
class ArcadeRun {
public:
    // False, with the reason, when the run itself could not be made.
    bool play(std::string* why);

    void check_set_up() const;
    void check_stages() const;
    void check_quiet_stages() const;
    void check_stage_during_effect() const;
    void check_level_nine() const;

private:
    const replay::Trace& trace() const { return run_.trace; }
    long long at(size_t position, const char* key) const { return trace_scan::value(trace(), position, key); }

    size_t first_of_level(int lvl) const
    {
        for (size_t k = 0; k < games_.size(); ++k) {
            if (at(games_[k], "level") == lvl)
                return k;
        }
        return std::string::npos;
    }

    replay::Sandbox box_;
    replay::Result run_;
    std::vector<size_t> games_;
};

bool ArcadeRun::play(std::string* why)
{
    long long next = 0;
    if (!replay::fly_and_replay(box_, replay::arcade_opening(1, 1, &next), PlayToLevelNine(), 30000,
                                &run_, why))
        return false;
    games_ = trace_scan::positions(trace(), "game");
    if (games_.empty()) {
        *why = "no game frame";
        return false;
    }
    return true;
}

void ArcadeRun::check_set_up() const
{
    const size_t first = games_.front();
    EXPECT_EQ(at(first, "mode"), 1);
    EXPECT_EQ(at(first, "level"), 1);
    EXPECT_EQ(at(first, "life"), 5);
    EXPECT_EQ(at(first, "item_freq"), 5);
    EXPECT_EQ(at(first, "speed"), 2);
    EXPECT_EQ(at(first, "ship_speed"), 2);
    EXPECT_EQ(at(first, "score"), 0);
    EXPECT_EQ(at(first, "items"), 0);
    const std::vector<size_t> themes = trace_scan::positions(trace(), "themes");
    ASSERT_FALSE(themes.empty());
    EXPECT_EQ(join(trace_scan::between(trace(), themes.back(), first, true)), join({"music_play"}));
}

// Equality, not a lower bound: each stage fires in the step after the
// recycling that brought `columns` to its threshold, and the count of a
// level never passes it.
void ArcadeRun::check_stages() const
{
    for (const Stage& s : stages) {
        SCOPED_TRACE("level " + std::to_string(s.level));
        const size_t k = first_of_level(s.level + 1);
        ASSERT_NE(k, std::string::npos);
        ASSERT_GT(k, 0u);
        const size_t before = games_[k - 1];
        const size_t after = games_[k];
        EXPECT_EQ(at(before, "level"), s.level);
        EXPECT_EQ(at(before, "columns"), s.threshold);
        EXPECT_EQ(at(after, "columns"), 0);
        EXPECT_EQ(at(after, "item_freq"), s.item_freq);
        if (at(after, "item_use") == 0) {
            EXPECT_EQ(at(after, "speed"), s.speed);
            EXPECT_EQ(at(after, "ship_speed"), s.speed);
        } else {
            EXPECT_EQ(at(after, "original_speed"), s.speed);
        }
        for (size_t p : games_) {
            if (at(p, "level") == s.level) {
                ASSERT_LE(at(p, "columns"), s.threshold) << "flip " << at(p, "flip");
            }
        }
    }
}

// A stage shows nothing and plays nothing: the theme's music goes on.
void ArcadeRun::check_quiet_stages() const
{
    const std::vector<std::string> during =
        trace_scan::without_game_frames(trace_scan::between(trace(), games_.front(), games_.back(), true));
    for (const std::string& w : during)
        EXPECT_TRUE(w == "effect get_item.wav" || w == "effect use_item.wav") << w;
}

void ArcadeRun::check_stage_during_effect() const
{
    const size_t k = first_of_level(item_level + 1);
    ASSERT_NE(k, std::string::npos);
    ASSERT_EQ(at(games_[k - 1], "item_use"), 1) << "the bot found no item to spend";
    const size_t after = games_[k];
    EXPECT_EQ(at(after, "item_use"), 1);
    EXPECT_EQ(at(after, "speed"), 1) << "the course stays at half speed";
    EXPECT_EQ(at(after, "ship_speed"), 2);
    EXPECT_EQ(at(after, "original_speed"), 3);
    size_t end = k;
    while (end < games_.size() && at(games_[end], "item_use") == 1)
        ++end;
    ASSERT_LT(end, games_.size());
    EXPECT_EQ(at(games_[end], "level"), item_level + 1);
    EXPECT_EQ(at(games_[end], "speed"), 3);
    EXPECT_EQ(at(games_[end], "ship_speed"), 3);
}

// From level 9 on only the spread moves: one more every 30 columns.
void ArcadeRun::check_level_nine() const
{
    const size_t k = first_of_level(9);
    ASSERT_NE(k, std::string::npos);
    std::vector<long long> spreads = {at(games_[k], "item_freq")};
    for (size_t j = k + 1; j < games_.size(); ++j) {
        const size_t p = games_[j];
        ASSERT_EQ(at(p, "level"), 9);
        ASSERT_EQ(at(p, "speed"), 6) << "flip " << at(p, "flip");
        if (at(p, "item_freq") != spreads.back()) {
            spreads.push_back(at(p, "item_freq"));
            EXPECT_EQ(at(games_[j - 1], "columns"), 30) << "flip " << at(p, "flip");
            EXPECT_EQ(at(p, "columns"), 0);
        }
        ASSERT_LE(at(p, "columns"), 30);
    }
    EXPECT_EQ(spreads, (std::vector<long long>{5, 6, 7}));
}

TEST(Arcade, FromTheFirstStepToLevelNine)
{
    ArcadeRun run;
    std::string why;
    ASSERT_TRUE(run.play(&why)) << why;
    {
        SCOPED_TRACE("the first step sets up level one and starts the theme music");
        run.check_set_up();
    }
    {
        SCOPED_TRACE("every stage fires at its exact column count with its speed and spread");
        run.check_stages();
    }
    {
        SCOPED_TRACE("stages show no picture and touch no music");
        run.check_quiet_stages();
    }
    {
        SCOPED_TRACE("a stage reached during an item effect waits for the effect's end");
        run.check_stage_during_effect();
    }
    {
        SCOPED_TRACE("level nine spreads the items one more every thirty columns");
        run.check_level_nine();
    }
}

// The bot lets the 30th column of level 1 push the ship off: the death
// halves 29 to 15, and level 2 comes 15 columns later.
TEST(ArcadeDeath, ADeathAtTwentyNineColumnsPutsTheStageFifteenColumnsAway)
{
    replay::Sandbox box;
    long long next = 0;
    bool died = false;
    bool done = false;
    const replay::Flight flight = replay::fly(
        box, replay::arcade_opening(1, 1, &next),
        [&](const Moment& m) {
            Orders o;
            if (!m.game)
                return o;
            const GameState& g = *m.game;
            died = died || life < 5;
            int next_column = 0;
            while (next_column < 3 && g.player.x >= g.cols[next_column].wall.x + 40)
                ++next_column;
            if (!died && columns + next_column == 29)
                o.stick = bot::Stick::block;
            o.stop = done;
            done = level == 2;
            return o;
        },
        10000);
    ASSERT_TRUE(flight.ok) << flight.error;
    const replay::Result r = box.run(flight.script + "end " + std::to_string(flight.flips) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::vector<size_t> games = trace_scan::positions(r.trace, "game");
    auto at = [&](size_t k, const char* key) { return trace_scan::value(r.trace, games[k], key); };
    size_t death = 0;
    for (size_t k = 1; k < games.size() && !death; ++k) {
        if (at(k, "life") < at(k - 1, "life"))
            death = k;
    }
    ASSERT_NE(death, 0u);
    EXPECT_EQ(at(death - 1, "level"), 1);
    EXPECT_EQ(at(death - 1, "columns"), 29);
    EXPECT_EQ(at(death, "columns"), 15);
    EXPECT_EQ(at(death, "life"), 4);

    int passed = 0;
    size_t k = death + 1;
    for (; k < games.size() && at(k, "level") == 1; ++k) {
        ASSERT_GE(at(k, "columns"), at(k - 1, "columns"));
        passed += static_cast<int>(at(k, "columns") - at(k - 1, "columns"));
    }
    ASSERT_LT(k, games.size()) << "level 2 never came";
    EXPECT_EQ(passed, 15);
    EXPECT_EQ(at(k - 1, "columns"), 30);
    EXPECT_EQ(at(k, "level"), 2);
    EXPECT_EQ(at(k, "columns"), 0);
    EXPECT_EQ(at(k, "item_freq"), 20);
}

// The arcade set-up replaces what earlier games left: a story game abandoned
// with items, combos and score; then an arcade game abandoned in the combo
// banner of its first death; then a fresh arcade game.
TEST(ArcadeSetUp, TheFirstStepResetsWhatEarlierGamesLeft)
{
    replay::Sandbox box;
    int game = 0;  // 0 before the first game, then the game being played
    bool in_game = false;
    int steps = 0;
    const replay::Flight flight = replay::fly(
        box, "at 0 press 15\n",
        [&](const Moment& m) {
            Orders o;
            if (!m.game) {
                if (in_game && m.frame->screen == shown::Screen::menu) {
                    in_game = false;
                    ++game;
                }
                if (m.frame->screen == shown::Screen::splash)
                    return o;
                bot::walk_menus(m, game == 0 ? 1 : 2, o);
                return o;
            }
            in_game = true;
            if (game == 0 && items >= 2 && combo >= 2 && score > 0)
                o.presses = {button::start, button::select};
            if (game == 1) {
                if (combo >= 2)
                    o.stick = bot::Stick::block;
                if (life == 4)
                    o.presses = {button::start, button::select};
            }
            if (game == 2 && ++steps == 2)
                o.stop = true;
            return o;
        },
        20000);
    ASSERT_TRUE(flight.ok) << flight.error;
    const replay::Result r = box.run(flight.script + "end " + std::to_string(flight.flips) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::vector<std::vector<size_t>> games = games_of(r.trace);
    ASSERT_EQ(games.size(), 3u);
    auto at = [&](size_t p, const char* key) { return trace_scan::value(r.trace, p, key); };

    const size_t story_end = games[0].back();
    ASSERT_EQ(at(story_end, "mode"), 0);
    ASSERT_GE(at(story_end, "items"), 2);
    ASSERT_GE(at(story_end, "combo"), 2);
    ASSERT_GT(at(story_end, "score"), 0);

    const size_t first_arcade = games[1].front();
    EXPECT_EQ(at(first_arcade, "mode"), 1);
    EXPECT_EQ(at(first_arcade, "items"), 0);
    EXPECT_EQ(at(first_arcade, "combo"), 0);
    EXPECT_EQ(at(first_arcade, "score"), 0);
    EXPECT_EQ(at(first_arcade, "columns"), 0);

    const size_t arcade_end = games[1].back();
    ASSERT_EQ(at(arcade_end, "combo_state"), 1);
    ASSERT_EQ(at(arcade_end, "life"), 4);
    ASSERT_GT(at(arcade_end, "score"), 0);

    const size_t second_arcade = games[2].front();
    EXPECT_EQ(at(second_arcade, "combo_state"), 0);
    EXPECT_TRUE(r.trace.lines[second_arcade]["banner"].is_null());
    EXPECT_EQ(at(second_arcade, "life"), 5);
    EXPECT_EQ(at(second_arcade, "score"), 0);
    EXPECT_EQ(at(second_arcade, "level"), 1);
    EXPECT_EQ(at(second_arcade, "speed"), 2);
    EXPECT_EQ(at(second_arcade, "item_freq"), 5);
    EXPECT_EQ(at(second_arcade, "item_use"), 0);
    const std::vector<size_t> themes = trace_scan::positions(r.trace, "themes");
    EXPECT_EQ(join(trace_scan::between(r.trace, themes.back(), second_arcade, true)), join({"music_play"}));
}

}  // namespace
