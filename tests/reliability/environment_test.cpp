// A machine without the things a game may take for granted: a sound device,
// a joystick, a display, the right to write in the current directory.
#include <gtest/gtest.h>
#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/replay.h"

namespace {

using namespace reliability;

// The seven arcade games: every effect, all seven pieces of music, the pause,
// the sound switch and the results with their best-score file.
struct ArcadeRun {
    ArcadeRun()
    {
        box.write_file("script.txt",
                       read_file(std::string(RELIABILITY_SCRIPTS_DIR) + "/arcade-seven-themes.txt"));
        char traces[] = "/tmp/gaprunner-trace-XXXXXX";
        trace_dir = mkdtemp(traces);
        chmod(trace_dir.c_str(), 0777);
        command.argv = {GAPRUNNER_REPLAY, "--trace", trace_dir + "/trace.jsonl", "script.txt"};
        command.dir = box.dir();
        command.timeout_seconds = 300;
    }
    ~ArcadeRun()
    {
        unlink((trace_dir + "/trace.jsonl").c_str());
        rmdir(trace_dir.c_str());
    }
    std::string trace() const { return read_file(trace_dir + "/trace.jsonl"); }

    replay::Sandbox box;
    std::string trace_dir;
    Command command;
};

// The mixer cannot open the device: the game plays the same, silently. The
// trace still lists every mixer call the game makes.
TEST(Environment, NoSoundDevicePlaysTheSameGameInSilence)
{
    ArcadeRun with_sound;
    const Outcome heard = run(with_sound.command);
    ASSERT_TRUE(heard.clean_exit(0)) << heard.describe();

    ArcadeRun silent;
    // ALSA with an empty configuration knows no device at all.
    silent.box.write_file("no-devices.conf", "");
    silent.command.env = {{"SDL_AUDIODRIVER", "alsa"},
                          {"ALSA_CONFIG_PATH", silent.box.path("no-devices.conf")}};
    const Outcome unheard = run(silent.command);
    ASSERT_TRUE(unheard.clean_exit(0)) << unheard.describe();
    // ALSA says why it could not open its device (the game says nothing).
    EXPECT_NE(unheard.errors.find("ALSA"), std::string::npos)
        << "the sound device was not missing after all: " << unheard.errors;

    EXPECT_TRUE(check_trace(silent.trace()).empty());
    EXPECT_EQ(silent.trace(), with_sound.trace());
}

// Without a joystick nothing reaches the game on the console, and on the
// desktop without a keyboard either: the title screen waits for ever, it
// neither stops nor fails. A SIGTERM then ends it the way closing its window
// does: everything released, exit status 0. (On the console SDL turns the
// signal into its quit event as well, and the game leaves as from its menu;
// with no launcher on this machine that too is status 0.)
TEST(Environment, NoJoystickTheTitleScreenWaits)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int joysticks = SDL_NumJoysticks();
    SDL_Quit();
    if (joysticks > 0)
        GTEST_SKIP() << "a joystick is attached to this machine";

