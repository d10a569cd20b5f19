// The desktop game on a virtual X display (Xvfb): it ends with status 1 and
// a line saying so within two seconds of its display going away, whatever
// screen it is on, and SIGTERM and SIGINT still end it as closing its
// window does (status 0) on every screen. The player's controls, from the
// settings file and from the controls screen, drive it. gaprunner-replay --window ends
// as the game does when its display goes, and as a stopped command on the
// signals.
//
// The screens are reached as a player would, with xdotool's key presses,
// and recognised by what the window shows: a new still picture after each
// press through the title and the menus, a picture that changes at every
// pass once a game runs.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "reliability/run.h"
#include "support/replay.h"
#include "window/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The bound for the display loss is two seconds in every build: the game
// notices at its next pass and ends without its exit handlers, so the real
// figure is tens of milliseconds (printed by each test). Leaving on a signal
// goes through the game's clean-up and, in the sanitizer build, the leak
// check, which on a busy machine takes seconds: "promptly" is held to a
// looser bound there.
const auto display_loss_bound = 2s;
#ifdef DESKTOP_TESTS_SANITIZED
const auto signal_bound = 30s;
#else
const auto signal_bound = 5s;
#endif
// Past this, the game is taken for hung and killed.
const auto hang_limit = 60s;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Forks and runs `argv` with `env` added to the environment; stdout and
// stderr go to `output` (or stay ours when empty).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, const std::string& output, int keep_fd = -1)
{
    std::vector<std::string> args = argv;
    std::vector<char*> arg_pointers;
    for (std::string& a : args)
        arg_pointers.push_back(&a[0]);
    arg_pointers.push_back(nullptr);
    std::vector<std::string> vars = env;
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // Child: its own process group, so that nothing of the test's terminal
    // reaches it, and only what it is given.
    setpgid(0, 0);
    for (std::string& v : vars)
        putenv(&v[0]);
    if (!dir.empty() && chdir(dir.c_str()) != 0)
        _exit(126);
    if (!output.empty()) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            _exit(126);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keep_fd)
            close(fd);
    }
    execvp(arg_pointers[0], arg_pointers.data());
    _exit(127);
}

// Waits up to `limit` for `pid` to end; false if it is still running.
bool wait_for(pid_t pid, Clock::duration limit, int* status)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(pid, status, WNOHANG);
        if (done == pid)
            return true;
        if (done < 0 || Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
}

std::string describe_status(int status)
{
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The test's own look at the display: the game's window and what it shows.
class Viewer {
public:
    explicit Viewer(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~Viewer() { close(); }

    bool connected() const { return display_ != nullptr; }

    // Closed before the server goes: libX11 would end this very process on
    // the broken connection.
    void close()
    {
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
    }

    // The game is the only client: its window is the mapped top-level one.
    // It gets the keyboard, wherever the pointer is.
    bool find_window()
    {
        Window root_return, parent;
        Window* children = nullptr;
        unsigned count = 0;
        const Window root = DefaultRootWindow(display_);
        if (!XQueryTree(display_, root, &root_return, &parent, &children, &count))
            return false;
        for (unsigned i = 0; i < count && !window_; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
                a.width > 1 && a.height > 1)
                window_ = children[i];
        }
        if (children)
            XFree(children);
        if (window_) {
            XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
            XSync(display_, False);
        }
        return window_ != 0;
    }

    // A fingerprint of the window's picture; 0 while it shows one colour
    // only (not drawn yet).
    std::uint64_t picture()
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, window_, &a))
            return 0;
        XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!image)
            return 0;
        // The raw rows, four bytes a pixel: a 24-bit display's 32-bit pixels.
        const size_t size = static_cast<size_t>(image->bytes_per_line) * image->height;
        const auto* words = reinterpret_cast<const std::uint32_t*>(image->data);
        std::uint64_t hash = 14695981039346656037ull;
        bool uniform = true;
        for (size_t i = 0; i < size / 4; ++i) {
            uniform = uniform && words[i] == words[0];
            hash = (hash ^ words[i]) * 1099511628211ull;
        }
        XDestroyImage(image);
        return uniform ? 0 : hash;
    }

private:
    Display* display_;
    Window window_ = 0;
};

