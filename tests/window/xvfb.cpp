/*
 * Runs a private X server as a child process, acts as a minimal window manager on it and reads
 * pixels back. The Xvfb constructor forks the server, waits on a pipe for its display number and
 * opens the connection the tests use. FullscreenManager has a second connection, served by its own
 * thread, and must be gone before the server ends, since libX11 ends the process on a broken
 * connection. The error handler it sets holds for the whole process and tells connections apart by
 * their Display pointer.
 */
#include "window/xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace desktop_test {

bool on_path(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        // For "/usr/bin:/bin" the first pass takes the 8 characters before the colon; the next
        // starts at index 9, finds no further colon and takes the rest.
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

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
        // Its own process group, so that nothing of the test's terminal
        // reaches it, and none of the test's files but the pipe.
        setpgid(0, 0);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != fds[1])
                close(fd);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit skips the exit handlers and stdio buffers
        // inherited from the test program, and the pipe closing tells the parent that no number
        // will come.
        _exit(127);
    }
    // If the parent kept this end open, a server that died would never give an end of file, and
    // the loop below would sit out its 20 s.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        why_ = "cannot fork";
        return;
    }
    // Xvfb writes its display number once it accepts connections; a
    // server that has not within 20 s will not.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Slices of 100 ms let the deadline be checked while nothing arrives. A timeout leaves revents
    // at 0 and goes round again; a hang-up goes on to read, which returns 0 and ends the loop.
    while (std::chrono::steady_clock::now() < deadline && poll(&p, 1, 100) >= 0) {
        char c;
        if (!(p.revents & (POLLIN | POLLHUP)))
            continue;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        stop();
        return;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_)
        why_ = "cannot connect to Xvfb on " + name_;
}

Xvfb::~Xvfb() { stop(); }

void Xvfb::stop()
{
    if (display_)
        XCloseDisplay(display_);
    display_ = nullptr;
    // There is no child after an earlier stop() or a failed fork. Given -1, kill would signal
    // every process it may reach, and given 0 the caller's own group.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    // A server that does not end within 10 s is ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // waitpid gives 0 while the child runs; its pid once it is reaped, or -1 on an error, ends the
    // loop.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
}

namespace {

// Windows come and go while the manager works: the game's window may be
// gone by the time the manager configures or maps it. A window manager
// takes the server's BadWindow for such a window and goes on; Xlib's
// default handler would end the whole test program. Errors of any other
// connection go to the handler that was there before.
std::atomic<Display*> managing{nullptr};
XErrorHandler earlier_handler = nullptr;

// Xlib keeps one error handler per process, so this also sees the errors of the tests' own
// connections. Xlib ignores the value returned.
int manager_error(Display* display, XErrorEvent* error)
{
    if (display == managing.load())
        return 0;
    return earlier_handler ? earlier_handler(display, error) : 0;
}

}  // namespace

FullscreenManager::FullscreenManager(const std::string& display)
{
    display_ = XOpenDisplay(display.c_str());
    if (!display_)
        return;
    managing = display_;
    XErrorHandler previous = XSetErrorHandler(manager_error);
    // With a second manager in the process, the handler found here is manager_error itself;
    // storing it would make it call itself without end.
    if (previous != manager_error)
        earlier_handler = previous;
    // Redirection makes the server send other clients' map and configure requests here instead of
    // carrying them out. The XSync puts it in force before the constructor returns, so no window
    // mapped later slips past.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display_, False);
    thread_ = std::thread([this] { run(); });
}

FullscreenManager::~FullscreenManager()
{
    // The thread must end before its connection closes. managing is cleared last, because closing
    // still syncs with the server and can bring up late errors.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (display_) {
        XCloseDisplay(display_);
        if (managing.load() == display_)
            managing = nullptr;
    }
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
    // The windows now fullscreen, with the geometry to give back. Having an entry here is what
    // counts as being fullscreen.
    std::vector<Saved> saved;
    while (!stop_) {
        // XNextEvent would block on an empty queue and leave stop_ unnoticed, so it is called only
        // when an event is waiting.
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
            // Adding a window already saved, or removing one that is not, matches neither branch
            // below. So a repeated add cannot replace the saved geometry with the screen's.
            const bool on = action == 1 || (action == 2 && it == saved.end());
            if (on && it == saved.end()) {
                XWindowAttributes a;
                XGetWindowAttributes(d, w, &a);
                saved.push_back(Saved{w, a.x, a.y, a.width, a.height});
                XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&fullscreen), 1);
                // Redirection does not apply to the manager's own requests, so this takes effect
                // directly.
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
    // Reading the root takes in the windows lying over it, which is how the fullscreen tests see
    // the picture and its black surround together.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    out->width = attributes.width;
    out->height = attributes.height;
    out->pixels.resize(static_cast<size_t>(out->width) * out->height);
    // A 24-bit pixel may be stored in 32 bits; the mask drops the spare byte so that values
    // compare as 0xRRGGBB.
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x)
            out->pixels[static_cast<size_t>(y) * out->width + x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

}  // namespace desktop_test
