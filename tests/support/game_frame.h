// The game frames of a trace as plain values, for scenarios that follow the
// game state from step to step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state_table.h"
#include "support/replay.h"

namespace replay {

struct GameFrame {
    long long flip = 0;
    long long t = 0;
#define GAPRUNNER_FRAME_VALUE(type, name, lowest, highest, highest_in_story) type name = 0;
    GAME_VALUES(GAPRUNNER_FRAME_VALUE)
#undef GAPRUNNER_FRAME_VALUE
    int ship_x = 0, ship_y = 0, item_x = 0, item_y = 0;
    int cols[4][3] = {};  // x, first gap slot, second gap slot
    int dirs[6] = {};
    std::vector<std::string> hud;
    bool has_banner = false;
    std::string banner;
};

GameFrame game_frame(const json::Value& line);
std::vector<GameFrame> game_frames(const Trace& trace);

// The sound lines written at flip `flip` (the calls made while the frame of
// that flip was being prepared), as "name" or "name file".
std::vector<std::string> sounds_at(const Trace& trace, long long flip);
// Every sound line as "flip name [file]".
std::vector<std::string> sound_log(const Trace& trace);

}  // namespace replay
