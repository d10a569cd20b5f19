// The rules that build and renew the course: the gap-pair roll, the item
// placement, the game set-up, the column recycling, the item respawn and
// the background scroll. Expected values come from the generator itself,
// drawn in the order the course rules draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "globals.h"
#include "objects.h"
#include "random.h"
#include "support/fake_platform.h"

namespace {

struct Pair {
    int first;
    int second;
};

// One gap pair from the generator's current state: a first slot, then
// second slots drawn until one is not next to the first.
Pair draw_pair()
{
    Pair p;
    p.first = next_random() % 7 + 1;
    do {
        p.second = next_random() % 7 + 1;
    } while (p.second == p.first - 1 || p.second == p.first + 1);
    return p;
}

struct Spot {
    int x;
    int y;
};

// An item place behind a column 4 whose right edge is at `col4_right`.
Spot draw_place(int col4_right, int spread)
{
    const int k = next_random() % spread;
    const int r = next_random() % 16;
    const int y = next_random() % 216;
    return {col4_right + 120 * k + r + 40, y};
}

void expect_gap(const gap& g, int slot, const char* which)
{
    EXPECT_EQ(g.slot, slot) << which;
    EXPECT_EQ(g.top, 30 * slot - 30) << which;
    EXPECT_EQ(g.bottom, 30 * slot) << which;
}

gap make_gap(int slot)
{
    gap g;
    g.slot = slot;
    g.top = 30 * slot - 30;
    g.bottom = 30 * slot;
    return g;
}

// A course in the shape the set-up leaves it, at a chosen place.
GameState course_at(int col1_x)
{
    GameState g;
    for (int k = 0; k < 4; ++k) {
        g.cols[k].wall.x = col1_x + 120 * k;
        g.cols[k].first = make_gap(k + 1);
        g.cols[k].second = make_gap(k < 3 ? k + 5 : 1);
    }
    return g;
}

// ---- gap pairs ------------------------------------------------------------

// For each first slot, the second slots a column may have: anything but
// the two neighbours, the same slot included, never slot 8.
const std::map<int, std::set<int>> allowed_seconds = {
    {1, {1, 3, 4, 5, 6, 7}}, {2, {2, 4, 5, 6, 7}},    {3, {1, 3, 5, 6, 7}},
    {4, {1, 2, 4, 6, 7}},    {5, {1, 2, 3, 5, 7}},    {6, {1, 2, 3, 4, 6}},
    {7, {1, 2, 3, 4, 5, 7}},
};

TEST(GapPair, SecondSlotIsNeverNextToTheFirstAndEveryOtherSlotOccurs)
{
    std::map<int, std::set<int>> seen;
    for (unsigned seed = 0; seed < 20000; ++seed) {
        seed_random(seed);
        column_position c;
        roll_gap_pair(c);
        ASSERT_GE(c.first.slot, 1);
        ASSERT_LE(c.first.slot, 7);
        ASSERT_GE(c.second.slot, 1);
        ASSERT_LE(c.second.slot, 7);
        expect_gap(c.first, c.first.slot, "first");
        expect_gap(c.second, c.second.slot, "second");
        seen[c.first.slot].insert(c.second.slot);
    }
    EXPECT_EQ(seen, allowed_seconds);
}

// The rejected draws are consumed: after the roll the generator stands
// exactly where one first draw plus the loop of second draws leaves it.
TEST(GapPair, DrawsOneNumberPerTryAndNoMore)
{
    int rejections = 0;
    for (unsigned seed = 0; seed < 2000; ++seed) {
        seed_random(seed);
        const Pair expected = draw_pair();
        const int next = next_random();
        seed_random(seed);
        next_random();
        const int second_try = next_random() % 7 + 1;
        if (second_try == expected.first - 1 || second_try == expected.first + 1)
            ++rejections;

        seed_random(seed);
        column_position c;
        roll_gap_pair(c);
        ASSERT_EQ(c.first.slot, expected.first) << "seed " << seed;
        ASSERT_EQ(c.second.slot, expected.second) << "seed " << seed;
        ASSERT_EQ(next_random(), next) << "seed " << seed;
    }
    EXPECT_GT(rejections, 100) << "the seeds must exercise the rejection loop";
}

// ---- item placement -------------------------------------------------------

class PlacementSpread : public ::testing::TestWithParam<int> {};

// The item lands 40 to 55 px behind column 4 or behind one of the n - 1
// column positions that follow it; every such place occurs.
TEST_P(PlacementSpread, CoversEveryColumnPositionOffsetAndHeight)
{
    const int spread = GetParam();
    fake::Session session;
    GameState g = course_at(100);
    g.cols[3].wall.x = 1000;  // column 4 alone decides the place
    std::set<int> steps, offsets, heights;
    for (unsigned seed = 0; seed < 30000; ++seed) {
        seed_random(seed);
        place_item(g, spread);
        const int behind = g.pickup.x - (1000 + 40);
        ASSERT_GE(behind, 40);
        steps.insert((behind - 40) / 120);
        const int offset = (behind - 40) % 120;
        ASSERT_LE(offset, 15) << "x " << g.pickup.x;
        offsets.insert(offset);
        ASSERT_GE(g.pickup.y, 0);
        ASSERT_LE(g.pickup.y, 215);
        heights.insert(g.pickup.y);
    }
    EXPECT_EQ(steps.size(), static_cast<size_t>(spread));
    EXPECT_EQ(*steps.rbegin(), spread - 1);
    EXPECT_EQ(offsets.size(), 16u);
    EXPECT_EQ(heights.size(), 216u);
}

// The spread's number comes first, then the offset, then the height.
TEST_P(PlacementSpread, DrawsSpreadThenOffsetThenHeight)
{
    const int spread = GetParam();
    fake::Session session;
    GameState g = course_at(-20);
    for (unsigned seed = 1; seed < 500; ++seed) {
        seed_random(seed);
        const Spot expected = draw_place(g.cols[3].wall.x + 40, spread);
        const int next = next_random();
        seed_random(seed);
        place_item(g, spread);
        ASSERT_EQ(g.pickup.x, expected.x) << "seed " << seed;
        ASSERT_EQ(g.pickup.y, expected.y) << "seed " << seed;
        ASSERT_EQ(next_random(), next) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Spreads, PlacementSpread, ::testing::Values(5, 6, 20));

// ---- game set-up ----------------------------------------------------------

// Whatever the clock and whatever a previous game left behind, the set-up
// lays out the course that the generator's seed 0 gives.
TEST(GameSetup, LaysOutTheCourseOfSeedZeroWhateverTheClock)
{
    seed_random(0);
    Pair pairs[4];
    for (Pair& p : pairs)
        p = draw_pair();
    next_random();  // the item's own height, overwritten by its placement
    const Spot item_spot = draw_place(600 + 40, 6);

    for (Uint32 clock : {0u, 16u, 123457u}) {
        SCOPED_TRACE(clock);
        fake::Session session;
        session.platform.clock = clock;
        level = 5;
        columns = 17;
        item_use = 1;
        gapState = 1;
        bgX = 700;
        seed_random(clock + 99);
        GameState g;
        g.dirs[up_0] = g.dirs[down_3] = true;
        g.player.x = -3;
        setup_course(g);

        EXPECT_EQ(g.player.x, 200);
        EXPECT_EQ(g.player.y, 108);
        EXPECT_EQ(g.player.width, 32);
        EXPECT_EQ(g.player.height, 24);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(g.cols[k].wall.x, 240 + 120 * k);
            EXPECT_EQ(g.cols[k].wall.width, 40);
            expect_gap(g.cols[k].first, pairs[k].first, "first");
            expect_gap(g.cols[k].second, pairs[k].second, "second");
        }
        EXPECT_EQ(g.pickup.x, item_spot.x);
        EXPECT_EQ(g.pickup.y, item_spot.y);
        EXPECT_GE(g.pickup.x, 680);
        EXPECT_LE(g.pickup.x, 680 + 600 + 15);
        EXPECT_EQ(g.pickup.width, 24);
        EXPECT_EQ(g.pickup.height, 24);

        EXPECT_EQ(level, 0);
        EXPECT_EQ(columns, 0);
        EXPECT_EQ(item_use, 0);
        EXPECT_EQ(gapState, 0);
        EXPECT_EQ(bgX, 0);
        for (bool d : g.dirs)
            EXPECT_FALSE(d);

        // The frame timer runs from the set-up; the other two wait.
        EXPECT_TRUE(g.frame_timer.is_started());
        EXPECT_FALSE(g.item_timer.is_started());
        EXPECT_FALSE(g.combo_timer.is_started());
        session.platform.clock = clock + 48;
        EXPECT_EQ(g.frame_timer.get_ticks(), 48);
    }
}

// ---- column recycling -----------------------------------------------------

struct RecycleCase {
    int col1_x;
    bool recycled;
};

class RecycleThreshold : public ::testing::TestWithParam<RecycleCase> {};

// Column 1 goes when its right edge has reached x = 0.
TEST_P(RecycleThreshold, DropsColumnOneOnlyOnceItsRightEdgeIsBelowOne)
{
    const RecycleCase& c = GetParam();
    fake::Session session;
    GameState g = course_at(c.col1_x);
    const GameState before = g;
    columns = 7;
    seed_random(4242);
    const Pair fresh = draw_pair();
    const int next = next_random();
    seed_random(4242);

    recycle_columns(g);

    if (!c.recycled) {
        EXPECT_EQ(columns, 7);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(g.cols[k].wall.x, before.cols[k].wall.x);
            EXPECT_EQ(g.cols[k].first.slot, before.cols[k].first.slot);
            EXPECT_EQ(g.cols[k].second.slot, before.cols[k].second.slot);
        }
        return;
    }
    EXPECT_EQ(columns, 8);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.cols[k].wall.x, before.cols[k + 1].wall.x);
        expect_gap(g.cols[k].first, before.cols[k + 1].first.slot, "first");
        expect_gap(g.cols[k].second, before.cols[k + 1].second.slot, "second");
    }
    EXPECT_EQ(g.cols[3].wall.x, before.cols[3].wall.x + 120);
    EXPECT_EQ(g.cols[3].wall.x - g.cols[2].wall.x, 120);
    EXPECT_EQ(g.cols[3].wall.width, 40);
    expect_gap(g.cols[3].first, fresh.first, "first");
    expect_gap(g.cols[3].second, fresh.second, "second");
    EXPECT_EQ(next_random(), next) << "one gap pair is drawn, nothing else";
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RecycleThreshold,
                         ::testing::Values(RecycleCase{-39, false}, RecycleCase{-40, true},
                                           RecycleCase{-41, true}, RecycleCase{-45, true},
                                           RecycleCase{0, false}, RecycleCase{240, false}));