    replay::Sandbox box;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(box.dir().c_str()) != 0)
            _exit(126);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", box.path("config").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(GAPRUNNER_GAME, GAPRUNNER_GAME, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    bool ended_by_sigterm = true;
    if (done == 0) {
        kill(pid, SIGTERM);
        // A minute at most (under emulation too); then it is killed and the
        // test fails rather than hangs.
        pid_t ended = 0;
        for (int tenths = 0; tenths < 600 && ended == 0; ++tenths) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ended = waitpid(pid, &status, WNOHANG);
        }
        if (ended == 0) {
            ended_by_sigterm = false;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    EXPECT_EQ(done, 0) << "the game ended by itself, status " << status;
    EXPECT_TRUE(ended_by_sigterm) << "the game did not end within a minute of a SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Without a display the desktop game stops at once with status 1, as when
// SDL cannot start, instead of running where nobody can see it.
TEST(Environment, NoDisplayStopsTheDesktopGameWithStatus1)
{
#ifdef GAPRUNNER_CONSOLE_GAME
    GTEST_SKIP() << "the console's game draws on its own display, found without a window system";
#endif
    replay::Sandbox box;
    Command c;
    c.argv = {GAPRUNNER_GAME};
    c.dir = box.dir();
    c.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    c.env = {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", box.path("config")}};
    c.timeout_seconds = 30;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(1)) << out.describe();
}

// A directory the player cannot write to: the seven games play exactly as in
// one they can, the new best being kept in memory instead of in the file.
TEST(Environment, NoWritePermissionPlaysTheSameGames)
{
    ArcadeRun writable;
    chmod(writable.box.dir().c_str(), 0777);
    writable.command.unprivileged = geteuid() == 0;
    const Outcome wrote = run(writable.command);
    ASSERT_TRUE(wrote.clean_exit(0)) << wrote.describe();
    ASSERT_TRUE(writable.box.exists("score.sav"));

    ArcadeRun read_only;
    chmod(read_only.box.path("script.txt").c_str(), 0644);
    chmod(read_only.box.dir().c_str(), 0555);
    read_only.command.unprivileged = geteuid() == 0;
    const Outcome kept = run(read_only.command);
    chmod(read_only.box.dir().c_str(), 0755);
    ASSERT_TRUE(kept.clean_exit(0)) << kept.describe();
    EXPECT_FALSE(read_only.box.exists("score.sav"));

    EXPECT_TRUE(check_trace(read_only.trace()).empty());
    EXPECT_EQ(read_only.trace(), writable.trace());
    EXPECT_NE(read_only.trace().find("\"high_score.png\""), std::string::npos);
}

// A start that fails says what failed, in one line of the program's own:
// the sound when the audio driver cannot start, the display when there is
// none, and nothing of the libraries' besides.
struct FailedStart {
    const char* what;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;
    const char* line_start;  // the one line's beginning
    const char* mentions;    // and something it names
};

void PrintTo(const FailedStart& f, std::ostream* out) { *out << f.what; }

class FailedStarts : public ::testing::TestWithParam<FailedStart> {};

TEST_P(FailedStarts, SayWhatFailedInOneLine)
{
    const FailedStart& f = GetParam();
#ifdef GAPRUNNER_CONSOLE_GAME
    if (f.argv[0] == GAPRUNNER_GAME)
        GTEST_SKIP() << "the console's game needs no window system and says nothing of its own "
                        "when SDL cannot start";
#endif
    replay::Sandbox box;
    box.write_file("script.txt", "end 5\n");
    Command c;
    c.argv = f.argv;
    c.dir = box.dir();
    c.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XDG_RUNTIME_DIR"};
    c.env = f.env;
    c.env.emplace_back("XDG_CONFIG_HOME", box.path("config"));  // the settings file, in the sandbox
    c.timeout_seconds = 60;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(1)) << f.what << ": " << out.describe();
    const std::vector<std::string> lines = split_lines(out.errors);
    ASSERT_EQ(lines.size(), 1u) << f.what << ": " << out.errors;
    EXPECT_EQ(lines[0].compare(0, std::strlen(f.line_start), f.line_start), 0) << f.what << ": " << lines[0];
    EXPECT_NE(lines[0].find(f.mentions), std::string::npos) << f.what << ": " << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Environment, FailedStarts,
    ::testing::Values(
        FailedStart{"the game, no display", {GAPRUNNER_GAME}, {{"SDL_AUDIODRIVER", "dummy"}},
                    "gaprunner: no display", "DISPLAY"},
        FailedStart{"the game, an audio driver that does not exist",
                    {GAPRUNNER_GAME},
                    {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "no-such-driver"}},
                    "gaprunner: cannot start the sound", "no-such-driver"},
        FailedStart{"the game, PulseAudio without a server",
                    {GAPRUNNER_GAME},
                    {{"SDL_VIDEODRIVER", "dummy"},
                     {"SDL_AUDIODRIVER", "pulseaudio"},
                     {"PULSE_SERVER", "unix:/nonexistent/pulse"}},
                    "gaprunner: cannot start the sound", "pulseaudio"},
        FailedStart{"the replay, an audio driver that does not exist",
                    {GAPRUNNER_REPLAY, "script.txt"},
                    {{"SDL_AUDIODRIVER", "no-such-driver"}},
                    "gaprunner-replay: cannot start the sound", "no-such-driver"},
        FailedStart{"the replay's window, no display",
                    {GAPRUNNER_REPLAY, "--window", "script.txt"},
                    {{"SDL_AUDIODRIVER", "dummy"}},
                    "gaprunner-replay: cannot open the window", "not available"}),
    [](const ::testing::TestParamInfo<FailedStart>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
