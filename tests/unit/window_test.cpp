// The desktop window's sizes, its picture's scaling and its command line:
// the parts that need no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/options.h"
#include "platform/pass_deadline.h"
#include "platform/scaler.h"
#include "platform/window_settings.h"
#include "platform/desktop/window_size.h"

namespace {

using platform::Decorations;

// --- The window's scale over screens ------------------------------------------

struct Desktop {
    const char* name;
    int width, height;        // the usable area: the screen less its panels
    Decorations decorations;  // around the window
    int scale;
};

TEST(WindowScale, TheLargestWholeScaleThatFitsWithDecorations)
{
    const Decorations title{0, 0, 32, 0};
    const Decorations frame{4, 4, 30, 4};
    const Desktop cases[] = {
        {"1366x768 laptop, 32 px panel", 1366, 736, title, 2},
        {"1366x768, no panel", 1366, 768, title, 3},
        {"1366x768, no decorations", 1366, 768, {}, 3},
        {"1280x720, no panel", 1280, 720, title, 2},
        {"1280x720, no decorations: 3x fits exactly", 1280, 720, {}, 3},
        {"1280x800", 1280, 800, frame, 3},
        {"1920x1080, 48 px panel", 1920, 1032, title, 4},
        {"1920x1200", 1920, 1200, frame, 4},
        {"2560x1440, panel", 2560, 1400, title, 5},
        {"3840x2160", 3840, 2160, frame, 8},
        {"width limits: 1000x2000", 1000, 2000, title, 3},
        {"640x480 with a title bar: never below 1x", 640, 480, title, 1},
        {"smaller than the picture", 300, 200, title, 1},
        {"nothing usable", 0, 0, title, 1},
    };
    for (const Desktop& c : cases)
        EXPECT_EQ(platform::window_scale(c.width, c.height, c.decorations), c.scale) << c.name;
}

struct Placed {
    int width, height;
    int scale, x, y;
};

TEST(WindowScale, FullscreenPicturesAreWholeScalesCentred)
{
    const Placed cases[] = {
        {1920, 1080, 4, 320, 60}, {1366, 768, 3, 203, 24}, {1280, 720, 3, 160, 0},
        {1280, 1024, 4, 0, 32},   {1024, 768, 3, 32, 24},  {3840, 2160, 9, 480, 0},
        {960, 720, 3, 0, 0},      {320, 240, 1, 0, 0},     {200, 100, 1, 0, 0},
    };
    for (const Placed& c : cases) {
        const platform::Placement p = platform::place_picture(c.width, c.height);
        EXPECT_EQ(p.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.y) << c.width << "x" << c.height;
    }
}

// --- The scaler against the plainest scaling there is -------------------------

struct Odd {
    int width, height;
    int src_pad;  // extra 16-bit values at the end of each screen row
};

// Each window pixel looked up on its own from the screen pixel it falls on.
template <typename Pixel>
std::vector<Pixel> reference(const std::vector<std::uint16_t>& src, int pitch, int w, int h, int scale,
                             const std::vector<std::uint32_t>& colours, int dst_w, int dst_h)
{
    std::vector<Pixel> out(static_cast<size_t>(dst_w) * dst_h, static_cast<Pixel>(0xDEADBEEF));
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x)
            out[static_cast<size_t>(y) * dst_w + x] = static_cast<Pixel>(colours[src[(y / scale) * pitch + x / scale]]);
    return out;
}

template <typename Pixel>
void check_scaler(int bytes_per_pixel)
{
    std::mt19937 random(7);
    std::vector<std::uint32_t> colours(65536);
    for (std::uint32_t& c : colours)
        c = random();
    const Odd pictures[] = {{1, 1, 0}, {7, 5, 1}, {13, 3, 3}, {3, 11, 0}, {320, 240, 0}, {31, 17, 5}};
    for (const Odd& o : pictures) {
        const int pitch = o.width + o.src_pad;
        std::vector<std::uint16_t> src(static_cast<size_t>(pitch) * o.height);
        for (std::uint16_t& v : src)
            v = static_cast<std::uint16_t>(random());
        for (int scale = 1; scale <= 6; ++scale) {
            // The window is wider and taller than the picture: nothing
            // beyond the picture may be written.
            const int dst_w = o.width * scale + 3;
            const int dst_h = o.height * scale + 2;
            std::vector<Pixel> dst(static_cast<size_t>(dst_w) * dst_h, static_cast<Pixel>(0xDEADBEEF));
            platform::scale_picture(src.data(), pitch * 2, o.width, o.height, colours.data(), dst.data(),
                                    dst_w * bytes_per_pixel, bytes_per_pixel, scale);
            EXPECT_EQ(dst, reference<Pixel>(src, pitch, o.width, o.height, scale, colours, dst_w, dst_h))
                << o.width << "x" << o.height << " at " << scale << "x, " << bytes_per_pixel << " bytes a pixel";
        }
    }
}

TEST(Scaler, MatchesTheReferenceOnOddPicturesAtScalesOneToSix)
{
    check_scaler<std::uint32_t>(4);
    check_scaler<std::uint16_t>(2);
}

// --- The command line --------------------------------------------------------

struct Line {
    std::vector<const char*> args;
    platform::DesktopOptions::Action action;
    bool fullscreen;
    int scale;
};

