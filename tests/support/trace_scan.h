// Walking a trace by line position: where each screen's frames are, and what
// happened between two frames (music calls and picture screens), for
// scenarios that check the order of a sequence rather than single values.
#pragma once

#include <string>
#include <vector>

#include "support/replay.h"

namespace trace_scan {

// Positions in trace.lines of the frame lines of `screen`, in order.
std::vector<size_t> positions(const replay::Trace& trace, const std::string& screen);

// The lines strictly between positions `from` and `to`, as words:
//   "music_load level2.wav", "music_halt", ... for music calls,
//   "effect win.wav" for effects (only when `with_effects`),
//   "picture story2.png" (or "picture -" for an empty slot) for each
//   picture-screen flip, "game", "menu", "pause", ... for other frames.
std::vector<std::string> between(const replay::Trace& trace, size_t from, size_t to,
                                 bool with_effects);

// `words` less every "game" word: what happened during the game steps.
std::vector<std::string> without_game_frames(const std::vector<std::string>& words);

// The int value of `key` in the line at `position`.
long long value(const replay::Trace& trace, size_t position, const std::string& key);

// Readable dump of a list of words, for failure messages.
std::string join(const std::vector<std::string>& words);

}  // namespace trace_scan
