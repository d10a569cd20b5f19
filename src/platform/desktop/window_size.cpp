/*
 * Works out, in whole-number divisions, how large the picture can be drawn and where it goes.
 */
#include "platform/desktop/window_size.h"

#include <algorithm>

namespace platform {

int fitting_scale(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    return std::min(width / picture_width, height / picture_height);
}

int window_scale(int usable_width, int usable_height, const Decorations& decorations)
{
    const int scale = fitting_scale(usable_width - decorations.left - decorations.right,
                                    usable_height - decorations.top - decorations.bottom);
    return std::max(scale, 1);
}

// For 1000 x 800 the scale is min(3, 3) = 3, x is (1000 - 960) / 2 = 20 and y is 40; too small an
// area gives 0, not a negative offset.
Placement place_picture(int width, int height)
{
    Placement p;
    p.scale = std::max(fitting_scale(width, height), 1);
    p.x = std::max((width - picture_width * p.scale) / 2, 0);
    p.y = std::max((height - picture_height * p.scale) / 2, 0);
    return p;
}

}  // namespace platform
