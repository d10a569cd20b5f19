// The game as a whole: start-up, then menu and game in one loop until the
// player leaves. Returns the process's exit status.
#pragma once

int run_game();
