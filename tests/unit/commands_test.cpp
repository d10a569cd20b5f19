// The in-game item commands in-process: when spending an item is refused,
// what an accepted one does to the speeds and the stock, and on which
// readings of the item timer the effect ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "globals.h"
#include "objects.h"
#include "support/fake_platform.h"

namespace {

class ItemCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_item_sound.store(nullptr, "use_item.wav");
        sound_state = 1;
        item_use = 0;
        original_speed = 0;
    }
    void TearDown() override { use_item_sound.store(nullptr, ""); }

    fake::Session session;
    GameState g;
};

struct GuardCase {
    const char* what;
    int item_use;
    int speed;
    int items;
    bool accepted;
};

// All three tests are signed: no effect running, speed above 1, a stock
// above 0. A refusal changes nothing and plays nothing.
TEST_F(ItemCommand, IsRefusedUnlessIdleFasterThanOneAndStocked)
{
    const GuardCase cases[] = {
        {"idle, speed 2, one item", 0, 2, 1, true},
        {"a stock of 6 before the cap", 0, 4, 6, true},
        {"empty stock", 0, 4, 0, false},
        {"effect running", 1, 4, 3, false},
        {"speed 1", 0, 1, 3, false},
        {"speed 0", 0, 0, 3, false},
        {"negative stock", 0, 4, -1, false},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.what);
        session.platform.mixer_calls.clear();
        item_use = c.item_use;
        speed = c.speed;
        ship_speed = 7;
        items = c.items;
        original_speed = 9;
        use_item(g);
        if (c.accepted) {
            EXPECT_EQ(item_use, 1);
            EXPECT_EQ(items, c.items - 1);
            EXPECT_EQ(original_speed, c.speed);
            EXPECT_EQ(session.platform.mixer_calls,
                      std::vector<std::string>{"effect use_item.wav"});
        } else {
            EXPECT_EQ(item_use, c.item_use);
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(speed, c.speed);
            EXPECT_EQ(original_speed, 9);
            EXPECT_TRUE(session.platform.mixer_calls.empty());
        }
        EXPECT_EQ(ship_speed, 7) << "never touched";
    }
}

// Halved with truncation; the effect's timer starts at the spend.
TEST_F(ItemCommand, HalvesTheSpeedAndStartsTheTimer)
{
    const int halves[][2] = {{6, 3}, {5, 2}, {4, 2}, {3, 1}, {2, 1}};
    for (const auto& h : halves) {
        item_use = 0;
        items = 2;
        speed = h[0];
        ship_speed = h[0];
        session.platform.clock = 1000;
        use_item(g);
        EXPECT_EQ(speed, h[1]) << "from " << h[0];
        EXPECT_EQ(ship_speed, h[0]);
        session.platform.clock = 1250;
        EXPECT_EQ(g.item_timer.get_ticks(), 250);
    }
}

TEST_F(ItemCommand, WithTheSoundOffTheItemIsSpentSilently)
{
    sound_state = 0;
    items = 1;
    speed = 4;
    use_item(g);
    EXPECT_EQ(item_use, 1);
    EXPECT_EQ(items, 0);
    EXPECT_TRUE(session.platform.mixer_calls.empty());
}

struct ExpiryCase {
    Uint32 elapsed;
    bool ends;
};

// Whole seconds of the item timer must equal 3: 2999 runs on, 3000 to 3999
// end it, and a reading that has jumped to 4000 misses the end.
TEST_F(ItemCommand, TheEffectEndsOnTheThirdWholeSecond)
{
    const ExpiryCase cases[] = {{0, false},    {2999, false}, {3000, true},
                                {3999, true},  {4000, false}, {10000, false}};
    for (const ExpiryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed) + " ms");
        session.platform.clock = 500;
        g.item_timer.start();
        item_use = 1;
        speed = 2;
        ship_speed = 5;
        original_speed = 5;
        session.platform.clock = 500 + c.elapsed;
        expire_item_effect(g);
        EXPECT_EQ(item_use, c.ends ? 0 : 1);
        EXPECT_EQ(speed, c.ends ? 5 : 2);
        EXPECT_EQ(ship_speed, 5);
        EXPECT_EQ(g.item_timer.is_started(), !c.ends);
    }
}

// The end of an effect sets both speeds from the saved one, even when the
// ship's speed was different (a speed stage reached during the effect).
TEST_F(ItemCommand, TheEndSetsBothSpeedsFromTheSavedOne)
{
    session.platform.clock = 0;
    g.item_timer.start();
    item_use = 1;
    speed = 1;
    ship_speed = 2;
    original_speed = 3;
    session.platform.clock = 3000;
    expire_item_effect(g);
    EXPECT_EQ(speed, 3);
    EXPECT_EQ(ship_speed, 3);
}

// Without an effect the expiry looks at nothing.
TEST_F(ItemCommand, NoEffectNoExpiry)
{
    session.platform.clock = 0;
    g.item_timer.start();
    item_use = 0;
    speed = 4;
    ship_speed = 4;
    original_speed = 2;
    session.platform.clock = 3000;
    expire_item_effect(g);
    EXPECT_EQ(speed, 4);
    EXPECT_EQ(ship_speed, 4);
}

}  // namespace
