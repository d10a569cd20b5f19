// Losing a life, in-process on hand-built courses: what a death empties,
// halves, cashes and plays, where the ship comes back, and what the last
// life does instead.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game.h"
#include "globals.h"
#include "lives.h"
#include "objects.h"
#include "support/fake_platform.h"

namespace {

gap gap_in(int slot)
{
    gap g;
    g.slot = slot;
    g.top = 30 * slot - 30;
    g.bottom = 30 * slot;
    return g;
}

// Four columns 120 px apart from `col1_x`, every gap in slot 1; the ship
// below all gaps, the item far away.
GameState course(int col1_x)
{
    GameState g;
    for (int k = 0; k < 4; ++k) {
        g.cols[k].wall.x = col1_x + 120 * k;
        g.cols[k].first = gap_in(1);
        g.cols[k].second = gap_in(1);
    }
    g.player.x = 150;
    g.player.y = 150;
    g.pickup.x = 2000;
    g.pickup.y = 0;
    return g;
}

bool has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Story mode at level 1 with nothing due, the sound on and the effect
// slots named as start-up names them.
class Lives : public ::testing::Test {
protected:
    void SetUp() override
    {
        mode = 0;
        level = 1;
        speed = 2;
        ship_speed = 2;
        item_freq = 5;
        item_use = 0;
        items = 3;
        life = 3;
        columns = 5;
        gapState = 0;
        combo = 7;
        combo_state = 0;
        score = 1234;
        sound_state = 1;
        death_sound.store(nullptr, "death.wav");
    }
    void TearDown() override { death_sound.store(nullptr, ""); }

    fake::Session session;
};

struct HalvingCase {
    int before;
    int after;
};

// Made even by adding one when odd, then halved: half, rounded up.
TEST_F(Lives, TheColumnCountIsHalvedRoundingUp)
{
    const HalvingCase cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 3}, {29, 15}, {30, 15}, {31, 16}};
    for (const HalvingCase& c : cases) {
        GameState g = course(100);
        columns = c.before;
        life = 3;
        ASSERT_EQ(lose_life(g), StepResult::go_on);
        EXPECT_EQ(columns, c.after) << "from " << c.before;
    }
}

struct RespawnCase {
    const char* what;
    int speed;
    int col1_x;  // before the step's scroll
    int ship_x;  // overlapping column 1, so the push puts it below 0
    int respawn_x;
};

// The ship comes back at column 3's x + 40, column 3 as it stands after the
// step's scroll, at height 108; the right clamp of the same step pulls a
// ship beyond the right edge back to 288.
TEST_F(Lives, TheShipComesBackBehindColumnThree)
{
    const RespawnCase cases[] = {
        {"column 3 at 270: 310 is clamped to 288", 1, 31, 0, 288},
        {"column 3 at 220: the ship stays at 260", 2, -18, 0, 260},
        {"column 3 at 248: 288 exactly", 2, 10, 0, 288},
        {"column 3 at 247: 287", 1, 8, 0, 287},
    };
    for (const RespawnCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameState g = course(c.col1_x);
        speed = c.speed;
        ship_speed = c.speed;
        life = 3;
        g.player.x = c.ship_x;
        g.player.y = 216;
        ASSERT_EQ(game_step(g), StepResult::go_on);
        ASSERT_EQ(life, 2) << "the push left the ship below 0";
        EXPECT_EQ(g.player.x, c.respawn_x);
        EXPECT_EQ(g.player.y, 108);
    }
}

// A story death costs the stock and a life and plays the death sound, but
// neither cashes nor resets the combo, and shows no banner.
TEST_F(Lives, AStoryDeathTouchesNeitherComboNorScore)
{
    GameState g = course(100);
    combo_display.store(nullptr, "COMBO: 2");
    ASSERT_EQ(lose_life(g), StepResult::go_on);
    EXPECT_EQ(items, 0);
    EXPECT_EQ(life, 2);
    EXPECT_EQ(combo, 7);
    EXPECT_EQ(score, 1234u);
    EXPECT_EQ(combo_state, 0);
    EXPECT_FALSE(g.combo_timer.is_started());
    EXPECT_STREQ(combo_display.source(), "COMBO: 2") << "no banner rendered";
    EXPECT_EQ(session.platform.mixer_calls, std::vector<std::string>{"effect death.wav"});
}

