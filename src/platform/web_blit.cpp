// The blits and the flip of the web build, in wasm memory. Functions
// defined here take the place of the browser's built-in SDL ones.
//
// The built-in SDL draws every blit with the canvas API, one canvas onto
// another, some thirty times a frame. Here every surface's pixels in wasm
// memory are what counts: a blit copies them there, the screen stays there
// (locked once for good, so that no lock copies the page's canvas back over
// it), and the flip puts the finished frame on the page's canvas with one
// putImageData, only when it differs from the frame shown. The pixels are
// the ones the canvas blits gave: 32-bit RGBA in memory order, each
// picture's key colour already clear (alpha 0, see SDL_SetColorKey in
// web_sdl.cpp) and every other pixel opaque, so a blit copies the opaque
// pixels and leaves the clear ones. The texts, made anew every frame, are
// surfaces of wasm memory only, made and freed here.
#include "platform/web_blit.h"

#include <emscripten.h>

#include <cstdlib>
#include <new>

#include "platform/shown_frame.h"

namespace {

// The format of every surface made here; the built-in SDL's surfaces each
// have one of their own, so this one tells ours from theirs.
SDL_PixelFormat wasm_format = [] {
    SDL_PixelFormat f{};
    f.format = SDL_PIXELFORMAT_RGBA8888;
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rmask = 0x000000FF;
    f.Gmask = 0x0000FF00;
    f.Bmask = 0x00FF0000;
    f.Amask = 0xFF000000;
    f.Gshift = 8;
    f.Bshift = 16;
    f.Ashift = 24;
    f.refcount = 1;
    return f;
}();

bool made_here(const SDL_Surface* s) { return s->format == &wasm_format; }

// The built-in SDL's own freeing of the surfaces it made.
EM_JS(void, free_sdl_surface, (SDL_Surface* surface), { SDL.freeSurface(surface); });

// The pixels of a surface in wasm memory. A surface made by the built-in
// SDL without them (the screen, a hardware surface) gets them by a lock,
// which copies its canvas once; it then stays locked, and later locks
// copy nothing.
Uint32* wasm_pixels(SDL_Surface* s)
{
    if (!s->pixels)
        SDL_LockSurface(s);
    return static_cast<Uint32*>(s->pixels);
}

bool opaque(Uint32 pixel) { return (pixel >> 24) != 0; }

// The frame as it is, onto the page's canvas; its context and its image
// are taken once.
EM_JS(void, put_on_canvas, (const void* pixels, int width, int height), {
    var context = Module['screenContext'];
    if (!context)
        context = Module['screenContext'] = Module['canvas'].getContext('2d');
    var image = Module['screenImage'];
    if (!image || image.width != width || image.height != height)
        image = Module['screenImage'] = context.createImageData(width, height);
    image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
    context.putImageData(image, 0, 0);
});

// A blit along one axis: where it starts in the source and in the target,
// and how long it is.
struct Span {
    int from;
    int to;
    int length;
};

// SDL 1.2's clipping along one axis: the span to the source picture (a
// window that starts before it moves the target's start on as far), then
// to the target.
void clip(Span& s, int source_size, int target_size)
{
    if (s.from < 0) {
        s.length += s.from;
        s.to -= s.from;
        s.from = 0;
    }
    if (source_size - s.from < s.length)
        s.length = source_size - s.from;
    if (s.to < 0) {
        s.length += s.to;
        s.from -= s.to;
        s.to = 0;
    }
    if (s.to + s.length > target_size)
        s.length = target_size - s.to;
}

}  // namespace

namespace platform {

SDL_Surface* make_wasm_surface(int width, int height)
{
    void* pixels = std::calloc(static_cast<size_t>(width) * height, 4);
    SDL_Surface* s = pixels ? new (std::nothrow) SDL_Surface{} : nullptr;
    if (!s) {
        std::free(pixels);
        return nullptr;
    }
    s->format = &wasm_format;
    s->w = width;
    s->h = height;
    s->pitch = width * 4;
    s->pixels = pixels;
    s->clip_rect = {0, 0, width, height};
    s->refcount = 1;
    return s;
}

}  // namespace platform

extern "C" {

void SDL_FreeSurface(SDL_Surface* surface)
{
    if (!surface)
        return;
    if (!made_here(surface)) {
        free_sdl_surface(surface);
        return;
    }
    if (--surface->refcount > 0)
        return;
    std::free(surface->pixels);
    delete surface;
}

// The whole source, or the window `srcrect` of it, at (dstrect->x,
// dstrect->y) of the target, clipped as SDL 1.2 clips (the target's clip
// rectangle is its whole area here); `dstrect` gets the rectangle drawn.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect)
{
    if (!src || !dst) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    SDL_Rect whole_dst = {0, 0, 0, 0};
    if (!dstrect)
        dstrect = &whole_dst;
    Span x{0, dstrect->x, src->w}, y{0, dstrect->y, src->h};
    if (srcrect) {
        x = {srcrect->x, dstrect->x, srcrect->w};
        y = {srcrect->y, dstrect->y, srcrect->h};
    }
    clip(x, src->w, dst->w);
    clip(y, src->h, dst->h);
    dstrect->x = x.to;
    dstrect->y = y.to;
    if (x.length <= 0 || y.length <= 0) {
        dstrect->w = dstrect->h = 0;
        return 0;
    }
    dstrect->w = x.length;
    dstrect->h = y.length;

    const Uint32* from = wasm_pixels(src);
    Uint32* to = wasm_pixels(dst);
    if (!from || !to)
        return -1;
    const int from_pitch = src->pitch / 4, to_pitch = dst->pitch / 4;
    for (int row = 0; row < y.length; ++row) {
        const Uint32* s = from + (y.from + row) * from_pitch + x.from;
        Uint32* d = to + (y.to + row) * to_pitch + x.to;
        for (int i = 0; i < x.length; ++i) {
            if (opaque(s[i]))
                d[i] = s[i];
        }
    }
    return 0;
}

// The screen's frame onto the page's canvas, unless the canvas shows that
// very frame already: the menus and picture screens draw the same frame at
// every pass, as on the desktop, which skips them the same way.
int SDL_Flip(SDL_Surface* screen)
{
    static platform::ShownFrame shown;
    if (!screen)
        return -1;
    const Uint32* pixels = wasm_pixels(screen);
    if (!pixels)
        return -1;
    const size_t size = static_cast<size_t>(screen->pitch) * screen->h;
    if (shown.needs_showing(reinterpret_cast<const Uint8*>(pixels), size))
        put_on_canvas(pixels, screen->w, screen->h);
    return 0;
}

}  // extern "C"
