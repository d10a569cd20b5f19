/*
 * Turns the parsed JSON lines of a trace into plain C++ values. Frame lines become GameFrame
 * structs, with most scalar fields read through the GAME_VALUES table, and sound lines become
 * short strings. The values are copied out, so they stay usable after the trace is gone.
 */
#include "support/game_frame.h"

namespace replay {

namespace {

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
// #name makes the field's name its JSON key, so a value in the table must go by the same name in
// the trace.
#define GAPRUNNER_READ_VALUE(type, name, lowest, highest, highest_in_story) \
    f.name = static_cast<type>(line[#name].i());
    GAME_VALUES(GAPRUNNER_READ_VALUE)
#undef GAPRUNNER_READ_VALUE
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
    // The key is looked up even when no banner shows: the trace has to write null then, as a
    // missing key fails the test.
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
