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
#include "platform/web/web_blit.h"

#include <emscripten.h>

#include <cstdlib>
#include <new>

#include "platform/shown_frame.h"
#include "platform/web/web_keyed_blit.h"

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

// The frame as it is, onto the page's canvas; its context and its image
// are taken once. A canvas keeps its picture, unless the browser drops the
// context (short of memory, say): the last frame shown goes back on when
// the context is restored.
EM_JS(void, put_on_canvas, (const void* pixels, int width, int height), {
    var context = Module['screenContext'];
    if (!context) {
        var canvas = Module['canvas'];
        context = Module['screenContext'] = canvas.getContext('2d');
        canvas.addEventListener('contextrestored', function() {
            if (Module['screenImage'])
                context.putImageData(Module['screenImage'], 0, 0);
        });
    }
    var image = Module['screenImage'];
    if (!image || image.width != width || image.height != height)
        image = Module['screenImage'] = context.createImageData(width, height);
    image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
    context.putImageData(image, 0, 0);
});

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

// The blit in wasm memory (web_keyed_blit.cpp), with SDL 1.2's clipping (the
// target's clip rectangle is its whole area here); `dstrect` gets the
// rectangle drawn.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect)
{
    if (!src || !dst) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    Uint32* from = wasm_pixels(src);
    Uint32* to = wasm_pixels(dst);
    if (!from || !to)
        return -1;
    const platform::PixelBuffer source{from, src->w, src->h, src->pitch};
    platform::PixelBuffer target{to, dst->w, dst->h, dst->pitch};
    platform::Area window{};
    if (srcrect)
        window = {srcrect->x, srcrect->y, srcrect->w, srcrect->h};
    const int x = dstrect ? dstrect->x : 0, y = dstrect ? dstrect->y : 0;
    const platform::Area drawn = platform::keyed_blit(source, srcrect ? &window : nullptr, target, x, y);
    if (dstrect)
        *dstrect = {drawn.x, drawn.y, drawn.w, drawn.h};
    return 0;
}

// The screen's frame onto the page's canvas, unless the canvas shows that
// very frame already: the menus and picture screens draw the same frame at
// every pass, as on the desktop, which skips them the same way. Unlike a
// window, the canvas needs no refresh once a second (see put_on_canvas).
int SDL_Flip(SDL_Surface* screen)
{
    static platform::ShownFrame shown(0);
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
