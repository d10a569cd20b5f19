#include "support/fake_platform.h"

#include "globals.h"

namespace fake {

int Platform::poll_event(SDL_Event* event)
{
    if (events.empty())
        return 0;
    *event = events.front();
    events.pop_front();
    return 1;
}

void Platform::mixer_call(platform::MixerCall call, const char* file)
{
    static const char* const names[] = {"effect",      "music_load",   "music_play",
                                        "music_pause", "music_resume", "music_halt"};
    std::string line = names[static_cast<int>(call)];
    if (file)
        line += std::string(" ") + file;
    mixer_calls.push_back(line);
}

SDL_Event Platform::button_event(bool down, int button)
{
    return platform::button_event(down, button);
}

Globals Globals::save()
{
    return Globals{::mode,        ::level,     ::speed,    ::ship_speed, ::original_speed,
                   ::item_use,    ::items,     ::item_freq, ::life,     ::columns,
                   ::gapState,    ::combo,     ::combo_state, ::bgX,    ::sound_state,
                   ::score,       ::high_score};
}

void Globals::restore() const
{
    ::mode = mode;
    ::level = level;
    ::speed = speed;
    ::ship_speed = ship_speed;
    ::original_speed = original_speed;
    ::item_use = item_use;
    ::items = items;
    ::item_freq = item_freq;
    ::life = life;
    ::columns = columns;
    ::gapState = gapState;
    ::combo = combo;
    ::combo_state = combo_state;
    ::bgX = bgX;
    ::sound_state = sound_state;
    ::score = score;
    ::high_score = high_score;
}

Session::Session() : saved_(Globals::save()) { platform::install(&platform); }

Session::~Session()
{
    saved_.restore();
    platform::install(nullptr);
}

}  // namespace fake
