// A long arcade game checked step by step against a model of the game step
// written here from the rules of the course, not from the game's code.
//
// The model knows the set-up (seed 0), the arcade start and level table, the
// reseed from the frame timer, the direction flags, movement, passage and
// push-back, scrolling, the clamps, death with its combo cash-in, the stock
// cap, respawn, pickup, the background scroll and the column recycling. It
// also steers: the script is planned on the model (an autopilot that heads
// for the next gap or the item, mixed with spells of random button mashing),
// then the game plays it and every game line of the trace must match the
// model's prediction for that step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "state_table.h"
#include "support/replay.h"

namespace {

// x is the column's left edge. s1 and s2 are the slots of its two gaps, numbered 1 to 7 from the
// top, where slot s covers the 30 pixels from y = 30 * s - 30. Both may name the same slot, which
// leaves the column with a single gap.
struct Col {
    int x;
    int s1;
    int s2;
};

struct Event {
    bool press;
    int button;
};

// Which direction flag a button drives: the trace's order 0, 1, 7, 4, 5, 3.
int flag_of(int button)
{
    // Buttons 0, 1 and 7 steer up and take flags 0 to 2; 4, 5 and 3 steer down and take flags 3 to
    // 5. For other buttons step() skips the -1, but mash() uses the result as an index unchecked,
    // so it may draw from these six only.
    switch (button) {
    case 0: return 0;
    case 1: return 1;
    case 7: return 2;
    case 4: return 3;
    case 5: return 4;
    case 3: return 5;
    default: return -1;
    }
}

// What happened in one step, for the coverage count.
struct Happened {
    // passed marks the step that enters a gap and combo the later step that leaves it, so one
    // passage sets the two flags in different steps.
    bool passed = false, pushed = false, combo = false, pickup = false, respawn = false,
         recycle = false, wrap = false, death = false, over = false, top = false, bottom = false,
         right = false, stage = false, both_held = false;
};

// Ship, item and columns are held in screen pixels: the ship is 32 by 24, the item 24 by 24, a
// column 40 wide, the screen 320 by 240. The random draws must come in the same number and order
// as in the game, because both sides have to reach the same values from the same seed.
struct Model {
    int ship_x = 200, ship_y = 108;
    int item_x = 0, item_y = 0;
    Col cols[4] = {};
    // Indexed by flag_of(): the first three are up, the last three down.
    bool dirs[6] = {};
    int gap_state = 0, combo = 0, combo_state = 0, columns = 0, items = 0, bgX = 0, life = 0;
    int level = 0, speed = 0, ship_speed = 0, item_freq = 0;
    std::uint32_t score = 0;

    // Draws s2 again while it is next to s1, so the number of draws varies. With s1 = 4, the
    // values 3 and 5 are refused, while 4 itself is accepted.
    static void roll(Col& c)
    {
        c.s1 = std::rand() % 7 + 1;
        do {
            c.s2 = std::rand() % 7 + 1;
        } while (c.s2 == c.s1 - 1 || c.s2 == c.s1 + 1);
    }

    // Puts the item in the space between two columns, up to spread - 1 columns beyond the last
    // one. With cols[3].x = 600, k = 2 and r = 5, item_x is 925: the column at 840 ends at 880 and
    // the next starts at 960. The spread must not be 0, since it is a divisor.
    void place(int spread)
    {
        const int k = std::rand() % spread;
        const int r = std::rand() % 16;
        item_x = cols[3].x + 40 + 120 * k + r + 40;
        item_y = std::rand() % 216;
    }

    // The game set-up: the same course in every game.
    void set_up()
    {
        // The std::rand draws follow this seed because rand and random share one generator in
        // glibc.
        srandom(0);
        for (int k = 0; k < 4; ++k) {
            cols[k].x = 240 + 120 * k;
            roll(cols[k]);
        }
        // place() overwrites this value at once, but the draw must stay: without it the three
        // draws inside place() would shift by one and the first item would land elsewhere.
        item_y = std::rand() % 216;
        // The spread is a literal here because item_freq gets its arcade value in the first step,
        // after this placement.
        place(6);
        ship_x = 200;
        ship_y = 108;
        // Level 0 is the signal for arcade_progression() to apply the arcade start values in the
        // first step.
        level = 0;
        columns = 0;
        gap_state = 0;
        bgX = 0;
        for (bool& d : dirs)
            d = false;
    }

    // The whole 24 pixel height must fit in the 30 pixel slot, which leaves seven values of y. For
    // slot 4 they are 90 to 96.
    static bool inside(int y, int slot) { return 30 * slot - 30 <= y && y + 24 <= 30 * slot; }

