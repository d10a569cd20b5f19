#include "support/autopilot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "globals.h"
#include "main.h"
#include "platform/script.h"
#include "support/queued_platform.h"
#include "support/replay.h"

namespace autopilot {

namespace {

const int up_button = 0;
const int down_button = 4;
const int confirm_button = 15;

// The heights at which a ship lies wholly inside a gap: 30 px of gap, 24 px
// of ship.
struct Range {
    int lo;
    int hi;
};

Range gap_window(const gap& g) { return {g.top, g.bottom - 24}; }

int distance(int y, Range r)
{
    if (y < r.lo)
        return r.lo - y;
    if (y > r.hi)
        return y - r.hi;
    return 0;
}

int steps_for(int pixels, int per_step) { return (pixels + per_step - 1) / per_step; }

// The first column whose right edge the ship has not passed yet.
const column_position* next_column(const GameState& g)
{
    for (const column_position& c : g.cols) {
        if (g.player.x < c.wall.x + c.wall.width)
            return &c;
    }
    return nullptr;
}

// A seven-pixel band inside `outer` around `y`, never narrower than a ship
// step, so the ship cannot jump over it.
Range band_around(int y, Range outer)
{
    Range r{y - 3, y + 3};
    if (r.lo < outer.lo) {
        r.hi += outer.lo - r.lo;
        r.lo = outer.lo;
    }
    if (r.hi > outer.hi) {
        r.lo -= r.hi - outer.hi;
        r.hi = outer.hi;
    }
    return r;
}

// Worth a detour: the item lies in front of the column, the ship reaches its
// height before it goes by, and gets back to the gap before the column has
// pushed it halfway to the left edge.
bool take_item(const GameState& g, const column_position& c, Range window, Range* target)
{
    const ship& s = g.player;
    const item& it = g.pickup;
    if (it.x + it.width < s.x || it.x >= c.wall.x)
        return false;
    const Range overlap{std::max(0, it.y - s.height + 1), std::min(240 - s.height, it.y + it.height - 1)};
    const int scroll = std::max(speed, 1);
    const int climb = std::max(ship_speed, 1);
    const int best_y = std::clamp((window.lo + window.hi) / 2, overlap.lo, overlap.hi);
    const int to_item = steps_for(distance(s.y, overlap), climb);
    const int back = steps_for(distance(best_y, window), climb);
    const int item_passes = (it.x + it.width - s.x) / scroll;
    const int column_arrives = std::max(0, (c.wall.x - (s.x + s.width)) / scroll);
    const int slack = s.x / scroll / 2;
    if (to_item > item_passes || to_item + back > column_arrives + slack)
        return false;
    *target = band_around(best_y, overlap);
    return true;
}

}  // namespace

int stick_direction(const GameState& g, Stick stick, bool collect_items)
{
    const ship& s = g.player;
    Range target{0, 0};
    switch (stick) {
    case Stick::idle:
        return 0;
    case Stick::block:
        // No gap reaches below 186.
        target = {240 - s.height - 6, 240 - s.height};
        break;
    case Stick::steer: {
        const column_position* c = next_column(g);
        if (!c)
            return 0;
        const Range first = gap_window(c->first);
        const Range second = gap_window(c->second);
        target = distance(s.y, second) < distance(s.y, first) ? second : first;
        if (collect_items)
            take_item(g, *c, target, &target);
        break;
    }
    }
    if (s.y > target.hi)
        return -1;
    if (s.y < target.lo)
        return 1;
    return 0;
}

void walk_menus(const platform::Frame& frame, int entry, Orders& orders)
{
    switch (frame.screen) {
    case platform::Screen::menu:
        orders.presses.push_back(frame.value < entry ? down_button : confirm_button);
        break;
    case platform::Screen::ships:
    case platform::Screen::themes:
        orders.presses.push_back(confirm_button);
        break;
    default:
        break;
    }
}

namespace {

// The platform of the child process: the scripted runs' clock and queue,
// with the commander's events added after the opening's at each flip.
class PilotPlatform : public fake::QueuedPlatform {
public:
    PilotPlatform(const script::Script& opening, const Commander& commander, long long max_flips,
                  std::string result_path)
        : opening_(opening),
          commander_(commander),
          max_flips_(max_flips),
          result_path_(std::move(result_path))
    {
        take_opening(0);
    }

    // Headless whatever the environment asks.
    void before_init() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void flip(SDL_Surface* /*screen*/, const platform::Frame& frame) override;
    void run_launcher() override { finish(false, "the game left from the main menu"); }

private:
    void take_opening(long long n);
    void queue(bool down, int button);
    void steer(const GameState& g, const Orders& orders);
    void confirm_picture(const platform::Frame& frame, const Orders& orders);
    [[noreturn]] void finish(bool ok, const std::string& why);

