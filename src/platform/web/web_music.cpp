// The level music of the page is not in its first download: the title and
// the menus play none, and it is most of the data. The first load of a
// piece fetches it from beside the page ("data/NAME") into the page's file
// system, and the game's load waits for it while the page's event loop
// runs; the piece then stays for the session (and the page's service
// worker keeps it for the next visits). A piece that cannot be fetched is
// left missing, as a missing music file is anywhere else.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/web/web.h"

namespace platform {

namespace {

// Fetches `url` into `file`: 1 once the file is there, 0 if it did not come.
// Each wait is kept in Module.musicWaits for the page's tests.
EM_ASYNC_JS(int, fetch_music, (const char* url, const char* file), {
    const name = UTF8ToString(file);
    const started = performance.now();
    if (Module["setStatus"])
        Module["setStatus"]("Loading the music...");
    try {
        const response = await fetch(UTF8ToString(url));
        if (!response.ok)
            return 0;
        const bytes = new Uint8Array(await response.arrayBuffer());
        FS.writeFile(name, bytes);
        (Module["musicWaits"] = Module["musicWaits"] || [])
            .push({file: name, bytes: bytes.length, ms: performance.now() - started});
        return 1;
    } catch (error) {
        console.warn("gaprunner: no music " + name, error);
        return 0;
    } finally {
        if (Module["setStatus"])
            Module["setStatus"]("");
    }
});

}  // namespace

void WebPlatform::mixer_call(MixerCall call, const char* file)
{
    // A sound is about to start: the audio context must run.
    if (call == MixerCall::effect || call == MixerCall::music_play || call == MixerCall::music_resume)
        wake_audio();
    if (call != MixerCall::music_load || !file || !*file || std::strchr(file, '/'))
        return;
    struct stat st;
    if (stat(file, &st) == 0)
        return;
    const std::string url = std::string("data/") + file;
    fetch_music(url.c_str(), file);
}

}  // namespace platform