    bool up() const { return dirs[0] || dirs[1] || dirs[2]; }
    bool down() const { return dirs[3] || dirs[4] || dirs[5]; }

    // Runs at the start of a step, so a threshold reached by recycling at the end of one step
    // takes effect in the next, and the trace shows the full count for one line. With level 1 and
    // 30 columns, the next step has level 2, spread 20 and columns 0.
    void arcade_progression(Happened& h)
    {
        if (level == 0) {
            combo_state = 0;
            combo = 0;
            score = 0;
            columns = 0;
            items = 0;
            life = 5;
            item_freq = 5;
            speed = 2;
            ship_speed = 2;
            level = 1;
        }
        struct Row {
            int level, threshold, speed, freq;
        };
        static const Row rows[] = {{1, 30, 2, 20}, {2, 30, 3, 5}, {3, 40, 3, 20}, {4, 40, 4, 5},
                                   {5, 50, 4, 20}, {6, 50, 5, 5}, {7, 30, 5, 20}, {8, 60, 6, 5}};
        for (const Row& r : rows) {
            // One row at most fires per step: a match clears columns, so the following row, whose
            // level now fits, fails on its threshold.
            if (level == r.level && columns == r.threshold) {
                speed = r.speed;
                ship_speed = speed;
                item_freq = r.freq;
                columns = 0;
                level = r.level + 1;
                h.stage = true;
            }
        }
        if (level == 9 && columns == 30) {
            item_freq += 1;
            columns = 0;
            h.stage = true;
        }
    }

    // Adds combo * speed * 10, scaled by a factor that grows with the combo. With a score of 100,
    // combo 4 and speed 2, the product is 80 and the factor about 1.42, so the sum is near 213.6
    // and the result 213. A combo of 0 leaves the score as it was.
    static std::uint32_t cash_in(std::uint32_t before, int combo, int speed)
    {
        const double a = static_cast<double>(before);
        // Multiplying as unsigned makes an overflow wrap instead of being undefined.
        const std::int32_t product = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(combo) * static_cast<std::uint32_t>(speed) * 10u);
        const double b = static_cast<double>(product);
        const double c = static_cast<double>(combo);
        const double f = (std::pow(c, 0.5) - std::pow(c, 0.33)) + 1.0;
        const double sum = a + b * f;
        // Converting a double beyond the 32-bit range is undefined, so the sum is capped before
        // the cast.
        if (sum >= 4294967296.0)
            return 4294967295u;
        return static_cast<std::uint32_t>(sum);
    }

