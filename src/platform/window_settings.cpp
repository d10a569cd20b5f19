#include "platform/window_settings.h"

#include <cstdlib>

namespace platform {

void choose_window_settings()
{
    setenv("SDL12COMPAT_WINDOW_SCALING", "3", 0);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL_RENDER_SCALE_QUALITY", "nearest", 0);
    // The pacer makes the 60 passes; a flip that also waited for a 144 Hz
    // or 75 Hz monitor would only add jitter.
    setenv("SDL12COMPAT_SYNC_TO_VBLANK", "0", 0);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
    // Only drivers that show something: without a display SDL would fall
    // back to its invisible "offscreen" driver and the game would run where
    // nobody can see it; now SDL cannot start and the game exits with 1.
    // Wayland only in a Wayland session: elsewhere its library would put a
    // line of its own before the game's one line saying there is no display.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", wayland && *wayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm", 0);
    // sdl12-compat's renderer in software: the desktop game draws the
    // window itself, into the window's framebuffer, which SDL2 lends only
    // beside its software renderer (window_presenter.cpp). Where SDL_Flip
    // draws (the replay's window, classic SDL), the software renderer's
    // scaling costs less than handing it to OpenGL, which without a
    // graphics card means a software rasteriser and its threads besides.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

}  // namespace platform
