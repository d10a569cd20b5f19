// The desktop program as a person meets it: its options, its exit statuses,
// and one line saying what went wrong when it cannot play.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "window/xvfb.h"
#include "reliability/run.h"
#include "support/replay.h"

namespace {

using reliability::Command;
using reliability::Outcome;

// Without a newline find() gives npos and substr() takes the whole text, so a single unfinished
// line comes back as it is.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

Outcome run_game(const std::vector<std::string>& args, const std::string& dir = "/")
{
    // The settings file it writes goes to a folder of the test's own.
    replay::Sandbox config("");
    Command c;
    c.argv = {GAPRUNNER_GAME};
    c.argv.insert(c.argv.end(), args.begin(), args.end());
    c.dir = dir;
    c.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    c.env = {{"SDL_AUDIODRIVER", "dummy"}, {"XDG_CONFIG_HOME", config.dir()}};
    c.timeout_seconds = 30;
    return reliability::run(c);
}

struct Case {
    std::vector<std::string> args;
    int status;
    const char* out_starts;  // the start of standard output
    // Compared only where `status` is not 0; a run that ends with 0 must leave standard error
    // empty.
    const char* err_starts;  // the start of standard error's first line
};

TEST(DesktopCommandLine, HelpVersionAndRefusals)
{
    const std::string usage = "usage: gaprunner [--fullscreen | --window] [--scale N]";
    // The --version row keeps a pointer into this string, so it must outlive the table and stay
    // unchanged.
    const std::string version = std::string("gaprunner ") + GAPRUNNER_VERSION + "\n";
    const Case cases[] = {
        {{"--help"}, 0, "usage: gaprunner", ""},
        {{"-h"}, 0, "usage: gaprunner", ""},
        {{"--scale", "3", "--help"}, 0, "usage: gaprunner", ""},
        {{"--version"}, 0, version.c_str(), ""},
        {{"--fullscreen", "--bogus"}, 2, "", "gaprunner: unknown option \"--bogus\""},
        {{"extra"}, 2, "", "gaprunner: unknown argument \"extra\""},
        {{"--scale"}, 2, "", "gaprunner: --scale needs a number"},
        {{"--scale", "0"}, 2, "", "gaprunner: --scale takes a whole number from 1 to 16, not \"0\""},
        {{"--scale", "big"}, 2, "", "gaprunner: --scale takes a whole number"},
    };
    for (const Case& c : cases) {
        const Outcome out = run_game(c.args);
        std::string text;
        for (const std::string& a : c.args)
            text += a + " ";
        EXPECT_TRUE(out.clean_exit(c.status)) << text << out.describe();
        // rfind() from position 0 can match only there, which makes it a test for a prefix.
        EXPECT_EQ(out.output.rfind(c.out_starts, 0), 0u) << text << "output: " << out.output;
        if (c.status == 0) {
            EXPECT_EQ(out.errors, "") << text;
        } else {
            // One line saying why, then the usage.
            EXPECT_EQ(first_line(out.errors).rfind(c.err_starts, 0), 0u) << text << "errors: " << out.errors;
            // The usage must begin right after the first newline: a first line of 35 characters,
            // such as `gaprunner: unknown argument "extra"`, puts it at 36.
            EXPECT_EQ(out.errors.find(usage), first_line(out.errors).size() + 1) << text << out.errors;
        }
        // The version is compared whole, so nothing may follow its line. Reading args[0] needs at
        // least one argument in each row.
        if (c.args[0] == "--version") {
            EXPECT_EQ(out.output, version);
        }
    }
}

// Any line of standard error that starts with `start`.
bool has_line(const std::string& errors, const std::string& start)
{
    // `at` stands at the start of a line on each pass, so a match in the middle of one does not
    // count. Text ending in a newline leaves it at the size, which ends the loop.
    size_t at = 0;
    while (at < errors.size()) {
        if (errors.compare(at, start.size(), start) == 0)
            return true;
        const size_t end = errors.find('\n', at);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return false;
}

TEST(Messages, WithoutADisplayTheGameSaysSoAndStopsWith1)
{
    const Outcome out = run_game({});
    EXPECT_TRUE(out.clean_exit(1)) << out.describe();
    EXPECT_TRUE(has_line(out.errors, "gaprunner: no display to open the window on: DISPLAY and WAYLAND_DISPLAY are unset"))
        << out.errors;
}

TEST(Messages, ADisplayThatCannotBeOpenedIsNamed)
{
    replay::Sandbox empty_config("");
    Command c;
    c.argv = {GAPRUNNER_GAME};
    c.dir = "/";
    c.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    c.env = {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", ":4093"}, {"XDG_CONFIG_HOME", empty_config.dir()}};
    c.timeout_seconds = 30;
    const Outcome out = reliability::run(c);
    EXPECT_TRUE(out.clean_exit(1)) << out.describe();
    EXPECT_TRUE(has_line(out.errors, "gaprunner: cannot open the window on display \":4093\": ")) << out.errors;
}

// Without an audio device the game plays on silently and says so in one
// line of its own: none of ALSA's lines about its configuration. ALSA is
// made to find no device on any machine by an empty configuration; a
// dummy device opens, and nothing is said. The game is stopped by SIGTERM
// once start-up is long past.
TEST(Messages, WithoutAnAudioDeviceOneLineSaysTheGameRunsWithoutSound)
{
    desktop_test::Xvfb xvfb(640, 480);
    if (!xvfb.ok()) {
        if (xvfb.why().find("not installed") != std::string::npos)
            GTEST_SKIP() << xvfb.why();
        FAIL() << xvfb.why();
    }
    replay::Sandbox box;
    box.write_file("empty-alsa.conf", "");
    struct SoundCase {
        std::vector<std::pair<std::string, std::string>> env;
        std::string errors_start;  // all of standard error, but for the end of its one line
    };
    const SoundCase cases[] = {
        {{{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", box.path("empty-alsa.conf")}},
         "gaprunner: no audio device could be opened (ALSA: "},
        {{{"SDL_AUDIODRIVER", "dummy"}}, ""},
    };
    for (const SoundCase& sound : cases) {
        Command c;
        c.argv = {"/usr/bin/timeout", "-s", "TERM", "6", GAPRUNNER_GAME};
        c.dir = box.dir();
        c.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        c.env = sound.env;
        c.env.push_back({"DISPLAY", xvfb.name()});
        c.timeout_seconds = 60;
        const Outcome out = reliability::run(c);
        SCOPED_TRACE(sound.env[0].second);
        EXPECT_FALSE(out.timed_out) << out.describe();
        EXPECT_EQ(out.errors.rfind(sound.errors_start, 0), 0u) << out.errors;
        if (sound.errors_start.empty()) {
            EXPECT_EQ(out.errors, "");
        } else {
            EXPECT_EQ(out.errors.find('\n'), out.errors.size() - 1) << "more than one line: " << out.errors;
            EXPECT_NE(first_line(out.errors).find("); the game runs without sound"), std::string::npos)
                << out.errors;
        }
    }
}

// From a directory without the data: the first file it needs, where it
// looked, and how to start the game instead.
TEST(Messages, StartedWhereItsDataIsNotTheGameSaysHowToStartIt)
{
    desktop_test::Xvfb xvfb(640, 480);
    if (!xvfb.ok()) {
        if (xvfb.why().find("not installed") != std::string::npos)
            GTEST_SKIP() << xvfb.why();
        FAIL() << xvfb.why();
    }
    replay::Sandbox empty("");
    Command c;
    c.argv = {GAPRUNNER_GAME};
    c.dir = empty.dir();
    c.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    c.env = {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", xvfb.name()}, {"XDG_CONFIG_HOME", empty.path("config")}};
    c.timeout_seconds = 30;
    const Outcome out = reliability::run(c);
    EXPECT_TRUE(out.clean_exit(1)) << out.describe();
    const std::string line = "gaprunner: cannot open the font \"evanescent.ttf\" in " + empty.dir() + ": ";
    ASSERT_TRUE(has_line(out.errors, line)) << out.errors;
    const std::string rest = out.errors.substr(out.errors.find(line));
    const std::string message = first_line(rest);
    EXPECT_NE(message.find("launcher"), std::string::npos) << message;
    EXPECT_NE(message.find("./play"), std::string::npos) << message;
}

}  // namespace
