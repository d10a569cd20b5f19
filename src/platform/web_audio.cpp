// The page's sound at rest. A running audio context costs the browser a
// steady share of a core even when it only plays silence (its rendering
// thread and the audio service): on the title, the menus and the pause
// screen nothing sounds at all. So the context is suspended once nothing
// has sounded for two seconds, and resumed just before the game asks the
// mixer for a sound again. Only a context that this suspended is resumed
// here: one that the browser holds until a gesture stays as it is.
#include <emscripten.h>

#include "platform/web.h"

namespace platform {

namespace {

// Two seconds of flips: a gesture that lets the context run (the page's
// resume on a touch's end) is seen running well before it rests.
constexpr int quiet_flips_before_rest = 120;

// Whether any effect or the music is playing, in the built-in SDL's mixer:
// a channel holds its sound until the sound ends, the music until halted.
EM_JS(void, rest_if_quiet, (int quiet_flips), {
    var context = SDL.audioContext;
    if (!context)
        return;
    // A context at rest (or held by the browser) is the common case on a
    // screen that waits: it is seen before the channels are looked at.
    if (context.state !== 'running') {
        Module['quietFlips'] = 0;
        return;
    }
    var sounding = !!(SDL.music.audio && !SDL.music.audio.paused);
    for (var i = 0; !sounding && i < SDL.channels.length; ++i) {
        var sound = SDL.channels[i].audio;
        sounding = !!(sound && !sound.paused);
    }
    if (sounding) {
        Module['quietFlips'] = 0;
        return;
    }
    Module['quietFlips'] = (Module['quietFlips'] || 0) + 1;
    if (Module['quietFlips'] >= quiet_flips) {
        Module['audioResting'] = true;
        context.suspend();
    }
});

EM_JS(void, wake_from_rest, (), {
    Module['quietFlips'] = 0;
    var context = SDL.audioContext;
    if (context && Module['audioResting'])
        context.resume();
    Module['audioResting'] = false;
});

}  // namespace

void rest_audio_if_quiet() { rest_if_quiet(quiet_flips_before_rest); }

void wake_audio() { wake_from_rest(); }

}  // namespace platform
