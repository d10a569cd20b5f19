// gaprunner in the browser: the game in the page's file system, where the
// build put its data and the page keeps "score.sav".
#include <sys/stat.h>

#include "main.h"
#include "platform/web/web.h"

int main()
{
    // The browser build's C library starts with a file-creation mask of
    // 0777, where a desktop's is 022: "score.sav" would be made with no
    // permissions at all, kept so in the browser's storage, and never read
    // back. The page has no user of its own to ask, so it takes 022.
    umask(022);
    static platform::WebPlatform web;
    platform::install(&web);
    return run_game();
}
