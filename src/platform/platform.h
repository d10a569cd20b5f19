// The seam between the game and the machine it runs on.
//
// The game asks the platform for the tick count, the next input event and the
// flip of a finished screen, and tells it every call it makes to the mixer.
// Nothing else in the game knows where time, input and the picture come
// from: the desktop, the console, the browser and the scripted runs each
// implement this interface once. The platform knows nothing of the game: it
// is handed pixels, button numbers and file names, never a game type.
#pragma once

#include <SDL.h>

#include "platform/buttons.h"

namespace platform {

enum class MixerCall { effect, music_load, music_play, music_pause, music_resume, music_halt };

class Platform {
public:
    virtual ~Platform() = default;

    // Before SDL_Init: the place for video and audio driver choices.
    virtual void before_init() {}
    // SDL_Init failed: the game is about to stop with status 1.
    virtual void init_failed() {}
    // The same for the sound, which starts last and on its own.
    virtual void sound_failed() { init_failed(); }
    // The mixer could open no audio device: the game goes on without sound.
    virtual void no_sound_device() {}
    // After SDL_Init, before the video mode is set: window size and icon.
    virtual void before_video_mode() {}
    // The video mode cannot be set (SDL's reason in `error`): the game is
    // about to stop with status 1.
    virtual void display_failed(const char* error);
    // Right after the video mode is set: window title, scaling.
    virtual void display_ready(SDL_Surface* /*screen*/) {}
    // A file that start-up cannot do without cannot be opened: the game is
    // about to stop with status 1.
    // `what` says what it is ("the font"); `why`, when not null, what the
    // system said ("Too many open files", "not a regular file").
    virtual void cannot_open(const char* what, const char* file, const char* why);

    // The millisecond tick counter that every timer of the game reads.
    virtual Uint32 ticks() = 0;
    // Takes the next pending event into *event and returns 1, or returns 0.
    virtual int poll_event(SDL_Event* event) = 0;
    // Shows the finished frame in `screen`; paces the loop that drew it.
    virtual void flip(SDL_Surface* screen) = 0;
    // Reports a call the game made to the mixer (`file` for effects and loads).
    virtual void mixer_call(MixerCall /*call*/, const char* /*file*/) {}
    // The game's leave, after its clean-up: the console hands the machine
    // back to its launcher; where that returns, the game exits with status 0.
    virtual void run_launcher() = 0;
};

// A press or release of one of the console's buttons, as joystick 0 reports it.
SDL_Event button_event(bool down, int button);

// The platform the game runs on; set once by the program's entry point.
void install(Platform* platform);
Platform& current();

// Called by a platform when the user closes the window: the game leaves as
// from the main menu. Set by the game at start-up.
using QuitHandler = void (*)();
void set_quit_handler(QuitHandler handler);
void request_quit();

inline Uint32 ticks() { return current().ticks(); }
inline int poll_event(SDL_Event* event) { return current().poll_event(event); }
inline void flip(SDL_Surface* screen) { current().flip(screen); }
inline void mixer_call(MixerCall call, const char* file = nullptr) { current().mixer_call(call, file); }

}  // namespace platform
