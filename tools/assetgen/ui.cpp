/*
 * Draws the shared pieces of the full-screen pictures straight into the caller's image, so later
 * calls paint over earlier ones. Panels and soft shades darken pixels already there and therefore
 * come after the scenery and before the text. Hint lines are measured first and then drawn, by two
 * functions that split the key text in the same way.
 */
#include "ui.h"

#include <algorithm>
#include <cmath>

#include "level_themes.h"
#include "pixel_font.h"

// These constants get external linkage only because ui.h declares them extern first; a const at
// namespace scope is otherwise private to its source file.
const Rgb kGoldTop = hex(0xfff0a0), kGoldBottom = hex(0xe88a20), kRim = hex(0x1a0a14);
const Rgb kTextLight = hex(0xf0ecdc), kTextDim = hex(0xa8a4b8), kTextShadow = hex(0x0a0810);

// On the desktop the keys come first, then the button of the controller and
// of the web page's touch pad: "(A)" is drawn as a round pad button, so it
// is never read as the keyboard's A. START and SELECT are the names the
// touch pad gives its two small buttons (the controller's Start and Back).
const ButtonHint kConfirmHint{"Y", "ENTER / (A)"};
const ButtonHint kPauseHint{"START", "P / ESC / START"};
const ButtonHint kAbandonHint{"SELECT", "Q / SELECT"};
const ButtonHint kChooseHint{"UP / DOWN", "UP / DOWN"};
const ButtonHint kSpendHint{"Y", "ENTER, SPACE or the pad's A button"};

#ifdef GAPRUNNER_CONSOLE_DATA
constexpr bool kConsoleBuild = true;
#else
constexpr bool kConsoleBuild = false;
#endif

// The choice is fixed at compile time: kConfirmHint yields "Y" with GAPRUNNER_CONSOLE_DATA defined
// and "ENTER / (A)" without it.
std::string button_name(const ButtonHint& b) { return kConsoleBuild ? b.console : b.keys; }

void draw_arrow(Image& img, int cx, int y, int size, bool up, Rgb c)
{
    for (int k = 0; k < size; ++k) {
        const int row = up ? y + k : y + size - 1 - k;
        hline(img, cx - k, cx + k, row, c);
    }
    // A dark edge under it, as the text's shadow.
    const int base = up ? y + size : y - 1;
    // For a down arrow the wide side is the top row, so this edge falls on y - 1, outside the
    // `size` rows of the triangle.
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
            // Distance outside the rectangle on each axis, 0 within it; combined as a
            // straight-line distance below, it rounds the feathered corners.
            const int dx = std::max({x - i, i - (x + w - 1), 0});
            const int dy = std::max({y - j, j - (y + h - 1), 0});
            // The feather in three flat steps, not a smooth fade.
            const double out = std::min(1.0, std::ceil(3.0 * std::sqrt(double(dx * dx + dy * dy)) / feather) / 3.0);
            // With feather 6 and keep 0.4, pixels 1 to 2 px out keep 0.6 of their light, those 3
            // to 4 px out 0.8, and from 5 px on they stay unchanged.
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
    // The straight edges stop two pixels short of each corner; these four dots join them
    // diagonally, leaving the outermost corner pixels to the background.
    img.set(x + 1, y + 1, dark);
    img.set(x + w - 2, y + 1, dark);
    img.set(x + 1, y + h - 2, dark);
    img.set(x + w - 2, y + h - 2, dark);
    // The accent is darkened for the bottom and right, so the rim looks lit from the upper left.
    const Rgb lo = mix(accent, dark, 0.45);
    hline(img, x + 2, x + w - 3, y + 1, accent);
    vline(img, x + 1, y + 2, y + h - 3, accent);
    hline(img, x + 2, x + w - 3, y + h - 2, lo);
    vline(img, x + w - 2, y + 2, y + h - 3, lo);
}

namespace {

const std::string kPadA = "(A)";
// Width of the coloured disc, radius 5 around x + 5: columns x to x + 10. The dark ring reaches a
// pixel further and isn't counted.
constexpr int kPadButtonW = 11;

// A round pad button with its letter, on the text's line.
void draw_pad_button(Image& img, int x, int y, Rgb c)
{
    fill_circle(img, x + 5, y + 4, 6, kTextShadow);
    fill_circle(img, x + 5, y + 4, 5, c);
    hline(img, x + 3, x + 7, y - 1, mix(c, hex(0xffffff), 0.5));
    draw_text(img, x + 5 - text_width("A") / 2, y, "A", kRim, c);
}

} // namespace

// Each call handles the first "(A)" and recurses on the rest. Must advance exactly as draw_keys
// does, or hints drift off centre.
int keys_width(const std::string& keys)
{
    const std::size_t at = keys.find(kPadA);
    if (at == std::string::npos)
        return text_width(keys);
    return text_width(keys.substr(0, at)) + kPadButtonW + keys_width(keys.substr(at + kPadA.size()));
}

void draw_keys(Image& img, int x, int y, const std::string& keys, Rgb c)
{
    const std::size_t at = keys.find(kPadA);
    if (at == std::string::npos) {
        draw_text(img, x, y, keys, c, kTextShadow);
        return;
    }
    const std::string before = keys.substr(0, at);
    draw_text(img, x, y, before, c, kTextShadow);
    draw_pad_button(img, x + text_width(before), y, c);
    draw_keys(img, x + text_width(before) + kPadButtonW, y, keys.substr(at + kPadA.size()), c);
}

void draw_hint(Image& img, int cx, int y, const ButtonHint& b, const std::string& what)
{
    const std::string keys = button_name(b);
    const int gap = text_width("  ");
    const int x = cx - (keys_width(keys) + gap + text_width(what)) / 2;
    draw_keys(img, x, y, keys, kGoldTop);
    draw_text(img, x + keys_width(keys) + gap, y, what, kTextLight, kTextShadow);
}

Image theme_view(int theme, int bgx)
{
    return theme_scenery(theme).crop(bgx, 0, kScreenW, kScreenH);
}

// Slot s has its top at 30 * s - 30, so slots 1 to 8 start at 0 to 210. Equal gap numbers open a
// single slot, and a number outside 1 to 8 opens none.
void draw_column(Image& img, int theme, int x, int gap1, int gap2, int y_offset)
{
    const Image& block = theme_block(theme);
    for (int s = 1; s <= 8; ++s)
        if (s != gap1 && s != gap2)
            blit(img, block, x, 30 * s - 30 + y_offset);
}

void draw_sprite(Image& img, const Image& sprite, int x, int y) { blit(img, sprite, x, y); }
