// The console's hold on each pass, for a flip that does not wait for the
// vertical blank: at least 16 ms from one pass's start to the next.
#include <gtest/gtest.h>

#include "platform/console/console.h"

using platform::MinimumPassTime;

TEST(MinimumPassTime, SleepsOnlyWhatThePassHasLeft)
{
    struct Case {
        Uint32 start;
        Uint32 now;
        Uint32 sleep;
    };
    const Case cases[] = {
        {1000, 1000, 16},  // a flip that returned at once
        {1000, 1005, 11},
        {1000, 1015, 1},
        {1000, 1016, 0},         // a flip that waited a display frame
        {1000, 1017, 0},
        {1000, 5000, 0},         // a long load
        {0xFFFFFFF8u, 3, 5},     // across the tick counter's wrap: 11 ms gone
        {0xFFFFFFF8u, 8, 0},
    };
    for (const Case& c : cases) {
        MinimumPassTime pass(16);
        pass.start(c.start);
        EXPECT_EQ(pass.remaining(c.now), c.sleep) << c.start << " to " << c.now;
    }
}

TEST(MinimumPassTime, TheFirstPassIsNotHeld)
{
    MinimumPassTime pass(16);
    EXPECT_EQ(pass.remaining(0), 0u);
    EXPECT_EQ(pass.remaining(123456), 0u);
}
