// The desktop window under a virtual X display: what the server shows is
// exactly the frame the game drew, scaled by a whole number, at the size
// the desktop leaves room for, and in fullscreen centred on black.
#include <X11/Xatom.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "window/xvfb.h"
#include "platform/desktop/desktop.h"

namespace {

using desktop_test::Picture;
using desktop_test::Xvfb;

class DesktopWindow : public ::testing::Test {
protected:
    // The desktop platform's start-up, as the game does it, on a virtual
    // screen of width x height. The test is skipped without Xvfb, failed
    // without a window; ready() says whether it goes on.
    // `panel`: the height of a panel along the bottom of the screen, which
    // the window manager leaves out of its work area (_NET_WORKAREA).
    void open(int width, int height, const platform::DesktopOptions& options, int panel = 0)
    {
        xvfb_ = std::make_unique<Xvfb>(width, height);
        if (!xvfb_->ok()) {
            if (xvfb_->why().find("not installed") != std::string::npos)
                GTEST_SKIP() << xvfb_->why();
            ADD_FAILURE() << xvfb_->why();
            return;
        }
        manager_ = std::make_unique<desktop_test::FullscreenManager>(xvfb_->name());
        if (!manager_->ok()) {
            ADD_FAILURE() << "cannot manage the windows of " << xvfb_->name();
            return;
        }
        if (panel > 0) {
            Display* d = xvfb_->display();
            const long area[4] = {0, 0, width, height - panel};
            XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
            XSync(d, False);
        }
        setenv("DISPLAY", xvfb_->name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL12COMPAT_WINDOW_SCALING");
        desktop_ = std::make_unique<platform::DesktopPlatform>(options);
        platform::install(desktop_.get());
        desktop_->before_init();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            ADD_FAILURE() << "SDL_Init: " << SDL_GetError();
            return;
        }
        desktop_->before_video_mode();
        screen_ = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
        if (!screen_) {
            ADD_FAILURE() << "SDL_SetVideoMode: " << SDL_GetError();
            return;
        }
        desktop_->display_ready(screen_);
        if (!desktop_->presenting())
            ADD_FAILURE() << "the game's own presenter is not drawing the window";
    }
    bool ready() const { return screen_ && !IsSkipped() && !HasFailure(); }

    void TearDown() override
    {
        if (screen_)
            SDL_Quit();
        manager_.reset();
    }

    // A picture where neighbouring pixels differ in every channel, so that
    // a pixel off by one row or column, or a wrong colour, shows.
    void draw_picture(unsigned seed)
    {
        Uint16* p = static_cast<Uint16*>(screen_->pixels);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                p[y * (screen_->pitch / 2) + x] =
                    static_cast<Uint16>((x * 2654435761u + y * 40503u + seed * 97u) >> 7);
    }

    // Passes of the game's loop that draw nothing new: the desktop's events
    // are taken, the frame flipped.
    void passes(int count)
    {
        for (int i = 0; i < count; ++i) {
            SDL_Event event;
            while (platform::poll_event(&event)) {
            }
            desktop_->flip(screen_);
        }
        XSync(xvfb_->display(), False);
    }

    Window window() const { return desktop_->presenter().x11_window(); }

    std::uint32_t expected(int x, int y) const
    {
        const Uint16 v = static_cast<const Uint16*>(screen_->pixels)[y * (screen_->pitch / 2) + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, screen_->format, &r, &g, &b);
        return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    }

