#include "window/xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace desktop_test {

namespace {

bool on_path(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

}  // namespace

Xvfb::Xvfb(int width, int height)
{
    if (!on_path("Xvfb")) {
        why_ = "Xvfb is not installed (scripts/install-deps installs it)";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    char number[16] = {};
    size_t got = 0;
    while (got < sizeof number - 1) {
        const ssize_t n = read(fds[0], number + got, sizeof number - 1 - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
        if (std::strchr(number, '\n'))
            break;
    }
    close(fds[0]);
    if (got == 0) {
        why_ = "Xvfb did not start";
        return;
    }
    name_ = ":" + std::string(number, std::strcspn(number, "\n"));
    display_ = XOpenDisplay(name_.c_str());
    if (!display_)
        why_ = "cannot connect to Xvfb on " + name_;
}

Xvfb::~Xvfb()
{
    if (display_)
        XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

FullscreenManager::FullscreenManager(const std::string& display)
{
    display_ = XOpenDisplay(display.c_str());
    if (!display_)
        return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display_, False);
    thread_ = std::thread([this] { run(); });
}

FullscreenManager::~FullscreenManager()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (display_)
        XCloseDisplay(display_);
}

void FullscreenManager::run()
{
    Display* d = display_;
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    const int screen_w = DisplayWidth(d, DefaultScreen(d));
    const int screen_h = DisplayHeight(d, DefaultScreen(d));
    struct Saved {
        Window window;
        int x, y, w, h;
    };
    std::vector<Saved> saved;
    while (!stop_) {
        if (!XPending(d)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapRequest) {
            XMapWindow(d, e.xmaprequest.window);
        } else if (e.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = e.xconfigurerequest;
            XWindowChanges c;
            c.x = r.x;
            c.y = r.y;
            c.width = r.width;
            c.height = r.height;
            c.border_width = r.border_width;
            c.sibling = r.above;
            c.stack_mode = r.detail;
            XConfigureWindow(d, r.window, static_cast<unsigned>(r.value_mask), &c);
        } else if (e.type == ClientMessage && e.xclient.message_type == state &&
                   (static_cast<Atom>(e.xclient.data.l[1]) == fullscreen ||
                    static_cast<Atom>(e.xclient.data.l[2]) == fullscreen)) {
            const Window w = e.xclient.window;
            const long action = e.xclient.data.l[0];  // 0 remove, 1 add, 2 toggle
            auto it = saved.begin();
            while (it != saved.end() && it->window != w)
                ++it;
            const bool on = action == 1 || (action == 2 && it == saved.end());
            if (on && it == saved.end()) {
                XWindowAttributes a;
                XGetWindowAttributes(d, w, &a);
                saved.push_back(Saved{w, a.x, a.y, a.width, a.height});
                XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&fullscreen), 1);
                XMoveResizeWindow(d, w, 0, 0, static_cast<unsigned>(screen_w), static_cast<unsigned>(screen_h));
            } else if (!on && it != saved.end()) {
                XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
                XMoveResizeWindow(d, w, it->x, it->y, static_cast<unsigned>(it->w), static_cast<unsigned>(it->h));
                saved.erase(it);
            }
        }
        XFlush(d);
    }
}

bool read_window(Display* display, Window window, Picture* out)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    out->width = attributes.width;
    out->height = attributes.height;
    out->pixels.resize(static_cast<size_t>(out->width) * out->height);
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x)
            out->pixels[static_cast<size_t>(y) * out->width + x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

}  // namespace desktop_test
