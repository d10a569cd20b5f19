// The scenario runs' own safety: a replay that never ends is killed at the
// sandbox's time limit and reported as a hang, so a game that stops making
// progress fails its test instead of stopping the whole test run.
#include <gtest/gtest.h>

#include "support/replay.h"

namespace {

TEST(Sandbox, AReplayThatDoesNotEndIsKilledAtTheTimeLimit)
{
    replay::Sandbox box;
    box.set_time_limit(1);
    // The splash for ever: nothing presses a button, and the end is hours away.
    const replay::Result r = box.run("end 50000000\n");
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(r.errors.find("hung"), std::string::npos) << r.errors;
}

TEST(Sandbox, ARunThatEndsGivesItsStatusAndWholeTrace)
{
    replay::Sandbox box;
    const replay::Result r = box.run("end 5\n");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(r.trace.end(), nullptr);
    EXPECT_EQ((*r.trace.end())["end"].s(), "script");
    EXPECT_EQ(r.trace.all_frames().size(), 5u);
}

}  // namespace
