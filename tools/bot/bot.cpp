/*
 * Plays the real game in this process by standing in for its platform: clock and event calls are
 * answered from a script clock, and every flip hands control to the policy. The policy sees the
 * frame reported just before, and its orders become clock actions for the next flip and, if
 * wanted, script lines. A run ends when the flip throws or when the game returns by itself. The
 * forked variant does the same in a child and reads the outcome back as text from a pipe.
 */
#include "bot/bot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "globals.h"
#include "main.h"
#include "replay/script.h"
#include "replay/script_clock.h"
#include "platform/script_lines.h"
#include "startup.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime: allocations made in between are never leaks.
extern "C" void __lsan_disable();
extern "C" void __lsan_enable();
#endif

namespace bot {

// The press is ordered even when the button is already held, but the held list keeps each button
// once.
void Controls::press(int button)
{
    orders_.push_back({Order::press, static_cast<Uint32>(button), {}});
    if (!held(button))
        held_.push_back(button);
}

void Controls::release(int button)
{
    orders_.push_back({Order::release, static_cast<Uint32>(button), {}});
    held_.erase(std::remove(held_.begin(), held_.end(), button), held_.end());
}

// Compares with presses made through these controls only; a button pressed by the opening script
// counts as not held here.
void Controls::hold(int button, bool down)
{
    if (held(button) == down)
        return;
    if (down)
        press(button);
    else
        release(button);
}

void Controls::set_time(Uint32 ms) { orders_.push_back({Order::time, ms, {}}); }

void Controls::shot(const std::string& file) { orders_.push_back({Order::shot, 0, file}); }

bool Controls::held(int button) const
{
    return std::find(held_.begin(), held_.end(), button) != held_.end();
}

void Schedule::apply(const Moment& m, Controls& c) const
{
    // An order takes effect one flip after the frame at which it is given, so what is scheduled
    // for flip 10 is handed over at the frame whose flip is 9.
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

// No window and no sound device, the scripted runs' clock, and a queue of
// joystick 0 button events taken one at a time by the game: the opening's
// actions for a flip first, then the policy's.
class Driver : public platform::Platform, public shown::Observer {
public:
    // The policy is kept by reference and must outlive the driver.
    Driver(const script::Script& opening, const Policy& policy, long long max_flips, bool keep_script)
        : opening_(opening), policy_(policy), max_flips_(max_flips), keep_script_(keep_script)
    {
        clock_.flips_done(0);
    }

    // Headless whatever the environment asks.
    void before_init() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    Uint32 ticks() override { return clock_.now(); }
    int poll_event(SDL_Event* event) override { return clock_.poll(event); }

    // The frame comes just before its flip.
    void frame_shown(const shown::Frame& frame) override { frame_ = frame; }

    void flip(SDL_Surface* /*screen*/) override
    {
        // `frame_` is the driver's own copy, and `m.frame` points into it: the next frame shown
        // overwrites it, so a policy must not keep the pointer.
        const shown::Frame& frame = frame_;
        Moment m;
        m.flip = flips_;
        m.clock = clock_.now();
        m.screen = frame.screen;
        m.value = frame.value;
        m.file = frame.file;
        m.game = frame.screen == shown::Screen::game ? frame.game : nullptr;
        m.banner = frame.banner;
        m.frame = &frame;
        // Only the orders start afresh at each frame; the held buttons and the stop wish carry
        // over.
        controls_.orders_.clear();
        policy_(m, controls_);

        // The flip at which these orders take effect: the first frame has flip 0, so its orders
        // are stamped 1, in the script and for the clock alike.
        const long long n = flips_ + 1;
        actions_.clear();
        for (const Controls::Order& o : controls_.orders_) {
            if (keep_script_)
                write(n, o);
            // A shot exists only as a script line for a later replay; this run saves no picture.
            if (o.kind == Controls::Order::shot)
                continue;
            const auto kind = o.kind == Controls::Order::press     ? script::Action::press
                              : o.kind == Controls::Order::release ? script::Action::release
                                                                   : script::Action::time;
            actions_.push_back({kind, static_cast<std::uint64_t>(n), o.value});
        }
        flips_ = n;
        clock_.flips_done(static_cast<std::uint64_t>(n), actions_);
        // Tested after the orders have been written, so those of the last frame are still in the
        // script. With max_flips 100 the run ends at the frame whose flip is 99, and last_flip is
        // 99.
        if (controls_.stop_ || n >= max_flips_) {
            outcome.stopped = controls_.stop_;
            outcome.last_flip = n - 1;
            throw StopRun{};
        }
    }
    void mixer_call(platform::MixerCall, const char*) override { ++outcome.mixer_calls; }
    // Unlike a stop, this does not throw: the game goes on to its own end. `flips_` already counts
    // the last frame displayed, hence the minus 1.
    void run_launcher() override
    {
        outcome.left = true;
        outcome.last_flip = flips_ - 1;
    }

    std::string lines() const { return lines_.str(); }
    Outcome outcome;

private:
    void write(long long n, const Controls::Order& o)
    {
        const auto flip = static_cast<std::uint64_t>(n);
        switch (o.kind) {
        case Controls::Order::press: lines_ << script::press_line(flip, o.value); break;
        case Controls::Order::release: lines_ << script::release_line(flip, o.value); break;
        case Controls::Order::time: lines_ << script::time_line(flip, o.value); break;
        case Controls::Order::shot: lines_ << script::shot_line(flip, o.file); break;
        }
    }

    // Must stay declared before `clock_`, which is initialised from it.
    script::Script opening_;
    script::Clock clock_{opening_};
    const Policy& policy_;
    long long max_flips_;
    bool keep_script_;
    Controls controls_;
    std::vector<script::Action> actions_;
    std::ostringstream lines_;
    long long flips_ = 0;
    shown::Frame frame_;
};

namespace {

// A fresh process starts with every game global at 0.
void reset_globals()
{
// Expands to one assignment for each entry of GAME_VALUES, so a value added to that list is reset
// here too.
#define GAPRUNNER_ZERO_VALUE(type, name, lowest, highest, highest_in_story) name = 0;
    GAME_VALUES(GAPRUNNER_ZERO_VALUE)
#undef GAPRUNNER_ZERO_VALUE
}

std::string with_newline(std::string text)
{
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text;
}

}  // namespace

Outcome play(const std::string& dir, const std::string& opening, const Policy& policy,
             long long max_flips, bool keep_script)
{
    Outcome result;
    script::Script parsed;
    script::ParseError error;
    // The opening comes without an `end`, so one far beyond any normal run is added. It goes after
    // the text, which keeps the line numbers of errors true to the opening; the newline before it
    // closes an unfinished last line.
    if (!script::parse(opening + "\nend 999999999\n", &parsed, &error)) {
        result.error = "opening, line " + std::to_string(error.line) + ": " + error.message;
        return result;
    }
    char old_dir[PATH_MAX];
    // The working directory belongs to the whole process, as do the game's globals and the
    // installed platform, which is why two runs cannot overlap.
    if (!getcwd(old_dir, sizeof old_dir) || chdir(dir.c_str()) != 0) {
        result.error = "cannot enter " + dir;
        return result;
    }

    reset_globals();
    Driver driver(parsed, policy, max_flips, keep_script);
    // Both registrations must be in place before the game starts, as its first frame already needs
    // them.
    platform::install(&driver);
    shown::set_observer(&driver);
#if defined(__SANITIZE_ADDRESS__)
    // SDL started a second time in one process forgets the display surface
    // of the first start; the game starts it once per process. The game's
    // own leaks are checked where it runs alone: in gaprunner-replay.
    __lsan_disable();
#endif
    try {
        if (run_game() != 0)
            result.error = "the game did not start";
    } catch (const StopRun&) {
        // The exception left the game midway, so its clean-up is called from here; a run that
        // returns by itself does not pass this way.
        clean_up();
    }
    SDL_Quit();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    // The driver is a local object, so both pointers to it are withdrawn before it goes out of
    // scope.
    shown::set_observer(nullptr);
    platform::install(nullptr);
    if (chdir(old_dir) != 0 && result.error.empty())
        result.error = std::string("cannot return to ") + old_dir;

    // The driver's outcome replaces the whole result, so an error found above is carried across.
    const std::string why = result.error;
    result = driver.outcome;
    result.error = why;
    result.script = with_newline(opening) + driver.lines();
    return result;
}

Outcome play_apart(const std::string& dir, const std::string& opening, const Policy& policy,
                   long long max_flips)
{
    Outcome result;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        result.error = "cannot make a pipe";
        return result;
    }
    // Text still buffered would otherwise be copied into the child and might be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        result.error = "cannot fork";
        return result;
    }
    if (child == 0) {
        // The child's only way out: the outcome down the pipe, then _exit
        // (no destructors, no atexit handlers of a process that is a copy).
        close(pipe_ends[0]);
        const Outcome out = play(dir, opening, policy, max_flips);
        std::string error = out.error;
        // The error takes up exactly one line of the report; a newline inside it would push its
        // remainder into the script.
        std::replace(error.begin(), error.end(), '\n', ' ');
        const std::string report = std::to_string(out.stopped) + " " + std::to_string(out.left) +
                                   " " + std::to_string(out.last_flip) + " " +
                                   std::to_string(out.mixer_calls) + "\n" + error + "\n" + out.script;
        size_t done = 0;
        // A pipe may accept only part of a long report at a time. On failure the exit status 3
        // makes the parent discard what came through.
        while (done < report.size()) {
            const ssize_t n = ::write(pipe_ends[1], report.data() + done, report.size() - done);
            if (n <= 0)
                _exit(3);
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    // While the parent keeps its own writing end open, the read below would never see the end of
    // the data.
    close(pipe_ends[1]);
    std::string report;
    char buffer[65536];
    // Read to the end before waiting for the child: a report larger than the pipe holds would
    // block the child in its write, and both would wait forever. An interrupted read is tried
    // again.
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            report.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(pipe_ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.error = "the bot's process ended abnormally (status " + std::to_string(status) + ")";
        return result;
    }
    // A report starting "1 0 249 3", then an empty line, means stopped by the policy, not left,
    // last flip 249, three mixer calls and no error; the rest is the script.
    std::istringstream in(report);
    int stopped = 0;
    int left = 0;
    in >> stopped >> left >> result.last_flip >> result.mixer_calls;
    // Skips the newline after the numbers; without this the error would always read as empty.
    in.ignore(1);
    std::getline(in, result.error);
    result.stopped = stopped != 0;
    result.left = left != 0;
    result.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

}  // namespace bot
