#include "ui.h"

#include <algorithm>
#include <cmath>

#include "level_themes.h"
#include "pixel_font.h"

const Rgb kGoldTop = hex(0xfff0a0), kGoldBottom = hex(0xe88a20), kRim = hex(0x1a0a14);
const Rgb kTextLight = hex(0xf0ecdc), kTextDim = hex(0xa8a4b8), kTextShadow = hex(0x0a0810);

// On the desktop the keys come first, then the controller's button (its
// south face button A, Start and Back).
const ButtonHint kConfirmHint{"Y", "ENTER / A"};
const ButtonHint kPauseHint{"START", "P / ESC / START"};
const ButtonHint kAbandonHint{"SELECT", "Q / BACK"};
const ButtonHint kChooseHint{"UP / DOWN", "UP / DOWN"};
const ButtonHint kSpendHint{"Y", "ENTER, SPACE or A"};

#ifdef GAPRUNNER_CONSOLE_DATA
constexpr bool kConsoleBuild = true;
#else
constexpr bool kConsoleBuild = false;
#endif

std::string button_name(const ButtonHint& b) { return kConsoleBuild ? b.console : b.keys; }

void draw_arrow(Image& img, int cx, int y, int size, bool up, Rgb c)
{
    for (int k = 0; k < size; ++k) {
        const int row = up ? y + k : y + size - 1 - k;
        hline(img, cx - k, cx + k, row, c);
    }
    // A dark edge under it, as the text's shadow.
    const int base = up ? y + size : y - 1;
    hline(img, cx - size + 1, cx + size - 1, base, kTextShadow);
}

void shade_rect(Image& img, int x, int y, int w, int h, double keep)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (img.inside(i, j))
                img.at(i, j) = mix(Rgb{4, 4, 10}, img.get(i, j), keep);
}

void shade_soft(Image& img, int x, int y, int w, int h, double keep, int feather)
{
    for (int j = y - feather; j < y + h + feather; ++j)
        for (int i = x - feather; i < x + w + feather; ++i) {
            if (!img.inside(i, j))
                continue;
            const int dx = std::max({x - i, i - (x + w - 1), 0});
            const int dy = std::max({y - j, j - (y + h - 1), 0});
            const double out = std::min(1.0, std::sqrt(double(dx * dx + dy * dy)) / feather);
            const double k = keep + (1.0 - keep) * out;
            img.at(i, j) = mix(Rgb{4, 4, 10}, img.get(i, j), k);
        }
}

void glass_panel(Image& img, int x, int y, int w, int h, Rgb accent, double keep)
{
    shade_rect(img, x + 1, y + 1, w - 2, h - 2, keep);
    const Rgb dark = kTextShadow;
    hline(img, x + 2, x + w - 3, y, dark);
    hline(img, x + 2, x + w - 3, y + h - 1, dark);
    vline(img, x, y + 2, y + h - 3, dark);
    vline(img, x + w - 1, y + 2, y + h - 3, dark);
    img.set(x + 1, y + 1, dark);
    img.set(x + w - 2, y + 1, dark);
    img.set(x + 1, y + h - 2, dark);
    img.set(x + w - 2, y + h - 2, dark);
    const Rgb lo = mix(accent, dark, 0.45);
    hline(img, x + 2, x + w - 3, y + 1, accent);
    vline(img, x + 1, y + 2, y + h - 3, accent);
    hline(img, x + 2, x + w - 3, y + h - 2, lo);
    vline(img, x + w - 2, y + 2, y + h - 3, lo);
}

void draw_logo(Image& img, int cx, int y, int scale)
{
    draw_headline_centered(img, cx, y, "GAPRUNNER", kGoldTop, kGoldBottom, kRim, scale);
}

void draw_hint(Image& img, int cx, int y, const ButtonHint& b, const std::string& what)
{
    const std::string keys = button_name(b);
    const std::string all = keys + "  " + what;
    const int x = cx - text_width(all) / 2;
    draw_text(img, x, y, keys, kGoldTop, kTextShadow);
    draw_text(img, x + text_width(keys + "  "), y, what, kTextLight, kTextShadow);
}

Image theme_view(int theme, int bgx)
{
    return theme_scenery(theme).crop(bgx, 0, kScreenW, kScreenH);
}

void draw_column(Image& img, int theme, int x, int gap1, int gap2, int y_offset)
{
    const Image& block = theme_block(theme);
    for (int s = 1; s <= 8; ++s)
        if (s != gap1 && s != gap2)
            blit(img, block, x, 30 * s - 30 + y_offset);
}

void draw_sprite(Image& img, const Image& sprite, int x, int y) { blit(img, sprite, x, y); }
