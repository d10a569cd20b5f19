// The desktop's display can go away under the game: the X server ends with
// the session, a nested server is closed, a remote display drops. The game
// then ends at once, with one line on stderr and exit status 1.
#pragma once

namespace platform {

// Hands a broken connection to the X display, on any of the process's
// connections, to end_for_lost_display(). Call once SDL has opened its
// display; does nothing where SDL talks to no X server.
void end_game_when_display_lost();

// Says that the display was lost and ends the process with status 1 at
// once, without the exit handlers: SDL_Quit would wait for ever on the
// dead connection. Never returns.
[[noreturn]] void end_for_lost_display();

}  // namespace platform
