// gaprunner: the game on the desktop. It takes no arguments and runs in the
// current directory, where its data and "score.sav" are.
#include "main.h"
#include "platform/desktop.h"

int main(int /*argc*/, char** /*argv*/)
{
    static platform::DesktopPlatform desktop;
    platform::install(&desktop);
    return run_game();
}
