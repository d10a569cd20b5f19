// Cashing a combo into the score at an arcade death: the old score, plus
// combo x speed x 10 weighted by (sqrt(combo) - combo^0.33 + 1), truncated,
// and held at the largest 32-bit score.
#include <gtest/gtest.h>

#include <cstdint>

#include "lives.h"

namespace {

struct CashInCase {
    const char* what;
    std::uint32_t before;
    int combo;
    int speed;
    std::uint32_t after;
};

const CashInCase cases[] = {
    // No gaps passed: the score stays, whatever it is and whatever the speed.
    {"combo 0, score 0", 0, 0, 2, 0},
    {"combo 0 keeps any score", 123456, 0, 6, 123456},
    {"combo 0 keeps the largest score", 4294967295u, 0, 3, 4294967295u},
    // The worked rows: f = 1.000000, 1.157200, 2.024316, 3.107188.
    {"one gap at speed 2", 0, 1, 2, 20},
    {"two gaps at speed 2", 500, 2, 2, 546},
    {"ten gaps at speed 3", 1000, 10, 3, 1607},
    {"25 gaps at speed 5", 0, 25, 5, 3883},
    // The halved speed of an item effect counts as it stands.
    {"one gap at the halved speed 1", 7, 1, 1, 17},
    // A score of 2^31 or more is read as unsigned, not as a negative number.
    {"score above 2^31", 3000000000u, 1, 2, 3000000020u},
    // The cap: a sum of 2^32 or more gives the largest score.
    {"sum just below 2^32", 4294967275u, 1, 2, 4294967295u},
    {"sum reaching 2^32", 4294967276u, 1, 2, 4294967295u},
    {"sum far past 2^32", 4294967000u, 25, 6, 4294967295u},
};

TEST(CashIn, EveryRowOfTheTable)
{
    for (const CashInCase& c : cases)
        EXPECT_EQ(cash_in(c.before, c.combo, c.speed), c.after) << c.what;
}

// 0.33 is not a third: with a third, combo 8 at speed 2 would give
// 160 x (2.828427 - 2 + 1) = 292; with 0.33 the power is 1.986185, so
// 160 x 1.842242 = 294.
TEST(CashIn, TheSecondPowerIsPointThreeThreeNotAThird)
{
    EXPECT_EQ(cash_in(0, 8, 2), 294u);
}

}  // namespace