TEST(Recycling, DropsAtMostOneColumnPerCall)
{
    fake::Session session;
    GameState g = course_at(-200);  // columns 1 and 2 both off screen
    columns = 0;
    recycle_columns(g);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(g.cols[0].wall.x, -80);
    recycle_columns(g);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(g.cols[0].wall.x, 40);
    recycle_columns(g);
    EXPECT_EQ(columns, 2);
}

// ---- item respawn ---------------------------------------------------------

struct RespawnCase {
    int item_x;
    bool placed;
};

class RespawnThreshold : public ::testing::TestWithParam<RespawnCase> {};

// The item comes back once its right edge has reached x = 0, with the
// spread `item_freq` behind column 4.
TEST_P(RespawnThreshold, PlacesTheItemAnewOnlyOnceItsRightEdgeIsBelowOne)
{
    const RespawnCase& c = GetParam();
    fake::Session session;
    GameState g = course_at(50);
    g.pickup.x = c.item_x;
    g.pickup.y = 77;
    item_freq = 7;
    seed_random(99);
    const Spot expected = draw_place(g.cols[3].wall.x + 40, 7);
    seed_random(99);

    respawn_item(g);

    if (c.placed) {
        EXPECT_EQ(g.pickup.x, expected.x);
        EXPECT_EQ(g.pickup.y, expected.y);
    } else {
        EXPECT_EQ(g.pickup.x, c.item_x);
        EXPECT_EQ(g.pickup.y, 77);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RespawnThreshold,
                         ::testing::Values(RespawnCase{-23, false}, RespawnCase{-24, true},
                                           RespawnCase{-25, true}, RespawnCase{-300, true},
                                           RespawnCase{0, false}, RespawnCase{150, false}));

TEST(Respawn, LargerSpreadsReachFurtherBehindColumnFour)
{
    fake::Session session;
    GameState g = course_at(50);
    const int col4_right = g.cols[3].wall.x + 40;
    for (int spread : {5, 20}) {
        item_freq = spread;
        int furthest = 0;
        for (unsigned seed = 0; seed < 3000; ++seed) {
            seed_random(seed);
            g.pickup.x = -30;
            respawn_item(g);
            furthest = std::max(furthest, g.pickup.x - col4_right);
        }
        EXPECT_GE(furthest, 40 + 120 * (spread - 1)) << "spread " << spread;
        EXPECT_LE(furthest, 55 + 120 * (spread - 1)) << "spread " << spread;
    }
}

// ---- background -----------------------------------------------------------

struct ScrollCase {
    int speed;
    int before;
    int after;
};

class BackgroundScroll : public ::testing::TestWithParam<ScrollCase> {};

// Twice the speed a step; a window that would reach past 1280 starts again
// at 0, and what passed 960 is not carried over.
TEST_P(BackgroundScroll, AdvancesByTwiceTheSpeedAndWrapsToZero)
{
    const ScrollCase& c = GetParam();
    fake::Session session;
    speed = c.speed;
    bgX = c.before;
    scroll_background();
    EXPECT_EQ(bgX, c.after);
}

INSTANTIATE_TEST_SUITE_P(Wrap, BackgroundScroll,
                         ::testing::Values(ScrollCase{6, 948, 960}, ScrollCase{6, 960, 0},
                                           ScrollCase{2, 0, 4}, ScrollCase{2, 956, 960},
                                           ScrollCase{2, 958, 0}, ScrollCase{1, 958, 960},
                                           ScrollCase{1, 959, 0}, ScrollCase{3, 954, 960},
                                           ScrollCase{3, 955, 0}, ScrollCase{0, 500, 500},
                                           ScrollCase{1, 0, 2}));

// Over a long run at each speed the offset stays within 0..960 and every
// step either adds 2 * speed or restarts at 0.
TEST(Background, StaysWithinTheFirst1280PixelsAtEverySpeed)
{
    fake::Session session;
    for (int s = 1; s <= 6; ++s) {
        speed = s;
        bgX = 0;
        int wraps = 0;
        for (int step = 0; step < 2000; ++step) {
            const int before = bgX;
            scroll_background();
            ASSERT_GE(bgX, 0);
            ASSERT_LE(bgX, 960);
            if (bgX == 0) {
                ++wraps;
                ASSERT_GT(before + 2 * s + 320, 1280);
            } else {
                ASSERT_EQ(bgX, before + 2 * s);
            }
        }
        EXPECT_GT(wraps, 0) << "speed " << s;
    }
}

// ---- objects --------------------------------------------------------------

TEST(CourseObjects, ConstructorsAndOperationsSetWhatTheyOwn)
{
    fake::Session session;
    seed_random(5);
    const int first = next_random() % 216;
    const int second = next_random() % 216;
    seed_random(5);
    item it;
    EXPECT_EQ(it.y, first);
    EXPECT_EQ(it.width, 24);
    EXPECT_EQ(it.height, 24);
    items = 2;
    it.get();
    EXPECT_EQ(items, 3);
    EXPECT_EQ(it.y, second);

    ship s;
    EXPECT_EQ(s.width, 32);
    EXPECT_EQ(s.height, 24);
    s.x = 17;
    s.y = 33;
    items = 4;
    s.explode();
    EXPECT_EQ(items, 0);
    EXPECT_EQ(s.x, 17);
    EXPECT_EQ(s.y, 33);

    EXPECT_EQ(column().width, 40);
}

}  // namespace
