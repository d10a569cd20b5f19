// Which theme is written to which file.
#include "audio.h"
#include "audio_themes.h"

namespace audio {

const std::vector<Theme>& themes()
{
    static const std::vector<Theme> list = {
        {"level1.wav", nebula_theme}, {"level2.wav", asteroid_theme}, {"level3.wav", ocean_theme},
        {"level4.wav", jungle_theme}, {"level5.wav", ice_theme},      {"level6.wav", magma_theme},
        {"level7.wav", fortress_theme},
    };
    return list;
}

}  // namespace audio
