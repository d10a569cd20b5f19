#include "platform/shown_frame.h"

#include <cstring>

namespace platform {

bool ShownFrame::needs_showing(SDL_Surface* screen)
{
    const size_t size = static_cast<size_t>(screen->pitch) * screen->h;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0)
        return true;
    const bool show = needs_showing(static_cast<const Uint8*>(screen->pixels), size);
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    return show;
}

bool ShownFrame::needs_showing(const Uint8* pixels, size_t size)
{
    // A refresh at least once a second, for a window whose picture was
    // lost without the desktop telling.
    const int refresh_passes = 60;
    bool same = valid_ && pixels_.size() == size && ++unchanged_ < refresh_passes &&
                std::memcmp(pixels_.data(), pixels, size) == 0;
    if (!same) {
        pixels_.assign(pixels, pixels + size);
        valid_ = true;
        unchanged_ = 0;
    }
    return !same;
}

}  // namespace platform
