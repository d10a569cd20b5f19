#include "platform/display_loss.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

// Windows' desktop is not a connection that can break under the game.
void end_game_when_display_lost() {}

void end_for_lost_display()
{
    std::fputs("gaprunner: the display was lost; ending the game\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace platform
