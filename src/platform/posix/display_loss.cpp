#include "platform/display_loss.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

namespace platform {

#ifdef __EMSCRIPTEN__

// The browser's page has no X display to lose.
void end_game_when_display_lost() {}

#else

namespace {

// libX11's types, as its ABI has had them for ever: the display is opaque
// here, and the handler's result is never used since it does not return.
extern "C" {
struct _XDisplay;
using IOErrorHandler = int (*)(_XDisplay*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
}

// libX11 calls it from inside whichever of its calls found the connection
// broken: the event pump or the flip of one pass. The game's own work
// between its calls into SDL, the write of "score.sav" among it, has
// always ended before this runs.
int display_lost(_XDisplay*) { end_for_lost_display(); }

}  // namespace

void end_game_when_display_lost()
{
    // Only the libX11 that SDL loaded for its display, never a second
    // copy: the handler must be on the library that holds the connection,
    // and a session without X loads none at all.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11)
        return;
    auto set_handler = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (set_handler)
        set_handler(display_lost);
    // The library stays loaded: SDL holds it too.
    dlclose(x11);
}

#endif

void end_for_lost_display()
{
    // stderr may be a pipe whose reader went with the session.
    signal(SIGPIPE, SIG_IGN);
    static const char message[] = "gaprunner: the display was lost; ending the game\n";
    if (write(STDERR_FILENO, message, sizeof message - 1) < 0) {
        // Nowhere left to say it.
    }
    _exit(1);
}

}  // namespace platform
