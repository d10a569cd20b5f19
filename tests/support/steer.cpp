/*
 * Plays the game inside the test process, with a policy deciding the input at every flip, and can
 * record that input as a script. play() installs a Driver as the game's platform and calls
 * run_game(); each flip() then shows the policy the current Moment, queues the buttons it asks for
 * and moves the clock. A StopRun exception is the way out when the policy stops or the flip limit
 * is reached. Pilot helps policies steer: it picks a range of heights to aim at and holds the
 * matching button.
 */
#include "support/steer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "draw.h"
#include "globals.h"
#include "main.h"
#include "platform/script.h"
#include "support/queued_platform.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime: allocations made in between are never leaks.
extern "C" void __lsan_disable();
extern "C" void __lsan_enable();
#endif

namespace steer {

// The event is sent even when the button is already down, but held_ lists the button only once.
void Controls::press(int button)
{
    events_.push_back({Event::press, static_cast<Uint32>(button)});
    if (!held(button))
        held_.push_back(button);
}

void Controls::release(int button)
{
    events_.push_back({Event::release, static_cast<Uint32>(button)});
    held_.erase(std::remove(held_.begin(), held_.end(), button), held_.end());
}

void Controls::set_time(Uint32 ms) { events_.push_back({Event::time, ms}); }

bool Controls::held(int button) const
{
    return std::find(held_.begin(), held_.end(), button) != held_.end();
}

void Schedule::apply(const Moment& m, Controls& c) const
{
    // Actions are keyed by the number of flips done, and the policy runs while flip m.flip is
    // still under way: during flip 9 the actions under 10 apply.
    const auto it = at_.find(m.flip + 1);
    if (it == at_.end())
        return;
    for (const Action& a : it->second) {
        if (a.kind == 0)
            c.press(static_cast<int>(a.value));
        else if (a.kind == 1)
            c.release(static_cast<int>(a.value));
        else
            c.set_time(static_cast<Uint32>(a.value));
    }
}

std::string at(long long flip, const std::string& action)
{
    return "at " + std::to_string(flip) + " " + action + "\n";
}

namespace {

// Thrown from a flip to leave the game wherever it is.
struct StopRun {};

}  // namespace

// The same clock and queue as the scripted runs: the clock changes only at
// flips, and what is done "when n flips are done" is the script's lines for
// n in file order, then the policy's.
class Driver : public fake::QueuedPlatform {
public:
    Driver(const script::Script& opening, const Policy& policy, long long max_flips,
           bool keep_script)
        : opening_(opening), policy_(policy), max_flips_(max_flips), keep_script_(keep_script)
    {
        take_actions(0, {});
    }

    // The order matters: the policy sees the clock before it moves, its events are written down
    // under n = flips_ + 1, and only then are they queued behind the opening's for the same n. The
    // stop comes last, so the script still holds the events of the final flip.
    void flip(SDL_Surface* /*screen*/, const platform::Frame& frame) override
    {
        Moment m;
        m.flip = flips_;
        m.clock = clock_;
        m.screen = frame.screen;
        m.value = frame.value;
        m.file = frame.file;
        m.game = frame.game;
        m.banner = frame.banner;
        Controls controls;
        controls.held_ = held_;
        policy_(m, controls);
        held_ = controls.held_;

        const long long n = flips_ + 1;
        for (const Controls::Event& e : controls.events_) {
            if (!keep_script_)
                break;
            switch (e.kind) {
            case Controls::Event::press: lines_ << at(n, "press " + std::to_string(e.value)); break;
            case Controls::Event::release:
                lines_ << at(n, "release " + std::to_string(e.value));
                break;
            case Controls::Event::time: lines_ << at(n, "time " + std::to_string(e.value)); break;
            }
        }
        flips_ = n;
        take_actions(n, controls.events_);
        // Only the policy's own stop sets stopped; a run cut at max_flips_ leaves it false.
        if (controls.stop_ || n >= max_flips_) {
            outcome.stopped = controls.stop_;
            outcome.last_flip = n - 1;
            throw StopRun{};
        }
    }
    void mixer_call(platform::MixerCall, const char*) override { ++outcome.mixer_calls; }
    void run_launcher() override
    {
        outcome.left = true;
        outcome.last_flip = flips_ - 1;
    }

    std::string lines() const { return lines_.str(); }
    Outcome outcome;

private:
    // next_ only moves forward, so the opening's actions must come in order of flip. A time action
    // sets the clock and suppresses the tick: with a clock of 500 and a tick of 20, the next flip
    // gives 520, or exactly 700 under "time 700". At n = 0 no flip has passed, so no tick is
    // added.
    void take_actions(long long n, const std::vector<Controls::Event>& extra)
    {
        bool timed = false;
        for (; next_ < opening_.actions.size() &&
               static_cast<long long>(opening_.actions[next_].flip) == n;
             ++next_) {
            const script::Action& a = opening_.actions[next_];
            if (a.kind == script::Action::time) {
                clock_ = a.value;
                timed = true;
            } else {
                queue_button(a.kind == script::Action::press, static_cast<int>(a.value));
            }
        }
        for (const Controls::Event& e : extra) {
            if (e.kind == Controls::Event::time) {
                clock_ = e.value;
                timed = true;
            } else {
                queue_button(e.kind == Controls::Event::press, static_cast<int>(e.value));
            }
        }
        if (n > 0 && !timed)
            clock_ += opening_.tick;
    }

