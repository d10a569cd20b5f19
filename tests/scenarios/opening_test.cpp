// The script openings every scenario builds on: they must land exactly on
// the first game steps.
#include <gtest/gtest.h>

#include "support/replay.h"

using replay::Sandbox;

// Ship 2 and theme 3 are both off the default entry 1, so an opening that confirms without moving
// the selection fails here.
TEST(Opening, ArcadeReachesTheFirstStepWithTheChosenShipAndTheme)
{
    Sandbox box;
    long long next = 0;
    const std::string opening = replay::arcade_opening(2, 3, &next);
    const std::string script = opening + "at " + std::to_string(next) + " press 0\nend " +
                               std::to_string(next + 3) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto games = r.trace.frames("game");
    // The end flip has no frame of its own: with next at 20, end 23 leaves flips 20, 21 and 22.
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ((*games[0])["flip"].i(), next);
    EXPECT_EQ((*games[0])["level"].i(), 1);
    // The press queued at `next` is taken by the first game step.
    EXPECT_EQ((*games[0])["dirs"][0].i(), 1);
    // The last frame of each selection screen holds the entry that was confirmed.
    EXPECT_EQ(r.trace.frames("ships").back()->operator[]("sel").i(), 2);
    EXPECT_EQ(r.trace.frames("themes").back()->operator[]("sel").i(), 3);
    ASSERT_FALSE(r.trace.sounds().empty());
    EXPECT_EQ((*r.trace.sounds()[0])["file"].s(), "level3.wav");
}

TEST(Opening, StoryReachesTheSecondStepAfterItsTwoPictures)
{
    Sandbox box;
    long long next = 0;
    const std::string opening = replay::story_opening(&next);
    const std::string script = opening + "at " + std::to_string(next) + " press 4\nend " +
                               std::to_string(next + 3) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const auto pictures = r.trace.frames("picture");
    // Two frames in all means each picture is drawn for a single flip before its press ends it.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ((*pictures[0])["file"].s(), "story1.png");
    EXPECT_EQ((*pictures[1])["file"].s(), "story_image1.png");
    const auto games = r.trace.frames("game");
    // Here next is the second step, so one game frame comes before it: flips next - 1 to next + 2.
    // The first must still show button 4's flag clear.
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ((*games[0])["dirs"][3].i(), 0);
    EXPECT_EQ((*games[1])["flip"].i(), next);
    EXPECT_EQ((*games[1])["dirs"][3].i(), 1);
}
