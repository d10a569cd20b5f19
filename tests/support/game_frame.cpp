#include "support/game_frame.h"

namespace replay {

namespace {

int num(const json::Value& line, const char* key) { return static_cast<int>(line[key].i()); }

std::string sound_text(const json::Value& line)
{
    std::string s = line["sound"].s();
    if (line.has("file"))
        s += " " + line["file"].s();
    return s;
}

}  // namespace

GameFrame game_frame(const json::Value& line)
{
    GameFrame f;
    f.flip = line["flip"].i();
    f.t = line["t"].i();
    f.mode = num(line, "mode");
    f.level = num(line, "level");
    f.speed = num(line, "speed");
    f.ship_speed = num(line, "ship_speed");
    f.original_speed = num(line, "original_speed");
    f.item_use = num(line, "item_use");
    f.items = num(line, "items");
    f.item_freq = num(line, "item_freq");
    f.life = num(line, "life");
    f.columns = num(line, "columns");
    f.gapState = num(line, "gapState");
    f.combo = num(line, "combo");
    f.combo_state = num(line, "combo_state");
    f.score = static_cast<std::uint32_t>(line["score"].i());
    f.high_score = static_cast<std::uint32_t>(line["high_score"].i());
    f.bgX = num(line, "bgX");
    f.sound_state = num(line, "sound_state");
    f.ship_x = static_cast<int>(line["ship"][0].i());
    f.ship_y = static_cast<int>(line["ship"][1].i());
    f.item_x = static_cast<int>(line["item"][0].i());
    f.item_y = static_cast<int>(line["item"][1].i());
    for (size_t k = 0; k < 4; ++k)
        for (size_t j = 0; j < 3; ++j)
            f.cols[k][j] = static_cast<int>(line["cols"][k][j].i());
    for (size_t d = 0; d < 6; ++d)
        f.dirs[d] = static_cast<int>(line["dirs"][d].i());
    for (const json::Value& h : line["hud"].items())
        f.hud.push_back(h.s());
    f.has_banner = !line["banner"].is_null();
    if (f.has_banner)
        f.banner = line["banner"].s();
    return f;
}

std::vector<GameFrame> game_frames(const Trace& trace)
{
    std::vector<GameFrame> out;
    for (const json::Value* line : trace.frames("game"))
        out.push_back(game_frame(*line));
    return out;
}

std::vector<std::string> sounds_at(const Trace& trace, long long flip)
{
    std::vector<std::string> out;
    for (const json::Value* line : trace.sounds())
        if ((*line)["flip"].i() == flip)
            out.push_back(sound_text(*line));
    return out;
}

std::vector<std::string> sound_log(const Trace& trace)
{
    std::vector<std::string> out;
    for (const json::Value* line : trace.sounds())
        out.push_back(std::to_string((*line)["flip"].i()) + " " + sound_text(*line));
    return out;
}

}  // namespace replay
