// Every call to the mixer is reported to the platform as it is made. The
// mixer's pause flag belongs to the mixer, not to a piece of music: halting
// leaves it, pausing and resuming set it even with nothing playing. sound_on
// and stop_music rely on exactly that.
#include "sound.h"

#include <sys/stat.h>

#include "asset_check.h"
#include "globals.h"
#include "platform/platform.h"

using platform::MixerCall;

namespace {

void play_music_looping()
{
    platform::mixer_call(MixerCall::music_play);
    Mix_PlayMusic(music, -1);
}

void pause_music()
{
    platform::mixer_call(MixerCall::music_pause);
    Mix_PauseMusic();
}

void resume_music()
{
    platform::mixer_call(MixerCall::music_resume);
    Mix_ResumeMusic();
}

void load_effect(Slot<Mix_Chunk>& slot, const char* filename)
{
    slot.store(wave_usable(filename) ? Mix_LoadWAV_RW(SDL_RWFromFile(filename, "rb"), 1) : nullptr, filename);
}

}  // namespace

bool open_mixer() { return Mix_OpenAudio(22050, AUDIO_S16LSB, 1, 512) == 0; }

void load_effects()
{
    load_effect(get_item_sound, "get_item.wav");
    load_effect(use_item_sound, "use_item.wav");
    load_effect(win_sound, "win.wav");
    load_effect(death_sound, "death.wav");
}

void play_effect(const Slot<Mix_Chunk>& effect)
{
    if (sound_state == 1) {
        platform::mixer_call(MixerCall::effect, effect.source());
        Mix_PlayChannelTimed(-1, effect, 0, -1);
    }
}

// SDL_mixer 1.2 leaks its file reader and its music record when it cannot
// read the four bytes it looks at first (an empty file, a directory), and a
// pipe would block its opening. What is not a plain file of at least those
// four bytes is no music: the slot is emptied without asking the mixer.
static bool could_hold_music(const char* filename)
{
    struct stat st;
    return stat(filename, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 4;
}

void load_music(const char* filename)
{
    platform::mixer_call(MixerCall::music_load, filename);
    music.store(wave_usable(filename) && could_hold_music(filename) ? Mix_LoadMUS(filename) : nullptr,
                filename);
}

void start_music()
{
    if (sound_state == 1)
        play_music_looping();
}

void stop_music()
{
    if (Mix_PausedMusic() == 1)
        resume_music();
    platform::mixer_call(MixerCall::music_halt);
    Mix_HaltMusic();
}

void sound_on()
{
    if (sound_state == 0) {
        sound_state = 1;
        if (Mix_PausedMusic() == 1)
            resume_music();
        else
            play_music_looping();
    }
}

void sound_off()
{
    if (sound_state == 1) {
        sound_state = 0;
        pause_music();
    }
}

void pause_music_for_pause_screen()
{
    if (sound_state == 1)
        pause_music();
}

void resume_music_after_pause_screen()
{
    if (sound_state == 1)
        resume_music();
}
