/*
 * Feeds the game queued input and records the mixer calls it makes, inside a session that copies
 * the globals on construction and writes them back on destruction.
 */
#include "support/fake_platform.h"

#include "globals.h"

namespace fake {

int Platform::poll_event(SDL_Event* event)
{
    // An empty queue reports no event and leaves the caller's event untouched.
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
    // The enum's value is the index, so the names must stay in the enum's order.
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
    Globals saved;
#define GAPRUNNER_SAVE_VALUE(type, name, lowest, highest, highest_in_story) saved.name = ::name;
    GAME_VALUES(GAPRUNNER_SAVE_VALUE)
#undef GAPRUNNER_SAVE_VALUE
    return saved;
}

void Globals::restore() const
{
// Inside the member function the bare name is the saved field, while the :: prefix reaches the
// global.
#define GAPRUNNER_RESTORE_VALUE(type, name, lowest, highest, highest_in_story) ::name = name;
    GAME_VALUES(GAPRUNNER_RESTORE_VALUE)
#undef GAPRUNNER_RESTORE_VALUE
}

Session::Session() : saved_(Globals::save()) { platform::install(&platform); }

Session::~Session()
{
    saved_.restore();
    platform::install(nullptr);
}

}  // namespace fake
