// Every game opens on the same course: three games in a row (two arcade
// games with different ships, themes and clocks, then a story game) show
// the same four columns and the same first item in their first frames, the
// course that the generator's seed 0 gives, and none of them inherits the
// held buttons or the ship of the game before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "random.h"
#include "support/replay.h"

using replay::at;
using replay::Sandbox;

namespace {

// The first frame of each game: game frames whose flips follow one another
// belong to one game.
std::vector<const json::Value*> first_frames(const replay::Trace& trace)
{
    std::vector<const json::Value*> out;
    long long last = -2;
    for (const json::Value* f : trace.frames("game")) {
        if ((*f)["flip"].i() != last + 1)
            out.push_back(f);
        last = (*f)["flip"].i();
    }
    return out;
}

struct Course {
    int cols[4][3];
    int item[2];
};

// The opening course drawn from seed 0, after one step at speed 2: four gap
// pairs, the item's own height, then its place behind column 4 (spread 6).
Course seed_zero_course_after_one_step()
{
    Course c;
    seed_random(0);
    for (int k = 0; k < 4; ++k) {
        const int first = next_random() % 7 + 1;
        int second;
        do {
            second = next_random() % 7 + 1;
        } while (second == first - 1 || second == first + 1);
        c.cols[k][0] = 240 + 120 * k - 2;
        c.cols[k][1] = first;
        c.cols[k][2] = second;
    }
    next_random();
    const int spread = next_random() % 6;
    const int offset = next_random() % 16;
    c.item[0] = 600 + 40 + 120 * spread + offset + 40 - 2;
    c.item[1] = next_random() % 216;
    return c;
}

TEST(CourseOpening, EveryGameOpensOnTheSameCourse)
{
    long long next = 0;
    std::string s = "# three games: arcade, arcade after a clock jump, story\n" +
                    replay::arcade_opening(1, 1, &next);
    // Game 1: hold up from its second step on, through recycling, then
    // abandon it with the button still held.
    s += at(next + 1, "press", 0);
    const long long pause1 = next + 200;
    s += at(pause1, "press", 8) + at(pause1 + 1, "press", 9);
    // Back in the main menu (from pause1 + 1): the clock jumps, then arcade
    // with ship 2 and theme 3.
    long long m = pause1 + 1;
    s += "at " + std::to_string(m + 1) + " time 777777\n";
    s += at(m + 1, "press", 4) + at(m + 2, "press", 15);     // arcade
    s += at(m + 3, "press", 4) + at(m + 4, "press", 15);     // ship 2
    s += at(m + 5, "press", 4) + at(m + 6, "press", 4) + at(m + 7, "press", 15);  // theme 3
    // Game 2 begins at m + 8; a few steps, then abandon.
    const long long pause2 = m + 8 + 20;
    s += at(pause2, "press", 8) + at(pause2 + 1, "press", 9);
    // The menu again: story mode and its two opening pictures.
    m = pause2 + 1;
    s += at(m + 1, "press", 15);
    s += at(m + 3, "press", 15) + at(m + 4, "press", 15);
    s += "end " + std::to_string(m + 20) + "\n";

    Sandbox box;
    const replay::Result r = box.run(s);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<const json::Value*> firsts = first_frames(r.trace);
    ASSERT_EQ(firsts.size(), 3u) << "three games";

    EXPECT_EQ((*firsts[0])["mode"].i(), 1);
    EXPECT_EQ((*firsts[1])["mode"].i(), 1);
    EXPECT_EQ((*firsts[2])["mode"].i(), 0);
    EXPECT_GT((*firsts[1])["t"].i(), 777777 - 1) << "the second game starts on another clock";

    // Game 1 ran long enough to renew its course.
    const json::Value* last1 = r.trace.frame_at(pause1 - 1);
    ASSERT_NE(last1, nullptr);
    EXPECT_GT((*last1)["columns"].i(), 0);

    const Course want = seed_zero_course_after_one_step();
    for (size_t g = 0; g < firsts.size(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const json::Value& f = *firsts[g];
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(f["cols"][k][i].i(), want.cols[k][i]) << "column " << k + 1;
        EXPECT_EQ(f["item"][0].i(), want.item[0]);
        EXPECT_EQ(f["item"][1].i(), want.item[1]);
        EXPECT_EQ(f["ship"][0].i(), 200);
        EXPECT_EQ(f["ship"][1].i(), 108);
        EXPECT_EQ(f["gapState"].i(), 0);
        EXPECT_EQ(f["bgX"].i(), 4) << "0 at the set-up, then one step at speed 2";
        EXPECT_EQ(f["columns"].i(), 0);
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(f["dirs"][d].i(), 0) << "flag " << d;
    }
}

}  // namespace
