#include "platform/desktop/window_presenter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/scaler.h"
#include "platform/sdl2_library.h"

namespace platform {

// SDL2's functions, from the copy that sdl12-compat loaded.
struct WindowPresenter::Sdl2 {
    SDL_Window* (*get_window)() = nullptr;  // sdl12-compat's own
    SDL_Surface* (*GetWindowSurface)(SDL_Window*) = nullptr;
    int (*UpdateWindowSurface)(SDL_Window*) = nullptr;
    int (*UpdateWindowSurfaceRects)(SDL_Window*, const SDL_Rect*, int) = nullptr;
    int (*FillRect)(SDL_Surface*, const SDL_Rect*, Uint32) = nullptr;
    Uint32 (*MapRGB)(const SDL_PixelFormat*, Uint8, Uint8, Uint8) = nullptr;
    int (*LockSurface)(SDL_Surface*) = nullptr;
    void (*UnlockSurface)(SDL_Surface*) = nullptr;
    int (*SetWindowFullscreen)(SDL_Window*, Uint32) = nullptr;
    void (*SetWindowSize)(SDL_Window*, int, int) = nullptr;
    void (*GetWindowSize)(SDL_Window*, int*, int*) = nullptr;
    int (*GetWindowBordersSize)(SDL_Window*, int*, int*, int*, int*) = nullptr;
    SDL_Renderer* (*GetRenderer)(SDL_Window*) = nullptr;
    int (*GetRendererInfo)(SDL_Renderer*, SDL_RendererInfo*) = nullptr;
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
    const char* (*GetError)() = nullptr;

    // False when the library or one of the functions is not there.
    bool load(std::string* why)
    {
        get_window = reinterpret_cast<SDL_Window* (*)()>(linked_function("SDL12COMPAT_GetWindow"));
        if (!get_window) {
            *why = "the SDL 1.2 library is not an sdl12-compat that lends its window";
            return false;
        }
        // Already loaded by sdl12-compat: found, nothing loaded.
        const Sdl2Library lib(true);
        if (!lib) {
            *why = "sdl12-compat runs on no SDL2 library that we can reach";
            return false;
        }
        bool all = true;
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.function(name));
            all = all && fn != nullptr;
        };
        // The two that send a frame: one that the program's own scope
        // defines comes first, as for any linked function (a measuring
        // library preloaded, for instance). SDL 1.2 has no functions of
        // these names; the others share their names with SDL 1.2's and
        // must come from SDL2 itself.
        auto find_sender = [&](auto& fn, const char* name) {
            void* f = linked_function(name);
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(f ? f : lib.function(name));
            all = all && fn != nullptr;
        };
        find(GetWindowSurface, "SDL_GetWindowSurface");
        find_sender(UpdateWindowSurface, "SDL_UpdateWindowSurface");
        find_sender(UpdateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects");
        find(FillRect, "SDL_FillRect");
        find(MapRGB, "SDL_MapRGB");
        find(LockSurface, "SDL_LockSurface");
        find(UnlockSurface, "SDL_UnlockSurface");
        find(SetWindowFullscreen, "SDL_SetWindowFullscreen");
        find(SetWindowSize, "SDL_SetWindowSize");
        find(GetWindowSize, "SDL_GetWindowSize");
        find(GetWindowBordersSize, "SDL_GetWindowBordersSize");
        find(GetRenderer, "SDL_GetRenderer");
        find(GetRendererInfo, "SDL_GetRendererInfo");
        find(GetWindowWMInfo, "SDL_GetWindowWMInfo");
        find(GetError, "SDL_GetError");
        if (!all)
            *why = "the SDL2 library lacks the window surface functions";
        return all;
    }
};

WindowPresenter::WindowPresenter() : sdl2_(new Sdl2) {}

WindowPresenter::~WindowPresenter()
{
    delete[] colours_;
    delete sdl2_;
}

bool WindowPresenter::usable_area(int* width, int* height)
{
    const Sdl2Library lib(true);
    if (!lib)
        return false;
    using Bounds = int (*)(int, SDL_Rect*);
    const Bounds bounds = reinterpret_cast<Bounds>(lib.function("SDL_GetDisplayUsableBounds"));
    SDL_Rect r{};
    const bool known = bounds && bounds(0, &r) == 0 && r.w > 0 && r.h > 0;
    if (known) {
        *width = r.w;
        *height = r.h;
    }
    return known;
}

bool WindowPresenter::attach(std::string* why)
{
    if (!sdl2_->load(why))
        return false;
    SDL_Window* window = sdl2_->get_window();
    if (!window) {
        *why = "sdl12-compat has no window";
        return false;
    }
    // sdl12-compat gives its window a renderer of its own, and SDL2 refuses
    // a window surface beside any renderer but its software one, which
    // draws into that very surface. So the two can share the window only
    // when sdl12-compat renders in software; and since sdl12-compat draws
    // only when the game flips, which it then never does, its renderer
    // stays idle and the picture is ours alone.
    SDL_Renderer* renderer = sdl2_->GetRenderer(window);
    SDL_RendererInfo info{};
    if (renderer && (sdl2_->GetRendererInfo(renderer, &info) != 0 || !info.name ||
                     std::strcmp(info.name, "software") != 0)) {
        *why = std::string("sdl12-compat draws with the \"") + (info.name ? info.name : "?") +
               "\" renderer, not in software";
        return false;
    }
    SDL_Surface* surface = sdl2_->GetWindowSurface(window);
    if (!surface || (surface->format->BytesPerPixel != 4 && surface->format->BytesPerPixel != 2)) {
        *why = surface ? "the window's framebuffer has an unusual pixel size"
                       : std::string("the window has no framebuffer: ") + sdl2_->GetError();
        return false;
    }
    window_ = window;
    return true;
}

