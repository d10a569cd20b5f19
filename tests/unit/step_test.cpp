// The stages of a game step that work on the course alone: the vertical
// movement, the gap passage and push-back with their exact reach, the
// clamps and the item pickup; and, through whole steps run in-process, the
// places of the stock cap and the death test in the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game.h"
#include "globals.h"
#include "objects.h"
#include "random.h"
#include "support/fake_platform.h"

namespace {

gap make_gap(int slot)
{
    gap g;
    g.slot = slot;
    g.top = 30 * slot - 30;
    g.bottom = 30 * slot;
    return g;
}

// Column 1 at `col1_x` with gaps in `slot` and `slot` (a single opening);
// the other columns far off to the right, their gaps in slot 1.
GameState course(int col1_x, int slot)
{
    GameState g;
    g.cols[0].wall.x = col1_x;
    g.cols[0].first = make_gap(slot);
    g.cols[0].second = make_gap(slot);
    for (int k = 1; k < 4; ++k) {
        g.cols[k].wall.x = 2000 + 120 * k;
        g.cols[k].first = make_gap(1);
        g.cols[k].second = make_gap(1);
    }
    g.pickup.x = 5000;
    g.pickup.y = 0;
    return g;
}

// ---- passage and push-back ------------------------------------------------

struct PassCase {
    const char* what;
    int speed;
    int col_x;
    int slot;
    int ship_x;
    int ship_y;
    int gap_state_before;
    int x_after;
    int gap_state_after;
    int combo_added;
};

const PassCase pass_cases[] = {
    // Reach: the right edge at most speed + 1 short of the column.
    {"65 is within reach at speed 2 and passes", 2, 100, 3, 65, 60, 0, 69, 1, 0},
    {"64 is out of reach and not pushed", 2, 100, 3, 64, 60, 0, 64, 0, 0},
    {"63 is out of reach", 2, 100, 3, 63, 60, 0, 63, 0, 0},
    {"62 is within reach at speed 5", 5, 100, 3, 62, 60, 0, 72, 1, 0},
    {"61 is out of reach at speed 5", 5, 100, 3, 61, 60, 0, 61, 0, 0},
    {"66 at speed 1 is within reach (right edge 2 short)", 1, 100, 3, 66, 60, 0, 68, 1, 0},
    {"65 at speed 1 is out of reach", 1, 100, 3, 65, 60, 0, 65, 0, 0},
    // Reach on the far side: the left edge has not passed the right edge.
    {"left edge at the column's last pixel passes", 2, 100, 3, 139, 60, 1, 143, 1, 0},
    {"left edge at the column's right edge is out", 2, 100, 3, 140, 60, 1, 140, 0, 1},
    // Inside a gap: the seven heights top .. top + 6.
    {"top of the gap", 2, 100, 3, 80, 60, 0, 84, 1, 0},
    {"top + 6", 2, 100, 3, 80, 66, 0, 84, 1, 0},
    {"top + 7 sticks out below and is pushed", 2, 100, 3, 80, 67, 0, 68, 0, 0},
    {"top - 1 sticks out above and is pushed", 2, 100, 3, 80, 59, 0, 68, 0, 0},
    {"the lowest gap admits 186", 2, 100, 7, 80, 186, 0, 84, 1, 0},
    {"the lowest gap does not admit 187", 2, 100, 7, 80, 187, 0, 68, 0, 0},
    {"the bottom edge passes nothing", 2, 100, 7, 80, 216, 0, 68, 0, 0},
    {"the top gap admits 0", 2, 100, 1, 80, 0, 0, 84, 1, 0},
    // Push-back: only an overlap pushes.
    {"right edge exactly at the left edge is not pushed", 2, 100, 3, 68, 90, 0, 68, 0, 0},
    {"one pixel of overlap is pushed", 2, 100, 3, 69, 90, 0, 68, 0, 0},
    {"deep overlap is pushed to the left edge", 2, 100, 3, 120, 90, 0, 68, 0, 0},
    {"a push leaves x negative near the left edge", 3, 20, 3, 30, 150, 0, -12, 0, 0},
    // Combo: counted when a passage ends, only then.
    {"leaving a gap counts a combo", 2, 100, 3, 50, 60, 1, 50, 0, 1},
    {"leaving into a push still counts", 2, 100, 3, 80, 90, 1, 68, 0, 1},
    {"staying in a gap counts nothing", 2, 100, 3, 90, 60, 1, 94, 1, 0},
};

class Passage : public ::testing::TestWithParam<PassCase> {};

TEST_P(Passage, MovesTheShipAsTheReachAndTheGapsSay)
{
    const PassCase& c = GetParam();
    SCOPED_TRACE(c.what);
    fake::Session session;
    GameState g = course(c.col_x, c.slot);
    speed = c.speed;
    g.player.x = c.ship_x;
    g.player.y = c.ship_y;
    gapState = c.gap_state_before;
    combo = 3;

    pass_or_push(g);

    EXPECT_EQ(g.player.x, c.x_after);
    EXPECT_EQ(g.player.y, c.ship_y);
    EXPECT_EQ(gapState, c.gap_state_after);
    EXPECT_EQ(combo, 3 + c.combo_added);
    EXPECT_EQ(g.cols[0].wall.x, c.col_x) << "the passage test moves no column";
}

INSTANTIATE_TEST_SUITE_P(Cases, Passage, ::testing::ValuesIn(pass_cases));

TEST(PassageOrder, SecondGapAdmitsTheShipToo)
{
    fake::Session session;
    GameState g = course(100, 1);
    g.cols[0].second = make_gap(5);
    speed = 2;
    g.player.x = 80;
    g.player.y = 122;
    gapState = 0;
    pass_or_push(g);
    EXPECT_EQ(g.player.x, 84);
    EXPECT_EQ(gapState, 1);
}

// The first column that lets the ship through ends the test: the ship is
// carried on once, not once per column.
TEST(PassageOrder, FirstPassingColumnEndsTheTest)
{
    fake::Session session;
    GameState g = course(100, 3);
    g.cols[1].wall.x = 110;
    g.cols[1].first = make_gap(3);
    g.cols[1].second = make_gap(3);
    speed = 2;
    g.player.x = 80;
    g.player.y = 60;
    pass_or_push(g);
    EXPECT_EQ(g.player.x, 84);
}

// A passage through a later column wins even when an earlier column would
// push: passage is tested on all four before any push.
TEST(PassageOrder, PassageAnywhereComesBeforeAnyPush)
{
    fake::Session session;
    GameState g = course(100, 1);
    g.cols[1].wall.x = 120;
    g.cols[1].first = make_gap(3);
    g.cols[1].second = make_gap(3);
    speed = 2;
    g.player.x = 100;
    g.player.y = 60;
    pass_or_push(g);
    EXPECT_EQ(g.player.x, 104);
    EXPECT_EQ(gapState, 1);
}

// Each push sees where the one before it left the ship.
TEST(PushBack, EachColumnSeesThePreviousPush)
{
    fake::Session session;
    GameState g = course(150, 1);
    g.cols[1].wall.x = 100;
    g.cols[1].first = make_gap(1);
    g.cols[1].second = make_gap(1);
    speed = 2;
    g.player.x = 140;
    g.player.y = 100;
    pass_or_push(g);
    EXPECT_EQ(g.player.x, 68);
    EXPECT_EQ(gapState, 0);
}

// ---- vertical movement ----------------------------------------------------

struct MoveCase {
    std::vector<direction> held;
    int gap_state;
    int dy;  // in units of ship_speed
};

class Movement : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Movement, HeldDirectionsMoveTheShipByShipSpeedOutsideGaps)
{
    const MoveCase& c = GetParam();
    fake::Session session;
    GameState g = course(100, 3);
    g.player.x = 10;
    g.player.y = 100;
    ship_speed = 3;
    speed = 7;
    gapState = c.gap_state;
    for (direction d : c.held)
        g.dirs[d] = true;
    move_ship(g);
    EXPECT_EQ(g.player.y, 100 + 3 * c.dy);
    EXPECT_EQ(g.player.x, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Movement,
    ::testing::Values(MoveCase{{}, 0, 0}, MoveCase{{up_0}, 0, -1}, MoveCase{{up_1}, 0, -1},
                      MoveCase{{up_7}, 0, -1}, MoveCase{{down_4}, 0, 1}, MoveCase{{down_5}, 0, 1},
                      MoveCase{{down_3}, 0, 1}, MoveCase{{up_0, up_1, up_7}, 0, -1},
                      MoveCase{{down_4, down_5, down_3}, 0, 1}, MoveCase{{up_0, down_4}, 0, 0},
                      MoveCase{{up_7, down_3}, 0, 0}, MoveCase{{up_0}, 1, 0},
                      MoveCase{{down_5}, 1, 0}));

// ---- clamps ---------------------------------------------------------------

struct ClampCase {
    int before;
    int after;
};

class VerticalClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(VerticalClamp, KeepsTheShipBetweenTopAndBottom)
{
    fake::Session session;
    GameState g = course(100, 3);
    g.player.y = GetParam().before;
    g.player.x = -50;
    clamp_vertical(g);
    EXPECT_EQ(g.player.y, GetParam().after);
    EXPECT_EQ(g.player.x, -50);
}

INSTANTIATE_TEST_SUITE_P(Edges, VerticalClamp,
                         ::testing::Values(ClampCase{-5, 0}, ClampCase{-1, 0}, ClampCase{0, 0},
                                           ClampCase{1, 1}, ClampCase{215, 215},
                                           ClampCase{216, 216}, ClampCase{217, 216},
                                           ClampCase{300, 216}));

class RightClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(RightClamp, HoldsTheShipAt288)
{
    fake::Session session;
    GameState g = course(100, 3);
    g.player.x = GetParam().before;
    g.player.y = 50;
    clamp_right(g);
    EXPECT_EQ(g.player.x, GetParam().after);
    EXPECT_EQ(g.player.y, 50);
}

INSTANTIATE_TEST_SUITE_P(Edges, RightClamp,
                         ::testing::Values(ClampCase{287, 287}, ClampCase{288, 288},
                                           ClampCase{289, 288}, ClampCase{310, 288},
                                           ClampCase{-10, -10}));

// ---- item pickup ----------------------------------------------------------

struct TouchCase {
    const char* what;
    int item_x;
    int item_y;
    bool touch;
};

// The ship stands at (100, 100): its box is 100..132 by 100..124.
const TouchCase touch_cases[] = {
    {"overlapping", 110, 110, true},
    {"item top at the ship's bottom edge", 110, 124, false},
    {"item top one above the bottom edge", 110, 123, true},
    {"item bottom at the ship's top edge", 110, 76, false},
    {"item bottom one below the top edge", 110, 77, true},
    {"item left edge at the ship's right edge", 132, 100, true},
    {"item one right of the ship's right edge", 133, 100, false},
    {"item right edge at the ship's left edge", 76, 100, true},
    {"item right edge one left of the ship", 75, 100, false},
    {"corners meeting: vertical edges only meet", 132, 124, false},
};

class Pickup : public ::testing::TestWithParam<TouchCase> {};

TEST_P(Pickup, TouchesByTheEdgeRules)
{
    const TouchCase& c = GetParam();
    SCOPED_TRACE(c.what);
    fake::Session session;
    GameState g = course(400, 3);
    g.player.x = 100;
    g.player.y = 100;
    g.pickup.x = c.item_x;
    g.pickup.y = c.item_y;
    items = 2;
    item_freq = 5;
    speed = 3;
    score = 1000;
    sound_state = 1;

    seed_random(77);
    const int new_height = next_random() % 216;
    (void)new_height;  // overwritten by the placement
    const int k = next_random() % 5;
    const int r = next_random() % 16;
    const int y = next_random() % 216;
    seed_random(77);

    pick_up_item(g);

    if (!c.touch) {
        EXPECT_EQ(items, 2);
        EXPECT_EQ(score, 1000u);
        EXPECT_EQ(g.pickup.x, c.item_x);
        EXPECT_EQ(g.pickup.y, c.item_y);
        EXPECT_TRUE(session.platform.mixer_calls.empty());
        return;
    }
    EXPECT_EQ(items, 3);
    EXPECT_EQ(score, 1150u);
    EXPECT_EQ(g.pickup.x, g.cols[3].wall.x + 40 + 120 * k + r + 40);
    EXPECT_EQ(g.pickup.y, y);
    ASSERT_EQ(session.platform.mixer_calls.size(), 1u);
    EXPECT_EQ(session.platform.mixer_calls[0].rfind("effect", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, Pickup, ::testing::ValuesIn(touch_cases));

TEST(PickupScore, ScoreAddsInUnsigned32BitArithmetic)
{
    fake::Session session;
    GameState g = course(400, 3);
    g.player.x = 100;
    g.player.y = 100;
    g.pickup.x = 100;
    g.pickup.y = 100;
    item_freq = 5;
    speed = 1;
    score = 4294967295u - 20u;
    sound_state = 0;
    pick_up_item(g);
    EXPECT_EQ(score, 29u);
    EXPECT_TRUE(session.platform.mixer_calls.empty()) << "no effect with the sound off";
}

// ---- whole steps ----------------------------------------------------------

// A story game at level 1 with nothing due: the step runs the course only.
class WholeStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup_course(g);
        mode = 0;
        level = 1;
        columns = 3;
        speed = 2;
        ship_speed = 2;
        item_freq = 5;
        items = 0;
        life = 2;
        combo = 0;
        combo_state = 0;
        score = 0;
        sound_state = 1;
        item_use = 0;
    }

    fake::Session session;
    GameState g;
};

// A pickup with five in stock shows six in its frame; the next step's cap
// brings the stock back to five.
TEST_F(WholeStep, StockOfSixLastsUntilTheNextStepsCap)
{
    items = 5;
    g.player.x = 10;
    g.player.y = 150;
    g.pickup.x = 40 + speed;  // touching after the scroll
    g.pickup.y = 150;
    ASSERT_EQ(game_step(g), StepResult::go_on);
    EXPECT_EQ(items, 6);
    EXPECT_EQ(session.platform.flips, 1);
    ASSERT_GT(g.pickup.x, 300) << "the item went behind column 4";
    session.platform.clock += 16;
    ASSERT_EQ(game_step(g), StepResult::go_on);
    EXPECT_EQ(items, 5);
}

struct DeathCase {
    int col1_x;  // before the step's scroll
    bool dies;
};

class DeathAfterPush : public ::testing::TestWithParam<DeathCase> {};

// A ship pushed back by a column near the left edge dies in the same step
// once its x is below 0; at exactly 0 it lives.
TEST_P(DeathAfterPush, DiesOnlyBelowZero)
{
    const DeathCase& c = GetParam();
    fake::Session session;
    GameState g;
    setup_course(g);
    mode = 0;
    level = 1;
    columns = 5;
    speed = 2;
    ship_speed = 2;
    item_freq = 5;
    items = 3;
    life = 2;
    sound_state = 1;
    for (int k = 0; k < 4; ++k) {
        g.cols[k].wall.x = c.col1_x + 120 * k;
        g.cols[k].first = make_gap(1);
        g.cols[k].second = make_gap(1);
    }
    g.player.x = c.col1_x - 20;  // overlapping column 1
    g.player.y = 150;            // no gap there
    g.pickup.x = 900;

    ASSERT_EQ(game_step(g), StepResult::go_on);

    const int col3_after_scroll = c.col1_x + 240 - 2;
    if (c.dies) {
        EXPECT_EQ(life, 1);
        EXPECT_EQ(items, 0);
        EXPECT_EQ(columns, 3);
        EXPECT_EQ(g.player.x, std::min(col3_after_scroll + 40, 288));
        EXPECT_EQ(g.player.y, 108);
    } else {
        EXPECT_EQ(life, 2);
        EXPECT_EQ(items, 3);
        EXPECT_EQ(g.player.x, c.col1_x - 32);
        EXPECT_EQ(g.player.y, 150);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, DeathAfterPush,
                         ::testing::Values(DeathCase{33, false}, DeathCase{32, false},
                                           DeathCase{31, true}, DeathCase{10, true},
                                           DeathCase{-10, true}));

}  // namespace
