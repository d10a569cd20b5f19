#include "platform/desktop/desktop.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/icon_art.h"
#include "platform/display_loss.h"
#include "platform/display_drivers.h"
#include "platform/environment.h"
#include "platform/failure_notice.h"
#include "platform/player_files.h"
#include "platform/screenshot.h"
#include "platform/sdl_failure.h"
#include "platform/alsa_messages.h"
#include "platform/desktop/window_size.h"

namespace platform {

namespace {

// The icon, at twice its grid for crisper panels. Classic SDL 1.2 takes it
// before the window opens, sdl12-compat after.
void set_window_icon()
{
    static std::vector<Uint32> pixels;
    static SDL_Surface* surface = nullptr;
    if (surface) {
        SDL_WM_SetIcon(surface, nullptr);
        return;
    }
    const int size = icon::grid * 2;
    const std::vector<icon::Rgba> art = icon::draw();
    pixels.resize(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const icon::Rgba& p = art[static_cast<size_t>(y / 2) * icon::grid + x / 2];
            pixels[static_cast<size_t>(y) * size + x] =
                static_cast<Uint32>(p.a) << 24 | static_cast<Uint32>(p.r) << 16 |
                static_cast<Uint32>(p.g) << 8 | p.b;
        }
    }
    surface = SDL_CreateRGBSurfaceFrom(pixels.data(), size, size, 32, size * 4, 0x00FF0000,
                                       0x0000FF00, 0x000000FF, 0xFF000000);
    if (surface)
        SDL_WM_SetIcon(surface, nullptr);
}

// Each 16-bit value's colour, 0xRRGGBB, as SDL itself would show it. A
// screen without a palette packs each of red, green and blue into bits of
// its own, and SDL widens each on its own: asking SDL for the 32 + 64 + 32
// values of the channels gives the whole table, where asking it for all
// 65536 values took a fifth of the start-up before the first frame.
void screen_colours(const SDL_PixelFormat* format, std::vector<Uint32>* rgb)
{
    rgb->resize(65536);
    auto colour = [format](Uint32 v) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(v, format, &r, &g, &b);
        return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
    };
    if (format->palette) {
        for (Uint32 v = 0; v < 65536; ++v)
            (*rgb)[v] = colour(v);
        return;
    }
    // One table a channel, indexed by the channel's bits.
    const Uint32 masks[3] = {format->Rmask, format->Gmask, format->Bmask};
    const Uint8 shifts[3] = {format->Rshift, format->Gshift, format->Bshift};
    std::vector<Uint32> channel[3];
    for (int c = 0; c < 3; ++c) {
        channel[c].resize((masks[c] >> shifts[c]) + 1);
        for (Uint32 bits = 0; bits < channel[c].size(); ++bits)
            channel[c][bits] = colour((bits << shifts[c]) & masks[c]);
    }
    for (Uint32 v = 0; v < 65536; ++v)
        (*rgb)[v] = channel[0][(v & masks[0]) >> shifts[0]] | channel[1][(v & masks[1]) >> shifts[1]] |
                    channel[2][(v & masks[2]) >> shifts[2]];
}

// The desktop's size as SDL 1.2 tells it, before the window opens.
bool desktop_size(int* width, int* height)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info || info->current_w <= 0)
        return false;
    *width = info->current_w;
    *height = info->current_h;
    return true;
}

// A scale the player asked for is kept even when the window will not fit
// the desktop, but the player hears of it once, with the largest that fits.
void warn_if_too_large(int scale, int usable_width, int usable_height)
{
    const int fits = platform::window_scale(usable_width, usable_height, usual_decorations);
    if (scale <= fits)
        return;
    std::fprintf(stderr,
                 "gaprunner: --scale %d makes a %dx%d window, larger than the desktop's %dx%d; "
                 "the largest scale that fits is %d\n",
                 scale, picture_width * scale, picture_height * scale, usable_width, usable_height, fits);
}

bool is_set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopOptions& options, const ControlMap& controls)
    : options_(options), fullscreen_(false), controls_(controls)
{
}

void DesktopPlatform::before_init()
{
    choose_window_settings();
    // libX11 reads the locale's whole table of composed characters when SDL
    // opens the display's input method: most of SDL_Init's time on X11. The
    // game takes no text, only keys, so it needs none of them; an empty
    // table is read at once. A user's own table is left alone.
    set_environment("XCOMPOSEFILE", "/dev/null", false);
    // Without a sound card the game says so in a line of its own.
    keep_alsa_quiet();
}

void DesktopPlatform::no_sound_device()
{
    std::fprintf(stderr, "gaprunner: no audio device could be opened (%s); the game runs without sound\n",
                 SDL_GetError());
}

void DesktopPlatform::sound_failed() { tell_player("gaprunner: " + sound_failure() + "\n"); }

void DesktopPlatform::init_failed()
{
    char line[1024];
    if (!display_drivers_by_name())
        std::snprintf(line, sizeof line, "gaprunner: cannot open the window: %s\n", SDL_GetError());
    else if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY"))
        std::snprintf(line, sizeof line,
                      "gaprunner: no display to open the window on: DISPLAY and WAYLAND_DISPLAY "
                      "are unset; start the game from a desktop session (SDL: %s)\n",
                      SDL_GetError());
    else
        std::snprintf(line, sizeof line, "gaprunner: cannot open the window on display \"%s\": %s\n",
                      is_set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY"),
                      SDL_GetError());
    tell_player(line);
}

