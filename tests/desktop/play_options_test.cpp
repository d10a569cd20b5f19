// ./play as a player starts it from the clone, with the game's options: the
// window it opens on a virtual 1366x768 display is the one the options ask
// for. The clone is a temporary copy of ./play beside this build: its
// packages are taken as installed and cmake as done, so only the script's
// own part runs, up to the game it starts.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "reliability/run.h"
#include "support/replay.h"
#include "window/xvfb.h"

namespace {

using namespace std::chrono_literals;

void write_program(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
    chmod(path.c_str(), 0755);
}

// The clone: ./play itself, scripts/install-deps and cmake standing in for
// what is already there, and build/ holding this build's game and data.
class Clone {
public:
    Clone() : data_(GAPRUNNER_DATA_DIR)
    {
        std::ifstream play(std::string(TESTS_SOURCE_DIR) + "/../play");
        std::stringstream text;
        text << play.rdbuf();
        EXPECT_FALSE(text.str().empty()) << "no ./play beside " << TESTS_SOURCE_DIR;
        mkdir(root_.path("scripts").c_str(), 0755);
        mkdir(root_.path("build").c_str(), 0755);
        mkdir(root_.path("bin").c_str(), 0755);
        write_program(root_.path("play"), text.str());
        write_program(root_.path("scripts/install-deps"), "#!/bin/sh\nexit 0\n");
        write_program(root_.path("bin/cmake"), "#!/bin/sh\nexit 0\n");
        EXPECT_EQ(symlink(GAPRUNNER_GAME, root_.path("build/gaprunner").c_str()), 0);
        EXPECT_EQ(symlink(data_.dir().c_str(), root_.path("build/data").c_str()), 0);
        EXPECT_EQ(symlink(GAPRUNNER_DATA_DIR "/../data-files.txt", root_.path("build/data-files.txt").c_str()), 0);
    }
    std::string path(const std::string& name) const { return root_.path(name); }

private:
    replay::Sandbox root_{""};
    replay::Sandbox data_;
};

// The game's window: the viewable top-level window named "gaprunner".
bool game_window_size(Display* d, int* width, int* height)
{
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(d, children[i], &name) && name) {
            found = std::string(name) == "gaprunner";
            if (found) {
                *width = a.width;
                *height = a.height;
            }
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

struct PlayCase {
    std::vector<std::string> args;
    int width, height;
};

TEST(PlayFromTheClone, PassesItsOptionsToTheGame)
{
    const PlayCase cases[] = {
        {{}, 960, 720},  // the default: the largest scale that fits 1366x768
        {{"--scale", "1"}, 320, 240},
        {{"--window", "--scale", "2"}, 640, 480},
        {{"--fullscreen"}, 1366, 768},
    };
    for (const PlayCase& c : cases) {
        std::string text = "./play";
        for (const std::string& a : c.args)
            text += " " + a;
        SCOPED_TRACE(text);
        desktop_test::Xvfb xvfb(1366, 768);
        if (!xvfb.ok())
            GTEST_SKIP() << "no virtual display: " << xvfb.why();
        auto manager = std::make_unique<desktop_test::FullscreenManager>(xvfb.name());
        ASSERT_TRUE(manager->ok());
        Clone clone;
        reliability::Command command;
        command.argv = {clone.path("play")};
        command.argv.insert(command.argv.end(), c.args.begin(), c.args.end());
        command.dir = "/";
        command.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL12COMPAT_WINDOW_SCALING"};
        const char* path = std::getenv("PATH");
        command.env = {{"DISPLAY", xvfb.name()},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"PATH", clone.path("bin") + ":" + (path ? path : "/usr/bin:/bin")}};
        command.timeout_seconds = 60;
        reliability::Outcome outcome;
        std::thread player([&] { outcome = reliability::run(command); });

        // The window's size, until it is the one asked for (fullscreen comes
        // a moment after the window opens) or the time is up.
        int width = 0, height = 0;
        bool found = false;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!(width == c.width && height == c.height) && std::chrono::steady_clock::now() < deadline) {
            found = game_window_size(xvfb.display(), &width, &height) || found;
            std::this_thread::sleep_for(100ms);
        }
        // The display goes, its clients' connections first (libX11 would end
        // this very process on a broken one): the game ends at its next pass.
        manager.reset();
        xvfb.stop();
        player.join();
        EXPECT_TRUE(found) << "no window named gaprunner; " << outcome.describe();
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_FALSE(outcome.timed_out);
        EXPECT_NE(outcome.output.find("play: starting gaprunner in build/play"), std::string::npos)
            << outcome.output;
    }
}

}  // namespace