    // One game step; `seed` is the frame timer's reading.
    Happened step(const std::vector<Event>& events, unsigned seed)
    {
        Happened h;
        arcade_progression(h);
        // Reseeding in every step makes the draws depend on the clock and on their order within
        // this step, not on how many came before. Respawn, pickup and recycling below must
        // therefore keep their order.
        srandom(seed);
        for (const Event& e : events) {
            const int f = flag_of(e.button);
            if (f >= 0)
                dirs[f] = e.press;
        }
        h.both_held = up() && down();
        // The ship can't move vertically while it is in a gap, which keeps it inside the slot
        // until it is through. With both directions held the two moves cancel.
        if (gap_state == 0) {
            if (up())
                ship_y -= ship_speed;
            if (down())
                ship_y += ship_speed;
        }
        bool passed = false;
        for (const Col& c : cols) {
            // The reach starts speed + 1 pixels before the column, so a well aimed ship enters the
            // gap before the push-back can touch it. At speed 2 and a column at 240, a right edge
            // at 237 is enough.
            const bool reach = ship_x + 32 >= c.x - speed - 1 && ship_x < c.x + 40;
            if (reach && (inside(ship_y, c.s1) || inside(ship_y, c.s2))) {
                h.passed = gap_state == 0;
                gap_state = 1;
                // The columns also scroll left by speed below, so the ship gains three times speed
                // on the column: 6 pixels a step at speed 2.
                ship_x += 2 * speed;
                passed = true;
                break;
            }
        }
        if (!passed) {
            // The combo counts when the ship has come out of the gap, in the first step without a
            // passage.
            if (gap_state == 1) {
                combo += 1;
                h.combo = true;
            }
            gap_state = 0;
            for (const Col& c : cols) {
                // The ship is set against the column's left edge before the columns scroll, so a
                // ship that stays blocked overlaps again in the next step and is carried left
                // until its x falls below 0.
                if (ship_x + 32 > c.x && ship_x < c.x + 40) {
                    ship_x = c.x - 32;
                    h.pushed = true;
                }
            }
        }
        item_x -= speed;
        for (Col& c : cols)
            c.x -= speed;
        if (ship_y < 0) {
            ship_y = 0;
            h.top = true;
        }
        if (ship_y + 24 > 240) {
            ship_y = 216;
            h.bottom = true;
        }
        // The cash-in reads the combo and must come before it is cleared. An odd column count is
        // rounded up before halving, so 29 becomes 30 and then 15.
        if (ship_x < 0) {
            h.death = true;
            items = 0;
            score = cash_in(score, combo, speed);
            combo_state = 1;
            combo = 0;
            if (columns % 2 != 0)
                columns += 1;
            columns /= 2;
            // The respawn point may lie too far right, and the clamp below corrects it: with
            // cols[2].x at 268 the ship lands on 308 and is moved to 288.
            ship_x = cols[2].x + 40;
            ship_y = 108;
            life -= 1;
            // The last death ends the step here, so the pickup, background and recycling rules
            // don't run for it.
            if (life == 0) {
                h.over = true;
                return h;
            }
        }
        if (ship_x + 32 > 320) {
            ship_x = 288;
            h.right = true;
        }
        // The cap comes before the pickup, so picking up an item with 5 in stock leaves 6 until
        // the next step cuts it back to 5.
        if (items > 5)
            items = 5;
        if (item_x + 24 < 1) {
            place(item_freq);
            h.respawn = true;
        }
        // The vertical test is strict but the horizontal one accepts touching edges.
        if (ship_y < item_y + 24 && ship_y + 24 > item_y && ship_x + 32 >= item_x &&
            ship_x <= item_x + 24) {
            h.pickup = true;
            items += 1;
            // As in set_up(), this value is replaced by place(), yet the draw moves the generator
            // on and has to stay.
            item_y = std::rand() % 216;
            place(item_freq);
            score += 50u * static_cast<std::uint32_t>(speed);
        }
        bgX += 2 * speed;
        // The view is 320 wide on a 1280 wide background, so 960 is the last offset kept. At speed
        // 2 the offset grows by 4, and 964 becomes 0.
        if (bgX + 320 > 1280) {
            bgX = 0;
            h.wrap = true;
        }
        // Runs once the first column's right edge is at 0 or less. The others move down one place
        // and the new last column stands 120 pixels after the old one, so the spacing holds.
        // Coming after the item rules, it leaves place() measuring from the old last column.
        if (cols[0].x + 40 < 1) {
            h.recycle = true;
            columns += 1;
            const Col last = cols[3];
            cols[0] = cols[1];
            cols[1] = cols[2];
            cols[2] = last;
            cols[3].x = last.x + 120;
            roll(cols[3]);
        }
        return h;
    }
};

// ---- the pilot ------------------------------------------------------------

// A small generator of the test's own, so the plan does not disturb the
// generator the model shares with the game.
struct Lcg {
    std::uint64_t s;
    int next(int n)
    {
        // The product wraps modulo 2 to the 64. The shift drops the low bits, which repeat with
        // short periods in such a generator. n must be above 0.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((s >> 33) % static_cast<std::uint64_t>(n));
    }
};

// The position in these arrays is also the flag's position in dirs, with 3 added for down, so
// their order must match flag_of().
const int up_buttons[] = {0, 1, 7};
const int down_buttons[] = {4, 5, 3};

// The events that turn the held flags into the wanted ones: releases of
// what is not wanted, then a press of one button of a wanted direction.
std::vector<Event> steer(const Model& m, bool want_up, bool want_down, Lcg& rng)
{
    // Returns no events when the held flags already fit. The generator is drawn from only when a
    // press is needed.
    std::vector<Event> ev;
    for (int i = 0; i < 3; ++i) {
        if (m.dirs[i] && !want_up)
            ev.push_back({false, up_buttons[i]});
        if (m.dirs[3 + i] && !want_down)
            ev.push_back({false, down_buttons[i]});
    }
    if (want_up && !m.up())
        ev.push_back({true, up_buttons[rng.next(3)]});
    if (want_down && !m.down())
        ev.push_back({true, down_buttons[rng.next(3)]});
    return ev;
}