bool WindowPresenter::present(const std::uint16_t* pixels, int pitch, const std::uint32_t* rgb)
{
    SDL_Window* window = static_cast<SDL_Window*>(window_);
    SDL_Surface* s = window ? sdl2_->GetWindowSurface(window) : nullptr;
    if (!s)
        return false;
    if (s != surface_ || s->w != width_ || s->h != height_)
        resized();
    if (!colours_ || s->format->format != format_ || rgb != rgb_) {
        if (!colours_)
            colours_ = new std::uint32_t[65536];
        // The framebuffer packs each of red, green and blue into bits of its
        // own (2 or 4 bytes a pixel, never a palette): a pixel is the three
        // channels' own pixels together, 3 x 256 questions to SDL in place
        // of 65536. Each of them carries the opaque alpha, if any.
        std::uint32_t red[256], green[256], blue[256];
        for (int c = 0; c < 256; ++c) {
            const Uint8 level = static_cast<Uint8>(c);
            red[c] = sdl2_->MapRGB(s->format, level, 0, 0);
            green[c] = sdl2_->MapRGB(s->format, 0, level, 0);
            blue[c] = sdl2_->MapRGB(s->format, 0, 0, level);
        }
        for (std::uint32_t v = 0; v < 65536; ++v)
            colours_[v] = red[(rgb[v] >> 16) & 0xFF] | green[(rgb[v] >> 8) & 0xFF] | blue[rgb[v] & 0xFF];
        format_ = s->format->format;
        rgb_ = rgb;
    }
    if (SDL_MUSTLOCK(s) && sdl2_->LockSurface(s) != 0)
        return false;
    if (clear_) {
        surface_ = s;
        width_ = s->w;
        height_ = s->h;
        place_ = place_picture(s->w, s->h);
    }
    // A window smaller than the picture shows its top-left part.
    const int bpp = s->format->BytesPerPixel;
    const int w = std::min(picture_width, (s->w - place_.x) / place_.scale);
    const int h = std::min(picture_height, (s->h - place_.y) / place_.scale);
    if (clear_) {
        // Only now: black borders, never redrawn while the size stays.
        // Only around the picture, which covers the rest: a window of a
        // whole scale has none.
        const int right = place_.x + w * place_.scale;
        const int bottom = place_.y + h * place_.scale;
        const SDL_Rect borders[4] = {{0, 0, s->w, place_.y},
                                     {0, bottom, s->w, s->h - bottom},
                                     {0, place_.y, place_.x, bottom - place_.y},
                                     {right, place_.y, s->w - right, bottom - place_.y}};
        const Uint32 black = sdl2_->MapRGB(s->format, 0, 0, 0);
        for (const SDL_Rect& r : borders) {
            if (r.w > 0 && r.h > 0)
                sdl2_->FillRect(s, &r, black);
        }
        clear_ = false;
    }
    unsigned char* at = static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(place_.y) * s->pitch +
                        static_cast<size_t>(place_.x) * bpp;
    scale_picture(pixels, pitch, w, h, colours_, at, s->pitch, bpp, place_.scale);
    if (SDL_MUSTLOCK(s))
        sdl2_->UnlockSurface(s);
    int sent;
    if (send_all_) {
        sent = sdl2_->UpdateWindowSurface(window);
    } else {
        const SDL_Rect r{place_.x, place_.y, w * place_.scale, h * place_.scale};
        sent = sdl2_->UpdateWindowSurfaceRects(window, &r, 1);
    }
    send_all_ = false;
    return sent == 0;
}

bool WindowPresenter::stale() const
{
    if (!window_)
        return false;
    if (clear_ || send_all_)
        return true;
    int w = 0, h = 0;
    sdl2_->GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w != width_ || h != height_;
}

void WindowPresenter::set_fullscreen(bool on, int window_scale)
{
    SDL_Window* window = static_cast<SDL_Window*>(window_);
    if (!window)
        return;
    // The desktop's own resolution: no mode change, and the picture is
    // scaled by a whole number and centred on black in it.
    if (sdl2_->SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return;
    fullscreen_ = on;
    if (!on)
        sdl2_->SetWindowSize(window, picture_width * window_scale, picture_height * window_scale);
    resized();
}

void WindowPresenter::set_window_scale(int scale)
{
    if (window_ && !fullscreen_) {
        sdl2_->SetWindowSize(static_cast<SDL_Window*>(window_), picture_width * scale,
                             picture_height * scale);
        resized();
    }
}

bool WindowPresenter::decorations(Decorations* d) const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window_ || sdl2_->GetWindowBordersSize(static_cast<SDL_Window*>(window_), &top, &left, &bottom, &right) != 0)
        return false;
    if (top == 0 && left == 0 && bottom == 0 && right == 0)
        return false;  // none, or not reported yet
    *d = Decorations{left, right, top, bottom};
    return true;
}

bool WindowPresenter::window_info(SDL_SysWMinfo* info) const
{
    SDL_VERSION(&info->version);
    return window_ && sdl2_->GetWindowWMInfo(static_cast<SDL_Window*>(window_), info);
}

}  // namespace platform
