// Steering in an arcade game, through the trace: each direction button
// moves the ship by ship_speed a step while held, up and down together
// cancel, a ship inside a gap keeps its height with the button still held
// and moves again once out, columns push the ship back, and the clamps keep
// it on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/replay.h"

using replay::at;
using replay::Sandbox;

namespace {

int flag_of(int button)
{
    const int order[] = {0, 1, 7, 4, 5, 3};
    for (int i = 0; i < 6; ++i)
        if (order[i] == button)
            return i;
    return -1;
}

struct Frame {
    long long flip;
    int x, y;
    int gap_state, combo, life;
    int col1_x;
    int col1_slots[2];
    int dirs[6];
};

std::vector<Frame> game_frames(const replay::Trace& trace)
{
    std::vector<Frame> out;
    for (const json::Value* line : trace.frames("game")) {
        const json::Value& l = *line;
        Frame f;
        f.flip = l["flip"].i();
        f.x = static_cast<int>(l["ship"][0].i());
        f.y = static_cast<int>(l["ship"][1].i());
        f.gap_state = static_cast<int>(l["gapState"].i());
        f.combo = static_cast<int>(l["combo"].i());
        f.life = static_cast<int>(l["life"].i());
        f.col1_x = static_cast<int>(l["cols"][0][0].i());
        f.col1_slots[0] = static_cast<int>(l["cols"][0][1].i());
        f.col1_slots[1] = static_cast<int>(l["cols"][0][2].i());
        for (int d = 0; d < 6; ++d)
            f.dirs[d] = static_cast<int>(l["dirs"][d].i());
        out.push_back(f);
    }
    return out;
}

// Each of the six direction buttons in turn, held for four steps with a
// step of rest between: the ship goes up and down by 2 (the arcade's first
// ship_speed) in each held step and stays in the resting ones.
TEST(Steering, EachDirectionButtonMovesTheShipByShipSpeedWhileHeld)
{
    const int buttons[] = {0, 4, 1, 5, 7, 3};
    long long next = 0;
    std::string script = "# every direction button held four steps, one after the other\n" +
                         replay::arcade_opening(1, 1, &next);
    for (int i = 0; i < 6; ++i) {
        script += at(next + 5 * i, "press", buttons[i]);
        script += at(next + 5 * i + 4, "release", buttons[i]);
    }
    script += "end " + std::to_string(next + 32) + "\n";
    Sandbox box;
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Frame> f = game_frames(r.trace);
    ASSERT_GE(f.size(), 31u);
    ASSERT_EQ(f[0].flip, next);

    int y = 108;
    for (int i = 0; i < 6; ++i) {
        const int flag = flag_of(buttons[i]);
        const int dy = flag < 3 ? -2 : 2;
        for (int k = 0; k < 5; ++k) {
            const Frame& g = f[static_cast<size_t>(5 * i + k)];
            SCOPED_TRACE("button " + std::to_string(buttons[i]) + ", step " + std::to_string(k));
            ASSERT_EQ(g.gap_state, 0) << "no gap on the way: the check needs free movement";
            const bool held = k < 4;
            if (held)
                y += dy;
            EXPECT_EQ(g.y, y);
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(g.dirs[d], held && d == flag ? 1 : 0) << "flag " << d;
        }
    }
    EXPECT_EQ(y, 108);
}

// Up and down held together leave the ship where it is; letting go of up
// lets down move it from the next step.
TEST(Steering, UpAndDownTogetherCancel)
{
    long long next = 0;
    std::string script = "# buttons 7 and 5 held together, then 7 let go\n" +
                         replay::arcade_opening(1, 1, &next);
    script += at(next, "press", 7) + at(next, "press", 5) + at(next + 6, "release", 7);
    script += "end " + std::to_string(next + 10) + "\n";
    Sandbox box;
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Frame> f = game_frames(r.trace);
    ASSERT_GE(f.size(), 10u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(f[k].y, 108) << "step " << k;
        EXPECT_EQ(f[k].dirs[flag_of(7)], 1);
        EXPECT_EQ(f[k].dirs[flag_of(5)], 1);
    }
    for (int k = 6; k < 10; ++k) {
        EXPECT_EQ(f[k].y, 108 + 2 * (k - 5)) << "step " << k;
        EXPECT_EQ(f[k].dirs[flag_of(7)], 0);
    }
}

// Steers into a gap of column 1 with the button held all the way: the
// passage stops the vertical movement although the flag stays set, the
// ship is carried right by twice the speed, and one step after it leaves
// the gap (counting a combo) it moves again. Before the passage, column 1
// pushes the ship back whenever they overlap, and not when the ship's right
// edge only touches the column.
TEST(Steering, HeldButtonWaitsWhileTheShipPassesAGap)
{
    long long next = 0;
    const std::string opening = replay::arcade_opening(1, 1, &next);
    Sandbox box;

    // Where column 1's gaps are: every game opens with the same course.
    const replay::Result probe = box.run(opening + "end " + std::to_string(next + 1) + "\n");
    ASSERT_EQ(probe.status, 0) << probe.errors;
    const std::vector<Frame> first = game_frames(probe.trace);
    ASSERT_EQ(first.size(), 1u);
    int top = 0;
    for (int slot : first[0].col1_slots) {
        const int t = 30 * slot - 30;
        if (top == 0 || std::abs(t - 108) < std::abs(top - 108))
            top = t;
    }
    const int button = top < 108 ? 1 : 5;
    const int dy = top < 108 ? -2 : 2;

    const replay::Result r = box.run("# hold one direction into column 1's gap nearest the middle\n" +
                                     opening + at(next, "press", button) + "end " +
                                     std::to_string(next + 150) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Frame> f = game_frames(r.trace);
    ASSERT_GE(f.size(), 150u);

    size_t pass = 0;
    while (pass < f.size() && f[pass].gap_state == 0)
        ++pass;
    ASSERT_LT(pass, f.size()) << "the ship never passed";
    ASSERT_GT(pass, 0u);

    // Up to the passage: moving every step, pushed back on overlap only.
    for (size_t k = 1; k < pass; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        EXPECT_EQ(f[k].y, f[k - 1].y + dy);
        const int col = f[k].col1_x + 2;  // column 1 before this step's scroll
        const int before = f[k - 1].x;
        const bool overlap = before + 32 > col && before < col + 40;
        EXPECT_EQ(f[k].x, overlap ? col - 32 : before);
    }
    // The step that passes: inside the gap, carried by 2 * speed.
    EXPECT_GE(f[pass].y, top);
    EXPECT_LE(f[pass].y, top + 6);
    EXPECT_EQ(f[pass].x, f[pass - 1].x + 4);

    size_t out = pass;
    while (out < f.size() && f[out].gap_state == 1) {
        SCOPED_TRACE("passing, step " + std::to_string(out));
        EXPECT_EQ(f[out].y, f[pass].y) << "no vertical movement inside a gap";
        EXPECT_EQ(f[out].dirs[flag_of(button)], 1) << "the flag stays set";
        if (out > pass) {
            EXPECT_EQ(f[out].x, std::min(f[out - 1].x + 4, 288));
        }
        ++out;
    }
    ASSERT_LT(out + 1, f.size()) << "the ship never left the gap";
    EXPECT_EQ(f[out].combo, f[out - 1].combo + 1) << "leaving the gap counts a combo";
    EXPECT_EQ(f[out].y, f[out - 1].y) << "the step that leaves still reads the old gapState";
    EXPECT_EQ(f[out + 1].y, std::clamp(f[out].y + dy, 0, 216)) << "moving again";
}

struct ClampCase {
    int button;
    int edge;
};

class EdgeClamp : public ::testing::TestWithParam<ClampCase> {};

// Held against the top or the bottom, the ship stops at the edge and stays
// there until it loses a life, which puts it back at y = 108.
TEST_P(EdgeClamp, HeldDirectionStopsAtTheEdge)
{
    const ClampCase& c = GetParam();
    long long next = 0;
    std::string script = "# hold one direction to the edge of the screen and beyond\n" +
                         replay::arcade_opening(1, 1, &next);
    script += at(next, "press", c.button);
    script += "end " + std::to_string(next + 240) + "\n";
    Sandbox box;
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<Frame> f = game_frames(r.trace);
    ASSERT_GE(f.size(), 200u);

    bool at_edge = false;
    int deaths = 0;
    for (size_t k = 1; k < f.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        ASSERT_GE(f[k].y, 0);
        ASSERT_LE(f[k].y, 216);
        if (f[k].life < f[k - 1].life) {
            ++deaths;
            EXPECT_EQ(f[k].y, 108) << "a lost life puts the ship back in the middle";
            at_edge = false;
            continue;
        }
        if (at_edge) {
            EXPECT_EQ(f[k].y, c.edge) << "held at the edge";
        }
        if (f[k].y == c.edge)
            at_edge = true;
    }
    EXPECT_TRUE(at_edge || deaths > 0);
    int reached = 0;
    for (const Frame& g : f)
        reached += g.y == c.edge;
    EXPECT_GT(reached, 10) << "the ship reached the edge and stayed";
    if (c.edge == 216) {
        EXPECT_GE(deaths, 1) << "on the bottom edge no gap lets the ship through";
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeClamp,
                         ::testing::Values(ClampCase{0, 0}, ClampCase{3, 216}));

}  // namespace
