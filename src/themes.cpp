#include "themes.h"

#include "art/theme_files.h"
#include "draw.h"
#include "globals.h"
#include "sound.h"

namespace {

// The names are shared with the asset generator, which makes the files.
using Theme = ThemeFiles;
const ThemeFiles* const themes = theme_files;
static_assert(theme_file_count == theme_count, "every theme has its files");

}  // namespace

void load_theme(int n)
{
    const Theme& theme = themes[n - 1];
    load_into(item_image, theme.item);
    load_into(block, theme.block);
    load_into(background, theme.background);
}

void load_theme_music(int n) { load_music(themes[n - 1].music); }