void DesktopPlatform::display_failed(const char* error)
{
    tell_player(std::string("gaprunner: cannot open the 320x240 16-bit display: ") + error + "\n");
}

// The window opens at its scale straight away: sdl12-compat sizes it by
// SDL12COMPAT_WINDOW_SCALING when the video mode is set.
void DesktopPlatform::before_video_mode()
{
    set_window_icon();
    int width = 0, height = 0;
    const bool known = WindowPresenter::usable_area(&width, &height) || desktop_size(&width, &height);
    if (options_.scale > 0) {
        window_scale_ = options_.scale;
        if (known)
            warn_if_too_large(options_.scale, width, height);
    } else if (known) {
        window_scale_ = platform::window_scale(width, height, usual_decorations);
    }
    set_environment("SDL12COMPAT_WINDOW_SCALING", std::to_string(window_scale_).c_str(), true);
}

void DesktopPlatform::display_ready(SDL_Surface* screen)
{
    screen_ = screen;
    SDL_WM_SetCaption("gaprunner", "gaprunner");
    end_game_when_display_lost();
    set_window_icon();
    screen_colours(screen->format, &rgb_);
    std::string why = "the screen is not 16-bit";
    if (screen->format->BytesPerPixel != 2 || !presenter_.attach(&why)) {
        if (!why.empty())
            std::fprintf(stderr, "gaprunner: the window is drawn by SDL_Flip: %s\n", why.c_str());
    } else if (options_.scale == 0) {
        // Now that the window is there, its real decorations may be known.
        Decorations decorations;
        int width = 0, height = 0;
        if (presenter_.decorations(&decorations) && WindowPresenter::usable_area(&width, &height)) {
            const int scale = platform::window_scale(width, height, decorations);
            if (scale != window_scale_) {
                window_scale_ = scale;
                presenter_.set_window_scale(scale);
            }
        }
    }
    if (options_.fullscreen)
        toggle_fullscreen();
}

void DesktopPlatform::cannot_open(const char* what, const char* file, const char* why)
{
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir))
        std::strcpy(dir, "?");
    char line[PATH_MAX + 512];
    // The file is there but cannot be had: the reason, not the way to start.
    if (why)
        std::snprintf(line, sizeof line, "gaprunner: cannot open %s \"%s\" in %s: %s\n", what, file, dir, why);
    else
        std::snprintf(line, sizeof line, "gaprunner: cannot open %s \"%s\" in %s: %s\n", what, file, dir,
                      platform::how_to_find_the_data());
    tell_player(line);
}

void DesktopPlatform::toggle_fullscreen()
{
    if (presenter_.attached()) {
        presenter_.set_fullscreen(!fullscreen_, window_scale_);
        fullscreen_ = presenter_.fullscreen();
    } else if (screen_ && SDL_WM_ToggleFullScreen(screen_)) {
        fullscreen_ = !fullscreen_;
    }
    shown_.invalidate();
}

Uint32 DesktopPlatform::ticks() { return SDL_GetTicks(); }

// Only button events reach the game: everything else is the desktop's.
int DesktopPlatform::poll_event(SDL_Event* event)
{
    SDL_Event raw;
    while (pending_.empty() && SDL_PollEvent(&raw))
        take(raw);
    if (pending_.empty())
        return 0;
    *event = pending_.front();
    pending_.pop_front();
    return 1;
}

void DesktopPlatform::take(const SDL_Event& event)
{
    if (event.type == SDL_VIDEOEXPOSE || event.type == SDL_VIDEORESIZE ||
        event.type == SDL_ACTIVEEVENT) {
        shown_.invalidate();
        presenter_.invalidate();
    }
    switch (controls_.take(event, pending_)) {
    case DesktopControls::Command::none:
        break;
    case DesktopControls::Command::quit:
        request_quit();
        break;
    case DesktopControls::Command::toggle_fullscreen:
        toggle_fullscreen();
        break;
    case DesktopControls::Command::screenshot:
        if (screen_)
            save_numbered_screenshot(screen_, &screenshot_number_);
        break;
    }
}

// The pass waits first and shows its frame after, so frames reach the
// window at even intervals whatever the drawing took.
void DesktopPlatform::flip(SDL_Surface* screen)
{
    pacer_.wait();
    // A window resized by the desktop (fullscreen, a window manager's
    // choice) needs the frame even when the game drew the same again.
    if (presenter_.stale())
        shown_.invalidate();
    if (shown_.needs_showing(screen))
        show(screen);
}

void DesktopPlatform::show(SDL_Surface* screen)
{
    if (presenter_.attached() && screen == screen_) {
        if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)
            return;
        const bool shown = presenter_.present(static_cast<const std::uint16_t*>(screen->pixels),
                                              screen->pitch, rgb_.data());
        if (SDL_MUSTLOCK(screen))
            SDL_UnlockSurface(screen);
        if (shown)
            return;
        std::fprintf(stderr, "gaprunner: the window's framebuffer is lost (%s); the window is drawn by SDL_Flip from now on\n",
                     SDL_GetError());
        presenter_.detach();
    }
    SDL_Flip(screen);
}

// The desktop has no launcher to go back to: the game leaves with status 0.
void DesktopPlatform::run_launcher() {}

}  // namespace platform