    // Every pixel of `shown`: the frame scaled by `scale` at (x0, y0), black
    // elsewhere. Reports the number of wrong pixels and the first of them.
    void expect_frame(const Picture& shown, int x0, int y0, int scale)
    {
        long wrong = 0;
        std::string first;
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const bool inside = x >= x0 && y >= y0 && x < x0 + 320 * scale && y < y0 + 240 * scale;
                const std::uint32_t want = inside ? expected((x - x0) / scale, (y - y0) / scale) : 0;
                if (shown.at(x, y) != want && wrong++ == 0) {
                    std::ostringstream s;
                    s << "at (" << x << ", " << y << "): " << std::hex << shown.at(x, y) << " instead of " << want;
                    first = s.str();
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first;
    }

    std::unique_ptr<Xvfb> xvfb_;
    std::unique_ptr<desktop_test::FullscreenManager> manager_;
    std::unique_ptr<platform::DesktopPlatform> desktop_;
    SDL_Surface* screen_ = nullptr;
};

// --- The window at each scale: exactly the frame ---------------------------

class WindowAtScale : public DesktopWindow, public ::testing::WithParamInterface<int> {};

TEST_P(WindowAtScale, ShowsTheFrameItWasGivenPixelForPixel)
{
    platform::DesktopOptions options;
    options.scale = GetParam();
    open(1920, 1080, options);
    if (!ready())
        return;
    draw_picture(1);
    passes(3);
    Picture shown;
    ASSERT_TRUE(desktop_test::read_window(xvfb_->display(), window(), &shown));
    ASSERT_EQ(shown.width, 320 * GetParam());
    ASSERT_EQ(shown.height, 240 * GetParam());
    expect_frame(shown, 0, 0, GetParam());

    // A new frame replaces it entirely.
    draw_picture(2);
    passes(2);
    ASSERT_TRUE(desktop_test::read_window(xvfb_->display(), window(), &shown));
    expect_frame(shown, 0, 0, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowAtScale, ::testing::Values(1, 2, 3, 4));

// --- The scale the window takes by itself -----------------------------------

struct ScreenCase {
    int width, height, panel;
    int scale;  // the window's, with a title bar assumed
};

class WindowOnScreen : public DesktopWindow, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WindowOnScreen, TakesTheLargestWholeScaleThatFits)
{
    const ScreenCase c = GetParam();
    open(c.width, c.height, platform::DesktopOptions(), c.panel);
    if (!ready())
        return;
    EXPECT_EQ(desktop_->window_scale(), c.scale);
    draw_picture(3);
    passes(3);
    Picture shown;
    ASSERT_TRUE(desktop_test::read_window(xvfb_->display(), window(), &shown));
    EXPECT_EQ(shown.width, 320 * c.scale);
    EXPECT_EQ(shown.height, 240 * c.scale);
    expect_frame(shown, 0, 0, c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnScreen,
                         ::testing::Values(ScreenCase{1920, 1080, 0, 4}, ScreenCase{1920, 1080, 48, 4},
                                           ScreenCase{1366, 768, 0, 3}, ScreenCase{1366, 768, 32, 2},
                                           ScreenCase{1280, 720, 0, 2}, ScreenCase{1280, 800, 0, 3},
                                           ScreenCase{2560, 1440, 40, 5}, ScreenCase{640, 480, 0, 1}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             const ScreenCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_panel" +
                                    std::to_string(c.panel);
                         });

// --- A scale the player asks for ---------------------------------------------

// Kept even when the desktop cannot hold it, with one line saying so and
// naming the largest that fits; nothing said when it fits.
struct AskedCase {
    int width, height, panel;
    int scale;
    const char* warning;  // standard error's whole text
};

class WindowAtAskedScale : public DesktopWindow, public ::testing::WithParamInterface<AskedCase> {};

TEST_P(WindowAtAskedScale, IsKeptAndSaysWhenItDoesNotFit)
{
    const AskedCase c = GetParam();
    platform::DesktopOptions options;
    options.scale = c.scale;
    ::testing::internal::CaptureStderr();
    open(c.width, c.height, options, c.panel);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (!ready())
        return;
    EXPECT_EQ(desktop_->window_scale(), c.scale);
    passes(2);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(xvfb_->display(), window(), &a));
    EXPECT_EQ(a.width, 320 * c.scale);
    EXPECT_EQ(a.height, 240 * c.scale);
    EXPECT_EQ(errors, c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, WindowAtAskedScale,
    ::testing::Values(
        AskedCase{1366, 768, 0, 16,
                  "gaprunner: --scale 16 makes a 5120x3840 window, larger than the desktop's 1366x768; "
                  "the largest scale that fits is 3\n"},
        AskedCase{1366, 768, 32, 3,
                  "gaprunner: --scale 3 makes a 960x720 window, larger than the desktop's 1366x736; "
                  "the largest scale that fits is 2\n"},
        AskedCase{640, 480, 0, 2,
                  "gaprunner: --scale 2 makes a 640x480 window, larger than the desktop's 640x480; "
                  "the largest scale that fits is 1\n"},
        AskedCase{1366, 768, 32, 2, ""}, AskedCase{1920, 1080, 0, 4, ""}, AskedCase{640, 480, 0, 1, ""}),
    [](const ::testing::TestParamInfo<AskedCase>& info) {
        const AskedCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_panel" + std::to_string(c.panel) +
               "_scale" + std::to_string(c.scale);
    });

// --- Fullscreen -------------------------------------------------------------

// 1920x1080: 4x, a 1280x960 picture at (320, 60), black around it.
TEST_F(DesktopWindow, FullscreenIsAWholeNumberScaleCentredOnBlack)
{
    platform::DesktopOptions options;
    options.scale = 2;
    open(1920, 1080, options);
    if (!ready())
        return;
    draw_picture(4);
    passes(2);
    desktop_->toggle_fullscreen();
    ASSERT_TRUE(desktop_->fullscreen());
    passes(30);
    Picture root;
    ASSERT_TRUE(desktop_test::read_window(xvfb_->display(), DefaultRootWindow(xvfb_->display()), &root));
    ASSERT_EQ(root.width, 1920);
    expect_frame(root, 320, 60, 4);

    // Back to the window, at its scale.
    desktop_->toggle_fullscreen();
    ASSERT_FALSE(desktop_->fullscreen());
    draw_picture(5);
    passes(30);
    Picture shown;
    ASSERT_TRUE(desktop_test::read_window(xvfb_->display(), window(), &shown));
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 480);
    expect_frame(shown, 0, 0, 2);
}

TEST_F(DesktopWindow, StartsFullscreenWhenAsked)
{
    platform::DesktopOptions options;
    options.fullscreen = true;
    open(1366, 768, options);
    if (!ready())
        return;
    draw_picture(6);
    passes(30);
    Picture root;
    ASSERT_TRUE(desktop_test::read_window(xvfb_->display(), DefaultRootWindow(xvfb_->display()), &root));
    // 1366x768: 3x, 960x720 at (203, 24).
    expect_frame(root, 203, 24, 3);
}

// --- The icon ---------------------------------------------------------------

TEST_F(DesktopWindow, TheWindowCarriesTheGamesIcon)
{
    open(1280, 800, platform::DesktopOptions());
    if (!ready())
        return;
    Display* d = xvfb_->display();
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(d, window(), XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 20, False,
                                 XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr) << "no icon";
    const unsigned long* icon = reinterpret_cast<const unsigned long*>(data);
    ASSERT_GE(count, 2u);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    EXPECT_EQ(count, 2u + 64 * 64);
    // Transparent corners, an opaque middle.
    if (count == 2u + 64 * 64) {
        EXPECT_EQ(icon[2] >> 24 & 0xFF, 0u);
        EXPECT_EQ(icon[2 + 32 * 64 + 32] >> 24 & 0xFF, 0xFFu);
    }
    XFree(data);
}

}  // namespace
