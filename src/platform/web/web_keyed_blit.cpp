#include "platform/web/web_keyed_blit.h"

namespace platform {

namespace {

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

bool drawn(std::uint32_t pixel) { return (pixel >> 24) != 0; }

}  // namespace

Area keyed_blit(const PixelBuffer& from, const Area* window, PixelBuffer& to, int x, int y)
{
    Span across{0, x, from.width}, down{0, y, from.height};
    if (window) {
        across = {window->x, x, window->w};
        down = {window->y, y, window->h};
    }
    clip(across, from.width, to.width);
    clip(down, from.height, to.height);
    if (across.length <= 0 || down.length <= 0)
        return {across.to, down.to, 0, 0};
    const int from_pitch = from.pitch / 4, to_pitch = to.pitch / 4;
    for (int row = 0; row < down.length; ++row) {
        const std::uint32_t* s = from.pixels + (down.from + row) * from_pitch + across.from;
        std::uint32_t* d = to.pixels + (down.to + row) * to_pitch + across.to;
        for (int i = 0; i < across.length; ++i) {
            if (drawn(s[i]))
                d[i] = s[i];
        }
    }
    return {across.to, down.to, across.length, down.length};
}

}  // namespace platform
