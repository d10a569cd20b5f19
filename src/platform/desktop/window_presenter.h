// The desktop window's picture, drawn by the game itself: the 16-bit screen
// scaled by a whole number straight into the window's framebuffer.
//
// sdl12-compat draws SDL_Flip's picture by converting the screen into a
// 32-bit texture and stretching it with SDL2's generic blitter, then
// clearing and sending the whole window, every frame. Our own scaler does
// the same picture for a fraction of that. It reaches the window that
// sdl12-compat opened through sdl12-compat's SDL12COMPAT_GetWindow, and
// SDL2's window surface functions, all looked up at run time: with the
// classic SDL 1.2 library, or an sdl12-compat without them, `attach` fails
// and the game shows its frames with SDL_Flip as before.
//
// No SDL type appears here: this file is included beside SDL 1.2's headers,
// and the presenter's own code is the only code that sees SDL2's.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/window_size.h"

struct SDL_SysWMinfo;

namespace platform {

class WindowPresenter {
public:
    WindowPresenter();
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // The work area of the first display, from SDL2, before any window is
    // open (after SDL_Init). False when SDL2 cannot say.
    static bool usable_area(int* width, int* height);

    // Takes over sdl12-compat's window, once the video mode is set. False,
    // with the reason in `why` (empty where there is nothing to say, as in
    // the console build), when the window cannot be drawn this way.
    bool attach(std::string* why);
    bool attached() const { return window_ != nullptr; }
    // Gives the window back to SDL_Flip.
    void detach() { window_ = nullptr; }

    // Shows a 320x240 picture of 16-bit values; `rgb` gives each value's
    // colour as 0xRRGGBB. False when the window has no framebuffer.
    bool present(const std::uint16_t* pixels, int pitch, const std::uint32_t* rgb);
    // Whether the window needs its picture again: resized since the last
    // picture, or its picture lost.
    bool stale() const;
    // The window's picture was lost (exposed): send all of it next time.
    void invalidate() { send_all_ = true; }
    // The window changed size: draw its black borders next time too.
    void resized() { clear_ = true; send_all_ = true; }

    // Fullscreen on the desktop's own resolution, or back to a window of
    // 320*scale x 240*scale.
    void set_fullscreen(bool on, int window_scale);
    bool fullscreen() const { return fullscreen_; }
    void set_window_scale(int scale);
    // The window manager's decorations around the window, when known.
    bool decorations(Decorations* d) const;

    // The X11 window's id (0 elsewhere): for the tests, which read the
    // window's pixels back from the X server.
    // (platform/desktop/window_presenter_x11.cpp, on Windows
    // platform/windows/window_presenter_windows.cpp.)
    unsigned long x11_window() const;

private:
    // What SDL2 tells of the window's system; false without a window.
    bool window_info(SDL_SysWMinfo* info) const;
    struct Sdl2;
    Sdl2* sdl2_;
    void* window_ = nullptr;  // SDL2's SDL_Window
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::uint32_t format_ = 0;
    const std::uint32_t* rgb_ = nullptr;
    std::uint32_t* colours_ = nullptr;  // 65536 window pixels, one per screen value
    Placement place_;
    bool clear_ = true;
    bool send_all_ = true;
    bool fullscreen_ = false;
};

}  // namespace platform
