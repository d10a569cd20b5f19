// The stopwatch over the platform's tick counter: what it reads in each of
// its states, and which operations leave it alone.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "timer.h"

namespace {

// One operation at one clock reading. `read` only moves the clock.
enum class Op { read, start, stop, pause, unpause };

// The clock is set before the operation runs, so the operation sees this step's time and not the
// one before.
struct Step {
    Uint32 clock;
    Op op;
};

struct TimerCase {
    // Becomes the test's name through case_name(), so two names must still differ once their
    // spaces and punctuation have turned into underscores.
    const char* name;
    std::vector<Step> steps;
    int ticks;  // get_ticks() at the clock of the last step
    bool started;
    bool paused;
};

void apply(Timer& t, Op op)
{
    switch (op) {
    case Op::read: break;
    case Op::start: t.start(); break;
    case Op::stop: t.stop(); break;
    case Op::pause: t.pause(); break;
    case Op::unpause: t.unpause(); break;
    }
}

// Each expected reading counts only the spans spent running. In "unpaused goes on", 350 - 100
// freezes 250, and the 100 ticks from 1000 to 1100 make it 350. The wrapping row expects the
// unsigned 32-bit difference: 0x100 - 0xFFFFFF00 is 512 modulo 2^32.
const TimerCase timer_cases[] = {
    {"never started reads 0", {{5000, Op::read}}, 0, false, false},
    {"running reads the time since start", {{100, Op::start}, {350, Op::read}}, 250, true, false},
    {"stopped reads 0, not the last elapsed time",
     {{100, Op::start}, {350, Op::stop}, {400, Op::read}}, 0, false, false},
    {"paused stays at the frozen value",
     {{100, Op::start}, {350, Op::pause}, {9000, Op::read}}, 250, true, true},
    {"unpaused goes on from the frozen value",
     {{100, Op::start}, {350, Op::pause}, {1000, Op::unpause}, {1100, Op::read}}, 350, true,
     false},
    {"a second pause keeps the first frozen value",
     {{0, Op::start}, {100, Op::pause}, {300, Op::pause}, {500, Op::read}}, 100, true, true},
    {"pause of a stopped timer changes nothing", {{100, Op::pause}, {200, Op::read}}, 0, false,
     false},
    {"pause after stop changes nothing",
     {{100, Op::start}, {200, Op::stop}, {300, Op::pause}, {400, Op::read}}, 0, false, false},
    {"unpause of a running timer changes nothing",
     {{100, Op::start}, {300, Op::unpause}, {400, Op::read}}, 300, true, false},
    {"unpause of a stopped timer changes nothing",
     {{100, Op::start}, {200, Op::stop}, {300, Op::unpause}, {400, Op::read}}, 0, false, false},
    {"stop while paused, then unpause: still stopped",
     {{0, Op::start}, {100, Op::pause}, {200, Op::stop}, {300, Op::unpause}, {400, Op::read}}, 0,
     false, false},
    {"start again runs from 0", {{100, Op::start}, {500, Op::start}, {600, Op::read}}, 100, true,
     false},
    {"start while paused runs from 0",
     {{100, Op::start}, {200, Op::pause}, {300, Op::start}, {400, Op::read}}, 100, true, false},
    {"start after stop runs from 0",
     {{100, Op::start}, {200, Op::stop}, {700, Op::start}, {750, Op::read}}, 50, true, false},
    {"pause, unpause and pause again add up the running time only",
     {{0, Op::start},
      {100, Op::pause},
      {600, Op::unpause},
      {650, Op::pause},
      {5000, Op::read}},
     150, true, true},
    {"the tick counter wrapping round is no jump",
     {{0xFFFFFF00u, Op::start}, {0x100u, Op::read}}, 512, true, false},
};

class TimerTable : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTable, ReadsWhatItsStateSays)
{
    const TimerCase& c = GetParam();
    fake::Session session;
    Timer t;
    for (const Step& s : c.steps) {
        session.platform.clock = s.clock;
        apply(t, s.op);
    }
    // The clock still stands at the last step's value here, so a case that wants a later reading
    // ends in a `read` step.
    EXPECT_EQ(t.get_ticks(), c.ticks);
    EXPECT_EQ(t.is_started(), c.started);
    EXPECT_EQ(t.is_paused(), c.paused);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and needs the names
// in a suite to be unique. "never started reads 0" becomes "never_started_reads_0".
std::string case_name(const ::testing::TestParamInfo<TimerCase>& info)
{
    std::string name;
    // isalnum() is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Timer, TimerTable, ::testing::ValuesIn(timer_cases), case_name);

TEST(Timer, NewTimerIsStoppedWithAllFieldsClear)
{
    fake::Session session;
    // A clock other than 0 shows that the 0 read below comes from the stopped state and not from
    // the clock itself.
    session.platform.clock = 1234;
    const Timer t;
    EXPECT_EQ(t.startTicks, 0u);
    EXPECT_EQ(t.pausedTicks, 0u);
    EXPECT_FALSE(t.paused);
    EXPECT_FALSE(t.started);
    EXPECT_EQ(t.get_ticks(), 0);
}

// A paused timer reads the same however the clock moves, and its reading
// after unpause follows the clock again one for one.
TEST(Timer, PausedReadingIgnoresTheClockUntilUnpaused)
{
    fake::Session session;
    Timer t;
    session.platform.clock = 40;
    t.start();
    session.platform.clock = 1040;
    t.pause();
    // Paused at 1040 after a start at 40, the timer holds 1000. The 50 lies before the pause, so
    // the reading must hold even when the clock runs backwards.
    for (Uint32 clock : {1040u, 2000u, 50u, 900000u}) {
        session.platform.clock = clock;
        EXPECT_EQ(t.get_ticks(), 1000) << "clock " << clock;
    }
    session.platform.clock = 5000;
    t.unpause();
    // The 3960 ticks spent paused are left out: the reading is still 1000 at the moment of
    // unpausing, and 16 ticks later it is 1016.
    EXPECT_EQ(t.get_ticks(), 1000);
    EXPECT_EQ(t.pausedTicks, 0u);
    session.platform.clock = 5016;
    EXPECT_EQ(t.get_ticks(), 1016);
}

}  // namespace