platform::DesktopOptions parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "gaprunner");
    return platform::parse_options(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OptionsSetTheDisplay)
{
    using A = platform::DesktopOptions::Action;
    const Line lines[] = {
        {{}, A::play, false, 0},
        {{"--fullscreen"}, A::play, true, 0},
        {{"--fullscreen", "--window"}, A::play, false, 0},
        {{"--window", "--fullscreen"}, A::play, true, 0},
        {{"--scale", "2"}, A::play, false, 2},
        {{"--scale=5", "--fullscreen"}, A::play, true, 5},
        {{"--scale", "1", "--scale", "16"}, A::play, false, 16},
        {{"--help"}, A::help, false, 0},
        {{"-h"}, A::help, false, 0},
        {{"--version"}, A::version, false, 0},
        {{"--version", "--help"}, A::help, false, 0},
        {{"--help", "--version"}, A::help, false, 0},
    };
    for (const Line& l : lines) {
        const platform::DesktopOptions o = parse(l.args);
        std::string text;
        for (const char* a : l.args)
            text += std::string(a) + " ";
        EXPECT_EQ(o.action, l.action) << text;
        EXPECT_EQ(o.fullscreen, l.fullscreen) << text;
        EXPECT_EQ(o.scale, l.scale) << text;
        EXPECT_TRUE(o.error.empty()) << text;
    }
}

TEST(CommandLine, UnknownOptionsAndBadValuesAreRefusedWithAReason)
{
    const std::vector<std::vector<const char*>> refused = {
        {"--fulscreen"}, {"-f"}, {"data"}, {"--scale"}, {"--scale", "0"}, {"--scale", "17"},
        {"--scale", "-2"}, {"--scale", "2x"}, {"--scale", "+3"}, {"--scale", ""}, {"--scale="},
        {"--scale", "999999999999"}, {"--window", "--bogus", "--help"}, {"--help=yes"},
    };
    for (const auto& args : refused) {
        const platform::DesktopOptions o = parse(args);
        std::string text;
        for (const char* a : args)
            text += std::string(a) + " ";
        EXPECT_EQ(o.action, platform::DesktopOptions::Action::refuse) << text;
        EXPECT_FALSE(o.error.empty()) << text;
        EXPECT_EQ(o.error.find('\n'), std::string::npos) << text;
    }
}

// --- The pacer ---------------------------------------------------------------

TEST(FramePacer, TheFirstFrameShowsAtOnceAndTheNextAt60Hz)
{
    using std::chrono::microseconds;
    platform::FramePacer pacer;
    const auto start = platform::FramePacer::Clock::time_point() + std::chrono::seconds(100);
    EXPECT_EQ(pacer.deadline(start), start);
    // Drawing took 5 ms: the next frame still waits for its 1/60 s.
    EXPECT_EQ(pacer.deadline(start + microseconds(5000)), start + microseconds(16667));
    EXPECT_EQ(pacer.deadline(start + microseconds(20000)), start + microseconds(33334));
    // A stall of a second: start afresh, one frame after it.
    const auto late = start + std::chrono::seconds(1);
    EXPECT_EQ(pacer.deadline(late), late + microseconds(16667));
}

// The browser's pacing counts in the page's milliseconds and waits a pass
// before its first frame too; stalls start afresh as on the desktop.
TEST(FramePacer, TheBrowsersFirstFrameWaitsAPass)
{
    const double frame = 1000.0 / 60.0;
    platform::PassDeadline<double, double> deadline(frame, platform::FirstPass::waits);
    EXPECT_EQ(deadline.next(100.0), 100.0 + frame);
    EXPECT_EQ(deadline.next(105.0), 100.0 + frame + frame);
    // Less than a frame late: the count goes on.
    EXPECT_EQ(deadline.next(140.0), 100.0 + frame + frame + frame);
    EXPECT_EQ(deadline.next(1000.0), 1000.0 + frame);
}

// --- The video drivers asked of SDL2 ------------------------------------------

// SDL2 before 2.0.22 takes SDL_VIDEODRIVER for the name of a single driver:
// given the list, it would find no driver and the game no screen.
TEST(VideoDrivers, AListOnlyForAnSdl2ThatTakesOne)
{
    struct Case {
        platform::Sdl2Version sdl2;
        bool wayland;
        const char* expected;  // nullptr: SDL2 chooses itself
    };
    const Case cases[] = {
        {{2, 0, 14}, false, nullptr},  // the oldest handhelds' SDL2
        {{2, 0, 14}, true, nullptr},
        {{2, 0, 20}, false, nullptr},
        {{2, 0, 22}, false, "x11,kmsdrm"},  // the first to take a list
        {{2, 0, 22}, true, "x11,wayland,kmsdrm"},
        {{2, 26, 5}, false, "x11,kmsdrm"},  // Debian 12
        {{2, 30, 0}, true, "x11,wayland,kmsdrm"},
        {{0, 0, 0}, false, "x11,kmsdrm"},  // no SDL2 found to ask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdl2.major) + "." + std::to_string(c.sdl2.minor) + "." +
                     std::to_string(c.sdl2.patch) + (c.wayland ? " in Wayland" : ""));
        const char* drivers = platform::video_driver_list(c.sdl2, c.wayland);
        if (c.expected)
            EXPECT_STREQ(drivers, c.expected);
        else
            EXPECT_EQ(drivers, nullptr);
    }
}

}  // namespace