// Heads for a gap of the first column not yet behind the ship, or for the
// item when it comes first.
std::vector<Event> autopilot(const Model& m, Lcg& rng)
{
    // With no column ahead, the range is the ship's own height and nothing is steered.
    int lo = m.ship_y, hi = m.ship_y;
    for (const Col& c : m.cols) {
        if (c.x + 40 <= m.ship_x)
            continue;
        // The item is the target while it has not passed the ship, lies before this column and is
        // on screen.
        if (m.item_x + 24 >= m.ship_x && m.item_x < c.x && m.item_x < 320) {
            // Both boxes are 24 high, so a ship within 20 pixels of the item's y still overlaps
            // it.
            lo = m.item_y - 20;
            hi = m.item_y + 20;
        } else {
            // Takes the gap whose top is nearer to the ship; on a tie, s1.
            const int s = std::abs(30 * c.s1 - 30 - m.ship_y) <= std::abs(30 * c.s2 - 30 - m.ship_y)
                              ? c.s1
                              : c.s2;
            lo = 30 * s - 30;
            // These are the seven heights inside() accepts. The ship moves at most 6 pixels a step
            // in this game, so it can't jump over the range.
            hi = lo + 6;
        }
        break;
    }
    return steer(m, m.ship_y > hi, m.ship_y < lo, rng);
}

// Random holds: any of the six buttons, both directions at once included.
std::vector<Event> mash(const Model& m, Lcg& rng)
{
    std::vector<Event> ev;
    if (rng.next(6) != 0)
        return ev;
    const int all[] = {0, 1, 7, 4, 5, 3};
    const int b = all[rng.next(6)];
    // Toggles the button: a release if it is held, otherwise a press. m.dirs doesn't change until
    // the step runs, so a second event for the same button would only repeat the first.
    ev.push_back({!m.dirs[flag_of(b)], b});
    if (rng.next(4) == 0) {
        const int other = all[rng.next(6)];
        if (other != b)
            ev.push_back({!m.dirs[flag_of(other)], other});
    }
    return ev;
}

// The four vectors are filled together and share one index: entry n belongs to flip first + n.
struct Plan {
    std::string script;
    long long first = 0;                     // flip of the first game step
    std::vector<std::vector<Event>> events;  // per step
    std::vector<Model> after;                // the model after each step
    std::vector<Happened> happened;
    std::vector<unsigned> t;  // the clock at each step
};

// Each round picks events from the model's present state, writes them to the script for that flip,
// then runs the model with the same events and clock. The plan is shorter than steps if the model
// loses its last life.
Plan make_plan(int steps)
{
    Plan p;
    std::ostringstream s;
    s << "# A long arcade game: an autopilot through the gaps, spells of random\n"
         "# buttons, and an irregular clock; every game line is checked against\n"
         "# a model of the step.\n";
    s << "tick 17\n";
    s << replay::arcade_opening(1, 1, &p.first);
    Lcg rng{2024};
    Model m;
    m.set_up();
    // The clock runs at 17 per flip up to the first game step, matching the tick line in the
    // script.
    unsigned clock = 17 * static_cast<unsigned>(p.first);
    // Seeds are counted from the first step's clock, so that step gets seed 0 and, without a jump,
    // the second gets 17.
    const unsigned setup_clock = clock;
    // Spells of 150 steps: mostly the autopilot; while lives are plenty,
    // also random mashing, or a dive up or down into the clamps.
    enum Spell { pilot, mashing, dive_up, dive_down } spell = pilot;
    for (int n = 0; n < steps; ++n) {
        const long long flip = p.first + n;
        if (n > 0) {
            // Now and then the clock jumps ahead instead of ticking.
            if (rng.next(50) == 0) {
                clock += 17 + static_cast<unsigned>(rng.next(5000));
                s << "at " << flip << " time " << clock << "\n";
            } else {
                clock += 17;
            }
        }
        // With 3 lives or fewer the autopilot takes over, so that the game lasts. Otherwise half
        // of the picks give the autopilot and the rest one sixth each to mashing and the two
        // dives.
        if (n % 150 == 0) {
            const int pick = rng.next(6);
            spell = n == 0 || m.life <= 3 || pick < 3 ? pilot
                    : pick == 3                      ? mashing
                    : pick == 4                      ? dive_up
                                                     : dive_down;
        }
        std::vector<Event> ev;
        switch (spell) {
        case pilot: ev = autopilot(m, rng); break;
        case mashing: ev = mash(m, rng); break;
        case dive_up: ev = steer(m, true, false, rng); break;
        case dive_down: ev = steer(m, false, true, rng); break;
        }
        for (const Event& e : ev)
            s << "at " << flip << (e.press ? " press " : " release ") << e.button << "\n";
        p.events.push_back(ev);
        p.t.push_back(clock);
        const Happened h = m.step(ev, clock - setup_clock);
        p.after.push_back(m);
        p.happened.push_back(h);
        if (h.over)
            break;
    }
    s << "end " << p.first + steps << "\n";
    p.script = s.str();
    return p;
}