// A death changes nothing but the stock, the life, the columns and the ship:
// held directions, the passage flag, the speeds and a running effect stay.
TEST_F(Lives, ADeathLeavesTheRestAsItWas)
{
    GameState g = course(100);
    g.dirs[down_4] = true;
    g.item_timer.start();
    item_use = 1;
    original_speed = 4;
    speed = 2;
    ship_speed = 4;
    gapState = 1;
    level = 3;
    ASSERT_EQ(lose_life(g), StepResult::go_on);
    EXPECT_TRUE(g.dirs[down_4]);
    EXPECT_EQ(gapState, 1);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(speed, 2);
    EXPECT_EQ(ship_speed, 4);
    EXPECT_EQ(item_use, 1);
    EXPECT_TRUE(g.item_timer.is_started());
}

TEST_F(Lives, WithTheSoundOffADeathIsSilent)
{
    GameState g = course(100);
    sound_state = 0;
    ASSERT_EQ(lose_life(g), StepResult::go_on);
    EXPECT_EQ(life, 2);
    EXPECT_TRUE(session.platform.mixer_calls.empty());
}

// The last life plays no death sound: the game step then ends the game, and
// the story's game over stops the music and shows its picture (ended here by
// a queued press of 15).
TEST_F(Lives, TheLastLifePlaysNoDeathSound)
{
    GameState g = course(100);
    life = 1;
    session.platform.press(15);
    EXPECT_EQ(lose_life(g), StepResult::game_over);
    EXPECT_EQ(session.platform.flips, 0) << "losing the last life shows nothing itself";
    end_game();
    EXPECT_EQ(life, 0);
    const std::vector<std::string>& calls = session.platform.mixer_calls;
    EXPECT_FALSE(has(calls, "effect death.wav"));
    EXPECT_TRUE(has(calls, "music_halt"));
    EXPECT_GE(session.platform.flips, 1) << "the game-over picture was shown";
}

// Arcade deaths need the banner's font.
class ArcadeLives : public Lives {
protected:
    void SetUp() override
    {
        Lives::SetUp();
        mode = 1;
        ASSERT_EQ(TTF_Init(), 0);
        evanescent_large.store(TTF_OpenFont(GAPRUNNER_DATA_DIR "/evanescent.ttf", 60),
                               "evanescent.ttf");
        ASSERT_NE(evanescent_large.get(), nullptr);
    }
    void TearDown() override
    {
        combo_display.release();
        evanescent_large.release();
        TTF_Quit();
        Lives::TearDown();
    }
};

// With no gap passed the score stays, and the banner still shows, with 0.
TEST_F(ArcadeLives, ComboZeroKeepsTheScoreAndStillShowsTheBanner)
{
    GameState g = course(100);
    combo = 0;
    session.platform.clock = 5000;
    ASSERT_EQ(lose_life(g), StepResult::go_on);
    EXPECT_EQ(score, 1234u);
    EXPECT_EQ(combo_state, 1);
    EXPECT_STREQ(combo_display.source(), "COMBO: 0");
    EXPECT_NE(combo_display.get(), nullptr);
    session.platform.clock = 5100;
    EXPECT_EQ(g.combo_timer.get_ticks(), 100) << "the banner's timer starts at the death";
}

// The cash-in uses the speed as it stands: halved while an effect runs.
TEST_F(ArcadeLives, DuringAnEffectTheComboIsCashedAtTheHalvedSpeed)
{
    GameState g = course(100);
    combo = 10;
    score = 1000;
    item_use = 1;
    original_speed = 6;
    speed = 3;
    ASSERT_EQ(lose_life(g), StepResult::go_on);
    EXPECT_EQ(score, 1607u);
    EXPECT_EQ(combo, 0);
    EXPECT_STREQ(combo_display.source(), "COMBO: 10");
    EXPECT_EQ(item_use, 1);
    EXPECT_EQ(speed, 3);
}

}  // namespace
