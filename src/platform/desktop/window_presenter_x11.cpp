// The desktop window's X11 id, on machines where SDL2 may run on X11.
#include "platform/desktop/window_presenter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace platform {

unsigned long WindowPresenter::x11_window() const
{
    SDL_SysWMinfo info;
    if (!window_info(&info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

}  // namespace platform
