#include "platform/window_settings.h"

#include <cstdlib>

#include "platform/display_drivers.h"
#include "platform/environment.h"
#include "platform/sdl2_library.h"

namespace platform {

namespace {

// The version of the SDL2 that sdl12-compat will load, asked of the library
// itself, loaded by the same bare name sdl12-compat uses. 0.0.0 when there
// is none to ask.
Sdl2Version running_sdl2_version()
{
    Sdl2Version version;
    const Sdl2Library lib(false);
    if (!lib)
        return version;
    struct {
        unsigned char major, minor, patch;
    } linked{0, 0, 0};
    auto get_version = reinterpret_cast<void (*)(decltype(linked)*)>(lib.function("SDL_GetVersion"));
    if (get_version) {
        get_version(&linked);
        version = {linked.major, linked.minor, linked.patch};
    }
    return version;
}

}  // namespace

const char* video_driver_list(Sdl2Version sdl2, bool wayland_session)
{
    // SDL2 2.0.22 and later take a comma-separated list. An older one (the
    // handhelds' 2.0.14 and on) would take the whole list for the name of
    // one driver that does not exist, and start no video at all: it is
    // left to try its own drivers in its own order, in which X11, Wayland
    // and KMSDRM (a handheld's screen) come before the invisible ones.
    // With no SDL2 to ask, the list does no harm.
    const bool takes_lists = sdl2.major == 0 || sdl2.major > 2 ||
                             (sdl2.major == 2 && (sdl2.minor > 0 || sdl2.patch >= 22));
    if (!takes_lists)
        return nullptr;
    return wayland_session ? "x11,wayland,kmsdrm" : "x11,kmsdrm";
}

void choose_window_settings()
{
    set_environment("SDL12COMPAT_WINDOW_SCALING", "3", false);
    set_environment("SDL12COMPAT_SCALE_METHOD", "nearest", false);
    set_environment("SDL_RENDER_SCALE_QUALITY", "nearest", false);
    // The pacer makes the 60 passes; a flip that also waited for a 144 Hz
    // or 75 Hz monitor would only add jitter.
    set_environment("SDL12COMPAT_SYNC_TO_VBLANK", "0", false);
    set_environment("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", false);
    // Only drivers that show something: without a display SDL would fall
    // back to its invisible "offscreen" driver and the game would run where
    // nobody can see it; now SDL cannot start and the game exits with 1.
    // Wayland only in a Wayland session: elsewhere its library would put a
    // line of its own before the game's one line saying there is no display.
    // (On Windows, SDL2's own driver, which always shows.)
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* drivers = nullptr;
    if (display_drivers_by_name() &&
        (drivers = video_driver_list(running_sdl2_version(), wayland && *wayland)))
        set_environment("SDL_VIDEODRIVER", drivers, false);
    // sdl12-compat's renderer in software: the desktop game draws the
    // window itself, into the window's framebuffer, which SDL2 lends only
    // beside its software renderer (window_presenter.cpp). Where SDL_Flip
    // draws (the replay's window, classic SDL), the software renderer's
    // scaling costs less than handing it to OpenGL, which without a
    // graphics card means a software rasteriser and its threads besides.
    set_environment("SDL_RENDER_DRIVER", "software", false);
    set_environment("SDL_FRAMEBUFFER_ACCELERATION", "0", false);
}

}  // namespace platform
