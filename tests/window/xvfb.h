// A virtual X display of a given size for one test, and what the tests
// read back from it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace desktop_test {

// The one X server of the desktop's tests: the window tests and the display
// loss tests start theirs here.
class Xvfb {
public:
    // Starts Xvfb on the first free display number, with one screen of
    // width x height at 24 bits, and connects to it. `ok()` is false, with
    // the reason in `why()`, when it cannot ("... not installed" when Xvfb
    // is not on the PATH).
    Xvfb(int width, int height);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return display_ != nullptr; }
    const std::string& why() const { return why_; }
    const std::string& name() const { return name_; }  // ":N"
    Display* display() const { return display_; }

    // The display going away: our own connection closes first (libX11 would
    // end this very process on the broken connection), then the server
    // ends and its clients' connections break. Waits for it to be gone.
    void stop();

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string why_;
    Display* display_ = nullptr;
};

// Whether `program` is an executable in one of the PATH's directories.
bool on_path(const char* program);

// The least of a window manager, on its own connection and thread: maps and
// places windows as their clients ask, and makes a window cover the screen
// while it asks for fullscreen (_NET_WM_STATE_FULLSCREEN), as the desktops'
// window managers do. Without one, X has no fullscreen.
class FullscreenManager {
public:
    explicit FullscreenManager(const std::string& display);
    ~FullscreenManager();
    bool ok() const { return display_ != nullptr; }

private:
    void run();
    Display* display_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A picture read back from the server: 0xRRGGBB a pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The window's (or the root's) contents as the server holds them.
bool read_window(Display* display, Window window, Picture* out);

}  // namespace desktop_test
