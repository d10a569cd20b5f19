// gaprunner in the browser: the game in the page's file system, where the
// build put its data and the page keeps "score.sav".
#include "main.h"
#include "platform/web.h"

int main()
{
    static platform::WebPlatform web;
    platform::install(&web);
    return run_game();
}