// ---- the check ------------------------------------------------------------

std::string describe(const Model& m)
{
    std::ostringstream s;
    s << "ship [" << m.ship_x << "," << m.ship_y << "] item [" << m.item_x << "," << m.item_y
      << "] cols";
    for (const Col& c : m.cols)
        s << " [" << c.x << "," << c.s1 << "," << c.s2 << "]";
    s << " gapState " << m.gap_state << " combo " << m.combo << " columns " << m.columns
      << " items " << m.items << " bgX " << m.bgX << " life " << m.life << " level " << m.level
      << " speed " << m.speed << " item_freq " << m.item_freq << " score " << m.score;
    return s.str();
}

// Every field of the game line that the model predicts; the first
// difference, or "" when they agree.
std::string differences(const Model& m, const json::Value& line)
{
    // Mismatches are collected in one string, so a failure shows all the fields that went wrong in
    // the step. combo_state is not among them; the test looks at it on deaths.
    std::ostringstream d;
    auto check = [&](const char* what, long long want, long long got) {
        if (want != got)
            d << what << ": model " << want << ", game " << got << "; ";
    };
    check("ship.x", m.ship_x, line["ship"][0].i());
    check("ship.y", m.ship_y, line["ship"][1].i());
    check("item.x", m.item_x, line["item"][0].i());
    check("item.y", m.item_y, line["item"][1].i());
    for (int k = 0; k < 4; ++k) {
        const std::string c = "col" + std::to_string(k + 1);
        check((c + ".x").c_str(), m.cols[k].x, line["cols"][k][0].i());
        check((c + ".first").c_str(), m.cols[k].s1, line["cols"][k][1].i());
        check((c + ".second").c_str(), m.cols[k].s2, line["cols"][k][2].i());
    }
    for (int f = 0; f < 6; ++f)
        check(("dirs" + std::to_string(f)).c_str(), m.dirs[f] ? 1 : 0, line["dirs"][f].i());
    check("gapState", m.gap_state, line["gapState"].i());
    check("combo", m.combo, line["combo"].i());
    check("columns", m.columns, line["columns"].i());
    check("items", m.items, line["items"].i());
    check("bgX", m.bgX, line["bgX"].i());
    check("life", m.life, line["life"].i());
    check("level", m.level, line["level"].i());
    check("speed", m.speed, line["speed"].i());
    check("ship_speed", m.ship_speed, line["ship_speed"].i());
    check("item_freq", m.item_freq, line["item_freq"].i());
    check("score", m.score, line["score"].i());
    return d.str();
}

// What must hold of any game line, whatever happened before it.
std::string broken_invariant(const json::Value& line)
{
    // Needs no model, so a failure here points at the game's own state rather than at a wrong
    // prediction. Two gaps in the same slot are allowed, as in roll().
    std::ostringstream d;
    for (int k = 0; k < 4; ++k) {
        const json::Value& c = line["cols"][k];
        const long long a = c[1].i(), b = c[2].i();
        if (a < 1 || a > 7 || b < 1 || b > 7)
            d << "col" << k + 1 << " has a gap outside slots 1..7; ";
        if (a - b == 1 || b - a == 1)
            d << "col" << k + 1 << " has gaps in adjacent slots; ";
        if (k > 0 && c[0].i() - line["cols"][k - 1][0].i() != 120)
            d << "col" << k + 1 << " is not 120 px after col" << k << "; ";
    }
    for (const GameValueRange& r : game_value_ranges) {
        const long long v = line[r.name].i();
        const long long highest = r.highest_in(line["mode"].i());
        if (v < r.lowest || v > highest)
            d << r.name << " " << v << " outside " << r.lowest << ".." << highest << "; ";
    }
    const long long y = line["ship"][1].i(), x = line["ship"][0].i();
    // The limits are the screen size less the ship's: 240 - 24 and 320 - 32.
    if (y < 0 || y > 216)
        d << "ship.y " << y << " off screen; ";
    if (x < 0 || x > 288)
        d << "ship.x " << x << " off screen; ";
    const long long iy = line["item"][1].i();
    if (iy < 0 || iy > 215)
        d << "item.y " << iy << " outside 0..215; ";
    return d.str();
}

