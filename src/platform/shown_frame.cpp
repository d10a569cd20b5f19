#include "platform/shown_frame.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Whether two frames hold the same bytes. The browser build's memcmp reads
// four bytes at a time; its menus compare a whole frame at every pass, so
// there they are read eight at a time.
bool same_bytes(const Uint8* a, const Uint8* b, size_t size)
{
#ifdef __EMSCRIPTEN__
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            return false;
    }
    return std::memcmp(a + i, b + i, size - i) == 0;
#else
    return std::memcmp(a, b, size) == 0;
#endif
}

}  // namespace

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
    // The refresh is for a window whose picture was lost without the
    // desktop telling.
    const bool refresh_due = refresh_passes_ > 0 && ++unchanged_ >= refresh_passes_;
    bool same = valid_ && pixels_.size() == size && !refresh_due && same_bytes(pixels_.data(), pixels, size);
    if (!same) {
        pixels_.assign(pixels, pixels + size);
        valid_ = true;
        unchanged_ = 0;
    }
    return !same;
}

}  // namespace platform
