// gaprunner on the console. It takes no arguments and runs in the current
// directory, where its data and "score.sav" are; leaving the game hands the
// machine back to the console's launcher.
#include <csignal>

#include "main.h"
#include "platform/console/console.h"

int main(int /*argc*/, char** /*argv*/)
{
    // A file-size limit makes a write fail with EFBIG, which the save
    // handles, instead of killing the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    static platform::ConsolePlatform console;
    platform::install(&console);
    return run_game();
}