// The model plans the whole game first, then the game plays the script in one run and its trace is
// compared step by step. The fatal assertions stop at the first wrong step, since later ones would
// only repeat its effects.
TEST(CourseModel, EveryGameLineOfALongArcadeGameFollowsTheStepRules)
{
    const int steps = 7000;
    const Plan plan = make_plan(steps);
    replay::Sandbox box;
    const replay::Result r = box.run(plan.script);
    ASSERT_EQ(r.status, 0) << r.errors;

    // Effects written during each step, by flip.
    std::map<long long, std::multiset<std::string>> effects;
    // A multiset keeps repeats, so an effect played twice in one step doesn't pass for one.
    for (const json::Value* line : r.trace.sounds())
        if ((*line)["sound"].s() == "effect")
            effects[(*line)["flip"].i()].insert((*line)["file"].s());

    const auto games = r.trace.frames("game");
    ASSERT_FALSE(games.empty());
    const long long t0 = (*games[0])["t"].i();
    size_t checked = 0;
    for (size_t n = 0; n < plan.after.size(); ++n) {
        const long long flip = plan.first + static_cast<long long>(n);
        SCOPED_TRACE("step " + std::to_string(n) + " (flip " + std::to_string(flip) + ")");
        // The step that loses the last life draws a picture instead of a game frame, so it has no
        // game line to compare.
        if (plan.happened[n].over) {
            const json::Value* f = r.trace.frame_at(flip);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ((*f)["screen"].s(), "picture") << "the last life ends the game";
            break;
        }
        ASSERT_LT(n, games.size()) << "the game ended before the model";
        const json::Value& line = *games[n];
        ASSERT_EQ(line["flip"].i(), flip) << "game steps flip one after the other";
        // Both clocks are taken relative to the first step, so their starting values don't matter.
        ASSERT_EQ(line["t"].i() - t0, plan.t[n] - plan.t[0]) << "the script's clock";
        const std::string invariant = broken_invariant(line);
        ASSERT_EQ(invariant, "") << line.dump();
        const std::string diff = differences(plan.after[n], line);
        ASSERT_EQ(diff, "") << "model: " << describe(plan.after[n]) << "\ngame:  " << line.dump()
                            << (n > 0 ? "\nbefore: " + games[n - 1]->dump() : std::string());

        std::multiset<std::string> want;
        if (plan.happened[n].pickup)
            want.insert("get_item.wav");
        if (plan.happened[n].death)
            want.insert("death.wav");
        // A flip without effects yields an empty set here, so an unexpected sound fails as well as
        // a missing one.
        EXPECT_EQ(effects[flip], want);
        if (plan.happened[n].death) {
            EXPECT_EQ(line["combo_state"].i(), 1);
            // The model has already cleared its combo, so the banner's number comes from the step
            // before, plus one if the ship also left a gap in this step. A combo of 3 before an
            // ordinary death gives COMBO: 3.
            EXPECT_EQ(line["banner"].s(), "COMBO: " + std::to_string(
                                                          n > 0 ? plan.after[n - 1].combo +
                                                                      (plan.happened[n].combo ? 1 : 0)
                                                                : 0));
        }
        ++checked;
    }

    // The run must have shown every rule at work, many times over.
    std::map<std::string, int> seen;
    // Adding false still creates the key with 0, which lets the loop below name a rule that never
    // happened.
    for (const Happened& h : plan.happened) {
        seen["passage"] += h.passed;
        seen["push-back"] += h.pushed;
        seen["combo"] += h.combo;
        seen["pickup"] += h.pickup;
        seen["respawn"] += h.respawn;
        seen["recycle"] += h.recycle;
        seen["background wrap"] += h.wrap;
        seen["death"] += h.death;
        seen["top clamp"] += h.top;
        seen["bottom clamp"] += h.bottom;
        seen["right clamp"] += h.right;
        seen["level stage"] += h.stage;
        seen["up and down held"] += h.both_held;
    }
    std::ostringstream counts;
    for (const auto& kv : seen)
        counts << kv.first << " " << kv.second << "; ";
    SCOPED_TRACE(counts.str());
    // Guards against a plan that ends early: a short game could match in every line and still
    // prove little.
    EXPECT_GE(checked, 3000u);
    for (const auto& kv : seen)
        EXPECT_GT(kv.second, 0) << kv.first << " never happened";
    EXPECT_GE(seen["passage"], 20);
    EXPECT_GE(seen["recycle"], 40);
}

}  // namespace
