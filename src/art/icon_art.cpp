#include "art/icon_art.h"

namespace icon {

namespace {

class Canvas {
public:
    Canvas() : pixels_(grid * grid, Rgba{0, 0, 0, 0}) {}

    void set(int x, int y, Rgba c)
    {
        if (x >= 0 && x < grid && y >= 0 && y < grid && pixels_[y * grid + x].a != 0)
            pixels_[y * grid + x] = c;
    }
    void fill(int x0, int y0, int w, int h, Rgba c)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                set(x, y, c);
    }
    // The background: a square with rounded corners, the only pixels
    // that later drawing may cover.
    void background()
    {
        const int radius = 5;
        for (int y = 0; y < grid; ++y) {
            for (int x = 0; x < grid; ++x) {
                const int dx = x < radius ? radius - x : x > grid - 1 - radius ? x - (grid - 1 - radius) : 0;
                const int dy = y < radius ? radius - y : y > grid - 1 - radius ? y - (grid - 1 - radius) : 0;
                if (dx * dx + dy * dy > radius * radius)
                    continue;
                // Night from deep blue at the top to violet at the bottom.
                const int t = y * 255 / (grid - 1);
                pixels_[y * grid + x] = Rgba{static_cast<unsigned char>(14 + t * 40 / 255),
                                             static_cast<unsigned char>(16 + t * 8 / 255),
                                             static_cast<unsigned char>(46 + t * 30 / 255), 255};
            }
        }
    }
    const std::vector<Rgba>& pixels() const { return pixels_; }

private:
    std::vector<Rgba> pixels_;
};

const Rgba star{236, 232, 255, 255};
const Rgba dim_star{140, 130, 190, 255};
const Rgba block_face{176, 92, 46, 255};
const Rgba block_light{236, 160, 84, 255};
const Rgba block_shade{102, 46, 30, 255};

// One block of the column: a bevelled brick.
void draw_block(Canvas& c, int x, int y, int w, int h)
{
    c.fill(x, y, w, h, block_face);
    c.fill(x, y, w, 1, block_light);
    c.fill(x, y, 1, h, block_light);
    c.fill(x, y + h - 1, w, 1, block_shade);
    c.fill(x + w - 1, y, 1, h, block_shade);
}

// The ship, 15x8, nose to the right. Letters name the colours.
const char* const ship[] = {
    ".....RR........",
    ".....RRR.......",
    "..ffWWWWWWBB...",
    "FffWWWWWWWBBWW.",
    "FffSSSSSSSSSWWW",
    "..fWWWWWWWWWW..",
    ".....GGGGG.....",
    "......GG.......",
};

Rgba ship_colour(char letter)
{
    switch (letter) {
    case 'R': return {214, 52, 64, 255};    // fin
    case 'W': return {232, 232, 240, 255};  // hull
    case 'S': return {200, 40, 56, 255};    // stripe
    case 'B': return {70, 120, 230, 255};   // canopy
    case 'G': return {120, 124, 140, 255};  // keel
    case 'F': return {255, 120, 40, 255};   // flame, outer
    case 'f': return {255, 214, 80, 255};   // flame, inner
    default: return {0, 0, 0, 0};
    }
}

}  // namespace

std::vector<Rgba> draw()
{
    Canvas c;
    c.background();

    const int stars[][3] = {{4, 4, 1}, {11, 2, 0}, {15, 7, 1}, {2, 25, 0}, {9, 28, 1},
                            {14, 23, 0}, {7, 9, 0}, {29, 15, 0}};
    for (const auto& s : stars)
        c.set(s[0], s[1], s[2] ? star : dim_star);
    // A sparkle: one star with arms.
    c.set(6, 20, star);
    c.set(5, 20, dim_star);
    c.set(7, 20, dim_star);
    c.set(6, 19, dim_star);
    c.set(6, 21, dim_star);

    // The column, bricks of 6 rows, with its gap from row 12 to row 20.
    const int column_x = 21;
    const int column_w = 8;
    for (int y = -2; y < 12; y += 7)
        draw_block(c, column_x, y, column_w, 7);
    for (int y = 21; y < grid; y += 7)
        draw_block(c, column_x, y, column_w, 7);

    // The ship, lined up with the gap, and its wake.
    const int ship_x = 4;
    const int ship_y = 12;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; ship[row][col]; ++col)
            if (ship[row][col] != '.')
                c.set(ship_x + col, ship_y + row, ship_colour(ship[row][col]));
    c.fill(1, 15, 2, 1, dim_star);
    c.fill(0, 17, 3, 1, dim_star);
    return c.pixels();
}

}  // namespace icon