    script::Script opening_;
    const Commander& commander_;
    long long max_flips_;
    std::string result_path_;
    std::ostringstream lines_;
    long long flips_ = 0;
    size_t next_action_ = 0;
    // The picture screen of the last flip, and whether it was confirmed.
    bool last_was_picture_ = false;
    bool last_confirmed_ = false;
    std::string last_file_;
};

void PilotPlatform::take_opening(long long n)
{
    bool timed = false;
    for (; next_action_ < opening_.actions.size() &&
           static_cast<long long>(opening_.actions[next_action_].flip) == n;
         ++next_action_) {
        const script::Action& a = opening_.actions[next_action_];
        if (a.kind == script::Action::time) {
            clock_ = a.value;
            timed = true;
        } else {
            queue_button(a.kind == script::Action::press, static_cast<int>(a.value));
        }
    }
    if (n > 0 && !timed)
        clock_ += opening_.tick;
}

void PilotPlatform::queue(bool down, int button)
{
    queue_button(down, button);
    lines_ << "at " << flips_ << (down ? " press " : " release ") << button << "\n";
}

// The game's own direction flags say what is held: picture screens take
// every event and the level changes clear the flags.
void PilotPlatform::steer(const GameState& g, const Orders& orders)
{
    const int want = stick_direction(g, orders.stick, orders.collect_items);
    const bool up = g.dirs[up_0];
    const bool down = g.dirs[down_4];
    if (up && want != -1)
        queue(false, up_button);
    if (down && want != 1)
        queue(false, down_button);
    if (want == -1 && !up)
        queue(true, up_button);
    if (want == 1 && !down)
        queue(true, down_button);
}

// One press a screen: a poll-first screen flips once more after taking it.
void PilotPlatform::confirm_picture(const platform::Frame& frame, const Orders& orders)
{
    const std::string file = frame.file ? frame.file : "";
    const bool same_screen = last_was_picture_ && last_confirmed_ && file == last_file_;
    const bool confirm = orders.confirm_pictures && !same_screen;
    if (confirm)
        queue(true, confirm_button);
    last_was_picture_ = true;
    last_confirmed_ = confirm;
    last_file_ = file;
}

void PilotPlatform::flip(SDL_Surface* /*screen*/, const platform::Frame& frame)
{
    flips_ += 1;
    take_opening(flips_);
    Moment moment;
    moment.flips = flips_;
    moment.frame = &frame;
    moment.game = frame.screen == platform::Screen::game ? frame.game : nullptr;
    const Orders orders = commander_(moment);
    if (orders.stop)
        finish(true, "");
    if (flips_ >= max_flips_)
        finish(false, "no stop after " + std::to_string(max_flips_) + " flips");

    if (moment.game) {
        steer(*moment.game, orders);
        last_was_picture_ = false;
    } else if (frame.screen == platform::Screen::picture) {
        confirm_picture(frame, orders);
    } else {
        last_was_picture_ = false;
    }
    for (int button : orders.presses)
        queue(true, button);
    for (int button : orders.releases)
        queue(false, button);
    if (!orders.shot.empty())
        lines_ << "shot " << flips_ << " " << orders.shot << "\n";
}

// The child's only way out: the result file, then _exit (no destructors, no
// atexit handlers of a process that is a copy of the tests).
void PilotPlatform::finish(bool ok, const std::string& why)
{
    if (std::FILE* out = std::fopen(result_path_.c_str(), "w")) {
        std::fprintf(out, "%s %lld\n", ok ? "ok" : "failed", flips_);
        if (ok)
            std::fputs(lines_.str().c_str(), out);
        else
            std::fprintf(out, "%s\n", why.c_str());
        std::fclose(out);
    }
    _exit(0);
}

}  // namespace

Flight fly(const replay::Sandbox& box, const std::string& opening, const Commander& commander,
           long long max_flips)
{
    Flight flight;
    std::string head = opening;
    if (!head.empty() && head.back() != '\n')
        head += '\n';
    script::Script parsed;
    script::ParseError error;
    if (!script::parse(head + "end 1000000000\n", &parsed, &error)) {
        flight.error = "opening, line " + std::to_string(error.line) + ": " + error.message;
        return flight;
    }
    // The flight plays in a scratch directory of links to the sandbox's
    // files: what the game writes there (a new best score) replaces a link,
    // and the sandbox stays as the test made it for the replay.
    const replay::Sandbox scratch(box.dir());
    const std::string result_path = scratch.path("autopilot-result.txt");

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        flight.error = "cannot fork";
        return flight;
    }
    if (child == 0) {
        if (chdir(scratch.dir().c_str()) != 0)
            _exit(3);
        PilotPlatform pilot(parsed, commander, max_flips, result_path);
        platform::install(&pilot);
        const int status = run_game();
        _exit(status == 0 ? 4 : 5);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        flight.error = "the autopilot's process ended abnormally (status " + std::to_string(status) + ")";
        return flight;
    }
    std::istringstream result(scratch.read_file("autopilot-result.txt"));
    std::string verdict;
    result >> verdict >> flight.flips;
    result.ignore(1);
    std::string rest((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    if (verdict != "ok") {
        flight.error = verdict.empty() ? "no result from the autopilot" : rest;
        return flight;
    }
    flight.ok = true;
    flight.script = head + rest;
    return flight;
}

}  // namespace autopilot
