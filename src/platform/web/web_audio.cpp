// The page's sound: its audio context, and its rest.
//
// The context is made when the game opens its mixer, with buffers as long
// as the mixer's own: its chunk at its rate (512 frames at 22050 Hz, 23 ms).
// The browser's choice without it, 10 ms, woke the page's audio thread and
// the browser's audio service more than twice as often for the same sound,
// and cost them twice the CPU in a game.
//
// A running audio context costs the browser a steady share of a core even
// when it only plays silence: on the title, the menus and the pause screen
// nothing sounds at all. So the context is suspended once nothing has
// sounded for two seconds, and resumed just before the game asks the mixer
// for a sound again. Only a context that this suspended is resumed here:
// one that the browser holds until a gesture stays as it is.
#include <SDL_mixer.h>
#include <emscripten.h>

#include "platform/web/web.h"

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

// What the built-in SDL's Mix_OpenAudio does, with the context made first
// with the mixer's buffer length as its latency. A browser that refuses the
// option gets its own choice. Until the page's first gesture the browser
// holds the context: a key, a click or a touch starts it.
EM_JS(void, open_page_mixer, (int frequency, int format, int channels, int chunksize), {
    if (!SDL.audioContext && typeof AudioContext != 'undefined' && frequency > 0 && chunksize > 0) {
        try {
            SDL.audioContext = new AudioContext({latencyHint : chunksize / frequency});
        } catch (e) {
            console.warn('gaprunner: the audio context without its latency', e);
        }
    }
    SDL.openAudioContext();
    var context = SDL.audioContext;
    if (context) {
        ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
            [document, document.getElementById('canvas')].forEach(function(element) {
                if (element) {
                    element.addEventListener(type, function() {
                        if (context.state === 'suspended')
                            context.resume();
                    }, {once : true});
                }
            });
        });
    }
    SDL.allocateChannels(32);
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
});

}  // namespace

void rest_audio_if_quiet() { rest_if_quiet(quiet_flips_before_rest); }

void wake_audio() { wake_from_rest(); }

}  // namespace platform

// Takes the place of the built-in SDL's.
extern "C" int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize)
{
    platform::open_page_mixer(frequency, format, channels, chunksize);
    return 0;
}
