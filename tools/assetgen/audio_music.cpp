// Which theme is written to which file.
#include "art/theme_files.h"
#include "audio.h"
#include "audio_themes.h"

namespace audio {

// Entries pair by index, so reordering theme_files without this list would send songs to the wrong
// files; the composers are only stored here, not called.
const std::vector<Theme>& themes()
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Theme> list = {
        {theme_files[0].music, nebula_theme}, {theme_files[1].music, asteroid_theme},
        {theme_files[2].music, ocean_theme},  {theme_files[3].music, jungle_theme},
        {theme_files[4].music, ice_theme},    {theme_files[5].music, magma_theme},
        {theme_files[6].music, fortress_theme},
    };
    return list;
}

}  // namespace audio
