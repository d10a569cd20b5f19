// What a game frame's trace line shows of the game, written by both replay
// programs (the native one and the web build's) so their traces agree.
#pragma once

#include "replay/trace.h"

void write_game_fields(const platform::Frame& frame, TraceFields& out);