// The game in a temporary copy of the data, on the virtual display.
class DesktopGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<desktop_test::Xvfb>(1280, 1024);
        if (!server_->ok())
            GTEST_SKIP() << "no virtual display: " << server_->why();
        ASSERT_TRUE(desktop_test::on_path("xdotool"))
            << "xdotool is not installed (scripts/install-deps installs it)";
        if (start_at_setup_)
            start_game();
    }

    // The player's settings live in the sandbox, never in the home of
    // whoever runs the tests.
    std::vector<std::string> game_environment() const
    {
        return {"DISPLAY=" + server_->name(), "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY=",
                "SDL_VIDEODRIVER=x11", "XDG_CONFIG_HOME=" + box_.path("config")};
    }

    void start_game()
    {
        pid_ = spawn({GAPRUNNER_GAME}, game_environment(), box_.dir(), box_.path("stderr.txt"));
        ASSERT_GT(pid_, 0);
        viewer_ = std::make_unique<Viewer>(server_->name());
        ASSERT_TRUE(viewer_->connected()) << "cannot open " << server_->name();
    }

    void TearDown() override
    {
        viewer_.reset();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status;
            waitpid(pid_, &status, 0);
        }
    }

    std::string errors() const { return box_.read_file("stderr.txt"); }

    // Until `done` holds, checked every 50 ms; false after `limit`.
    static bool wait_until(const std::function<bool()>& done, Clock::duration limit)
    {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    bool game_running() const
    {
        int status;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

    // A picture that holds still for a moment and is not `previous`.
    bool new_still_picture(std::uint64_t previous, Clock::duration limit = 20s)
    {
        return wait_until(
            [&] {
                const std::uint64_t a = viewer_->picture();
                std::this_thread::sleep_for(150ms);
                const std::uint64_t b = viewer_->picture();
                if (a != 0 && a == b && a != previous) {
                    shown_ = a;
                    return true;
                }
                return false;
            },
            limit);
    }

    // Pictures that change from one look to the next: a game runs.
    bool moving_pictures()
    {
        return wait_until(
            [&] {
                const std::uint64_t a = viewer_->picture();
                std::this_thread::sleep_for(100ms);
                const std::uint64_t b = viewer_->picture();
                std::this_thread::sleep_for(100ms);
                const std::uint64_t c = viewer_->picture();
                shown_ = c;
                return a != 0 && a != b && b != c;
            },
            20s);
    }

    void press(const char* key)
    {
        const pid_t p = spawn({"xdotool", "key", key}, {"DISPLAY=" + server_->name()}, "", "");
        int status = 0;
        ASSERT_TRUE(wait_for(p, 20s, &status)) << "xdotool " << key << " hangs";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "xdotool " << key << ": " << describe_status(status);
    }

    // Presses `key` and waits for the still picture of the next screen.
    void press_to_still(const char* key, const char* screen)
    {
        const std::uint64_t before = shown_;
        press(key);
        ASSERT_TRUE(new_still_picture(before)) << "the " << screen << " never showed";
    }

    void reach_title()
    {
        ASSERT_TRUE(wait_until([&] { return !game_running() || viewer_->find_window(); }, 30s))
            << "the game's window never appeared";
        ASSERT_TRUE(game_running()) << "the game ended at start: " << errors();
        ASSERT_TRUE(new_still_picture(0)) << "the title never showed";
    }
    void reach_menu()
    {
        reach_title();
        press_to_still("space", "main menu");
    }
    void reach_ship_selection()
    {
        reach_menu();
        press("Down");  // the menu's second entry, arcade: the entry's picture changes
        ASSERT_TRUE(new_still_picture(shown_)) << "the menu's arcade entry never showed";
        press_to_still("Return", "ship selection");
    }
    void reach_theme_selection()
    {
        reach_ship_selection();
        press_to_still("Return", "theme selection");
    }
    void reach_arcade_game()
    {
        reach_theme_selection();
        press("Return");
        ASSERT_TRUE(moving_pictures()) << "the arcade game never started";
    }
    void reach_pause()
    {
        reach_arcade_game();
        press_to_still("Escape", "pause");
    }
    // Left alone, the ship is pushed out by the columns, its last life
    // mostly some ten seconds after the start; the items it happens to
    // pick up can make that longer.
    void reach_results()
    {
        reach_arcade_game();
        ASSERT_TRUE(new_still_picture(shown_, 120s)) << "the arcade game never ended";
    }
    // The main menu's first entry opens story mode with a picture.
    void reach_story_picture()
    {
        reach_menu();
        press_to_still("Return", "story's first picture");
    }

    void reach(const std::string& screen)
    {
        using Way = void (DesktopGame::*)();
        static const std::pair<const char*, Way> ways[] = {
            {"title", &DesktopGame::reach_title},
            {"menu", &DesktopGame::reach_menu},
            {"ships", &DesktopGame::reach_ship_selection},
            {"themes", &DesktopGame::reach_theme_selection},
            {"game", &DesktopGame::reach_arcade_game},
            {"pause", &DesktopGame::reach_pause},
            {"results", &DesktopGame::reach_results},
            {"picture", &DesktopGame::reach_story_picture},
        };
        for (const auto& way : ways) {
            if (screen == way.first)
                return (this->*way.second)();
        }
        FAIL() << "no way to reach " << screen;
    }

    // Waits for the game to end; false if it outlives the hang limit
    // (TearDown then kills it). *took counts from `start`.
    bool ended_since(Clock::time_point start, int* status, Clock::duration* took)
    {
        if (!wait_for(pid_, hang_limit, status))
            return false;
        *took = Clock::now() - start;
        pid_ = -1;
        return true;
    }

    bool start_at_setup_ = true;
    std::unique_ptr<desktop_test::Xvfb> server_;
    replay::Sandbox box_;
    pid_t pid_ = -1;
    std::unique_ptr<Viewer> viewer_;
    std::uint64_t shown_ = 0;
};

class DisplayLoss : public DesktopGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(DisplayLoss, EndsTheGameWithStatus1AndSaysSo)
{
    reach(GetParam());
    if (HasFatalFailure() || IsSkipped())
        return;
    viewer_->close();
    const auto start = Clock::now();
    server_->stop();
    int status = 0;
    Clock::duration took{};
    ASSERT_TRUE(ended_since(start, &status, &took))
        << "the game outlived its display by " << seconds(hang_limit) << " s";
    std::printf("  game gone %.3f s after the X server was told to end\n", seconds(took));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << describe_status(status);
    EXPECT_LE(took, display_loss_bound) << "took " << seconds(took) << " s";
    const std::string said = errors();
    EXPECT_NE(said.find("gaprunner: the display was lost"), std::string::npos) << said;
    // One line, and nothing from the sanitizers or libX11's own handler.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_FALSE(reliability::has_sanitizer_report(said)) << said;
}

INSTANTIATE_TEST_SUITE_P(OnScreen, DisplayLoss,
                         ::testing::Values("title", "menu", "game", "pause", "results"),
                         [](const auto& info) { return std::string(info.param); });

struct SignalCase {
    const char* screen;
    int signal;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name << " on " << c.screen; }

class EndingSignal : public DesktopGame, public ::testing::WithParamInterface<SignalCase> {};

// The game leaves as from its main menu: everything released, status 0.
TEST_P(EndingSignal, EndsTheGamePromptly)
{
    const SignalCase& c = GetParam();
    reach(c.screen);
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto start = Clock::now();
    kill(pid_, c.signal);
    int status = 0;
    Clock::duration took{};
    ASSERT_TRUE(ended_since(start, &status, &took))
        << "the game outlived " << c.name << " by " << seconds(hang_limit) << " s";
    std::printf("  game gone %.3f s after %s\n", seconds(took), c.name);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe_status(status);
    EXPECT_LE(took, signal_bound) << "took " << seconds(took) << " s";
    EXPECT_FALSE(reliability::has_sanitizer_report(errors())) << errors();
}

// Both signals where the game waits for a button and where it runs on its
// own; one of them on each other screen, in turn.
INSTANTIATE_TEST_SUITE_P(
    OnScreen, EndingSignal,
    ::testing::Values(SignalCase{"title", SIGTERM, "SIGTERM"}, SignalCase{"title", SIGINT, "SIGINT"},
                      SignalCase{"menu", SIGTERM, "SIGTERM"}, SignalCase{"ships", SIGINT, "SIGINT"},
                      SignalCase{"themes", SIGTERM, "SIGTERM"}, SignalCase{"picture", SIGINT, "SIGINT"},
                      SignalCase{"game", SIGTERM, "SIGTERM"}, SignalCase{"game", SIGINT, "SIGINT"},
                      SignalCase{"pause", SIGTERM, "SIGTERM"}, SignalCase{"results", SIGINT, "SIGINT"}),
    [](const auto& info) { return std::string(info.param.screen) + "_" + info.param.name; });

// --- the player's controls -------------------------------------------------

// The game with a settings file of the player's, or none.
class PlayersControls : public DesktopGame {
protected:
    PlayersControls() { start_at_setup_ = false; }

    std::string settings_name() const { return "config/gaprunner/gaprunner.ini"; }
    void write_settings(const std::string& text)
    {
        ASSERT_EQ(std::system(("mkdir -p " + box_.path("config/gaprunner")).c_str()), 0);
        box_.write_file(settings_name(), text);
    }

    // No new picture for a while after `key`: the key presses nothing here.
    void press_to_nothing(const char* key)
    {
        const std::uint64_t before = shown_;
        press(key);
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(viewer_->picture(), before) << key << " still presses something";
    }
};

TEST_F(PlayersControls, TheFirstRunWritesTheDefaultsFile)
{
    start_game();
    reach_title();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(box_.exists(settings_name()));
    const std::string text = box_.read_file(settings_name());
    EXPECT_NE(text.find("\n[keys]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nup = Up, W, Keypad 8\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[pad]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nconfirm = a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[window]\n"), std::string::npos) << text;
    EXPECT_EQ(errors(), "");
    // The defaults drive the game.
    press_to_still("space", "main menu");
}

// confirm = K: K goes on from the title and chooses in the menus; Return
// and Space, its defaults, press nothing. A bad line beside it is said in
// one line and ignored, and the file is left as the player wrote it.
TEST_F(PlayersControls, ARemappedKeyDrivesTheGame)
{
    const std::string mine = "# mine\n[keys]\nconfirm = K\nup = Joystick\n";
    write_settings(mine);
    start_game();
    reach_title();
    if (HasFatalFailure() || IsSkipped())
        return;
    press_to_nothing("Return");
    press_to_nothing("space");
    press_to_still("k", "main menu");
    press("Down");
    ASSERT_TRUE(new_still_picture(shown_)) << "the menu's arcade entry never showed";
    press_to_still("k", "ship selection");
    EXPECT_EQ(errors(), "gaprunner: " + box_.path(settings_name()) +
                            ":4: unknown key \"Joystick\"; the line is ignored\n");
    EXPECT_EQ(box_.read_file(settings_name()), mine);
}

// gaprunner --controls, as a player uses it: a key for UP and one for
// CONFIRM, Escape for the others; the file says so, and the game then
// takes the new keys.
TEST_F(PlayersControls, TheControlsScreenSetsTheKeysTheGameTakes)
{
    const pid_t screen = spawn({GAPRUNNER_GAME, "--controls"}, game_environment(), box_.dir(),
                               box_.path("controls.txt"));
    ASSERT_GT(screen, 0);
    {
        Viewer viewer(server_->name());
        ASSERT_TRUE(viewer.connected());
        ASSERT_TRUE(wait_until([&] { return viewer.find_window() && viewer.picture() != 0; }, 30s))
            << "the controls screen never showed: " << box_.read_file("controls.txt");
        // UP, DOWN, CONFIRM, PAUSE, ABANDON, SOUND ON, SOUND OFF: after each
        // press the screen asks for the next.
        const char* keys[] = {"i", "Escape", "k", "Escape", "Escape", "Escape", "Escape"};
        for (const char* key : keys) {
            const std::uint64_t before = viewer.picture();
            press(key);
            ASSERT_TRUE(wait_until([&] { return viewer.picture() != before; }, 20s))
                << "the screen took no " << key;
        }
        ASSERT_TRUE(wait_until([&] { return box_.exists(settings_name()); }, 20s));
        std::this_thread::sleep_for(200ms);
        press("space");  // leaves the screen
    }
    int status = 0;
    ASSERT_TRUE(wait_for(screen, hang_limit, &status)) << "the controls screen never ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe_status(status);
    EXPECT_EQ(box_.read_file("controls.txt"),
              "gaprunner: the controls are saved in " + box_.path(settings_name()) + "\n");
    const std::string text = box_.read_file(settings_name());
    EXPECT_NE(text.find("\nup = I\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ndown = Down, S, Keypad 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nconfirm = K\n"), std::string::npos) << text;

    start_game();
    reach_title();
    if (HasFatalFailure() || IsSkipped())
        return;
    press_to_nothing("Return");
    press_to_still("k", "main menu");
    press("Down");
    ASSERT_TRUE(new_still_picture(shown_)) << "the menu's arcade entry never showed";
    press("i");
    ASSERT_TRUE(new_still_picture(shown_)) << "I never moved the menu back up";
    press_to_nothing("Up");
    EXPECT_EQ(errors(), "");
}

// --- gaprunner-replay --window -----------------------------------------------

struct ReplayEnding {
    const char* name;
    int signal;  // 0: the display goes away
};

void PrintTo(const ReplayEnding& c, std::ostream* out) { *out << c.name; }

class ReplayWindow : public ::testing::TestWithParam<ReplayEnding> {};

// A scripted run shown in a window ends as the game does when its display
// goes away (one line, status 1), and as a stopped command on SIGTERM and
// SIGINT (killed by the signal, its trace whole up to its last line). The
// display's loss is tried on a few runs: where it hung, it hung only in
// some.
TEST_P(ReplayWindow, EndsWhenItsDisplayGoesOrASignalComes)
{
    const ReplayEnding& c = GetParam();
    const int runs = c.signal == 0 ? 4 : 1;
    for (int run = 0; run < runs; ++run) {
        desktop_test::Xvfb server(1280, 1024);
        if (!server.ok())
            GTEST_SKIP() << "no virtual display: " << server.why();
        replay::Sandbox box;
        box.write_file("script.txt", "end 100000000\n");
        pid_t pid = spawn({GAPRUNNER_REPLAY, "--window", "--trace", "trace.jsonl", "script.txt"},
                          {"DISPLAY=" + server.name(), "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY=",
                           "SDL_VIDEODRIVER=x11"},
                          box.dir(), box.path("stderr.txt"));
        ASSERT_GT(pid, 0);
        {
            Viewer viewer(server.name());
            ASSERT_TRUE(viewer.connected());
            const auto deadline = Clock::now() + 30s;
            int status = 0;
            while (!viewer.find_window() && Clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0)
                std::this_thread::sleep_for(50ms);
            ASSERT_TRUE(viewer.find_window()) << "the replay's window never appeared: "
                                              << box.read_file("stderr.txt");
            // A few passes shown.
            std::this_thread::sleep_for(500ms);
        }
        const auto start = Clock::now();
        if (c.signal == 0)
            server.stop();
        else
            kill(pid, c.signal);
        int status = 0;
        const bool ended = wait_for(pid, hang_limit, &status);
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << c.name << ", run " << run + 1 << ": the replay outlived it by "
                           << seconds(hang_limit) << " s";
        std::printf("  replay gone %.3f s after %s\n", seconds(Clock::now() - start), c.name);
        const std::string said = box.read_file("stderr.txt");
        if (c.signal == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << describe_status(status);
            EXPECT_NE(said.find("the display was lost"), std::string::npos) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << describe_status(status);
            EXPECT_EQ(said, "");
            const std::string trace = box.read_file("trace.jsonl");
            ASSERT_FALSE(trace.empty());
            EXPECT_EQ(trace.back(), '\n') << "the trace ends inside a line";
            EXPECT_EQ(trace.find("\"end\""), std::string::npos) << "a stopped run has no end line";
        }
        EXPECT_FALSE(reliability::has_sanitizer_report(said)) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayWindow,
                         ::testing::Values(ReplayEnding{"display_lost", 0}, ReplayEnding{"SIGTERM", SIGTERM},
                                           ReplayEnding{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