    script::Script opening_;
    const Policy& policy_;
    long long max_flips_;
    bool keep_script_;
    // Buttons the policy pressed and has not released. Presses from the opening are not counted.
    std::vector<int> held_;
    std::ostringstream lines_;
    long long flips_ = 0;
    size_t next_ = 0;
};

namespace {

// A fresh process starts with every game global at 0.
void reset_globals()
{
    mode = level = speed = ship_speed = original_speed = 0;
    item_use = items = item_freq = life = columns = gapState = 0;
    combo = combo_state = bgX = sound_state = 0;
    score = high_score = 0;
}

}  // namespace

Outcome play(const std::string& dir, const std::string& opening, const Policy& policy,
             long long max_flips, bool keep_script)
{
    Outcome result;
    script::Script parsed;
    script::ParseError error;
    // An end line is added for the parser; the driver goes by max_flips instead.
    if (!script::parse(opening + "\nend 999999999\n", &parsed, &error)) {
        ADD_FAILURE() << "opening, line " << error.line << ": " << error.message;
        return result;
    }
    char old_dir[PATH_MAX];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(dir.c_str()) != 0) {
        ADD_FAILURE() << "cannot enter " << dir;
        return result;
    }

    // Several plays can share one process, so what the last one left must go before the game
    // starts.
    reset_globals();
    Driver driver(parsed, policy, max_flips, keep_script);
    platform::install(&driver);
#if defined(__SANITIZE_ADDRESS__)
    // SDL started a second time in one process forgets the display surface
    // of the first start; the game starts it once per process. The game's
    // own leaks are checked where it runs alone: in gaprunner-replay.
    __lsan_disable();
#endif
    try {
        if (run_game() != 0)
            ADD_FAILURE() << "the game did not start";
    } catch (const StopRun&) {
        // The throw cut run_game() short, so the game's cleanup is called from here.
        clean_up();
    }
    SDL_Quit();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    // The driver is a local, so the platform must not keep pointing at it after the return.
    platform::install(nullptr);
    if (chdir(old_dir) != 0)
        ADD_FAILURE() << "cannot return to " << old_dir;

    result = driver.outcome;
    result.script = opening;
    if (!result.script.empty() && result.script.back() != '\n')
        result.script += '\n';
    result.script += driver.lines();
    return result;
}

namespace {

int distance_to(int y, int lo, int hi)
{
    if (y < lo)
        return lo - y;
    if (y > hi)
        return y - hi;
    return 0;
}

// The seven heights at which the whole ship lies within the gap of `slot`.
void gap_window(int slot, int* lo, int* hi)
{
    *lo = 30 * slot - 30;
    *hi = *lo + 6;
}

}  // namespace

// Returns -1 to lower y, 1 to raise it and 0 to stay. The target is the item's heights when the
// item comes before the next column, otherwise the better of that column's two gaps.
int Pilot::direction(const GameState& g, bool collect)
{
    const ship& s = g.player;
    const item& it = g.pickup;
    const column_position* next = nullptr;
    for (const column_position& c : g.cols) {
        // The wall's right edge decides, so a column the ship is still passing stays the target.
        if (s.x < c.wall.x + c.wall.width) {
            next = &c;
            break;
        }
    }
    // Heights at which the ship overlaps the item, with a little margin.
    const int item_lo = std::max(0, it.y - 20);
    const int item_hi = std::min(216, it.y + 20);
    const bool item_ahead = it.x + it.width >= s.x;

    int lo = 0;
    int hi = 0;
    if (collect && item_ahead && (!next || it.x < next->wall.x)) {
        lo = item_lo;
        hi = item_hi;
    } else if (next) {
        // Of the two gaps, the nearer; when the item follows this column,
        // the one nearer to it counts for a little.
        const bool item_after = collect && it.x >= next->wall.x + next->wall.width &&
                                it.x < next->wall.x + 120;
        // With s.y = 100, slots 3 and 6 give ranges 60 to 66 and 150 to 156, costing 34 and 50, so
        // slot 3 wins. An item behind the column at y 150 adds 67 / 2 = 33 to slot 3 and nothing
        // to slot 6, which then wins by 50 to 67. On a tie the first gap stays.
        int best = INT_MAX;
        for (const gap* gp : {&next->first, &next->second}) {
            int glo = 0;
            int ghi = 0;
            gap_window(gp->slot, &glo, &ghi);
            int cost = distance_to(s.y, glo, ghi);
            if (item_after)
                cost += distance_to(glo + 3, item_lo, item_hi) / 2;
            if (cost < best) {
                best = cost;
                lo = glo;
                hi = ghi;
            }
        }
    } else {
        return 0;
    }
    if (s.y > hi)
        return -1;
    if (s.y < lo)
        return 1;
    return 0;
}

// Button 0 lowers y and button 4 raises it. The unwanted one is released before the other is
// pressed, so they are not left down together. Nothing is sent when the held button is already
// right.
void Pilot::steer(const GameState& g, bool collect, Controls& controls)
{
    const int dir = direction(g, collect);
    const int want = dir < 0 ? 0 : dir > 0 ? 4 : -1;
    for (int button : {0, 4}) {
        if (button != want && controls.held(button))
            controls.release(button);
    }
    if (want >= 0 && !controls.held(want))
        controls.press(want);
}

void Pilot::let_go(Controls& controls)
{
    for (int button : {0, 4}) {
        if (controls.held(button))
            controls.release(button);
    }
}

}  // namespace steer
