/*
 * Turns a parsed trace into flat lists that a test can compare. A position is an index into
 * trace.lines, so it has meaning only for the trace it was taken from. A test usually finds frames
 * with positions, passes two of those indexes to between, and reads single numbers with value. The
 * word lists can then be thinned by without_game_frames and printed by join.
 */
#include "support/trace_scan.h"

namespace trace_scan {

std::vector<size_t> positions(const replay::Trace& trace, const std::string& screen)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < trace.lines.size(); ++i) {
        const json::Value& line = trace.lines[i];
        if (line.has("screen") && line["screen"].s() == screen)
            out.push_back(i);
    }
    return out;
}

std::vector<std::string> between(const replay::Trace& trace, size_t from, size_t to,
                                 bool with_effects)
{
    std::vector<std::string> out;
    for (size_t i = from + 1; i < to && i < trace.lines.size(); ++i) {
        const json::Value& line = trace.lines[i];
        // A line with neither a sound nor a screen adds no word.
        if (line.has("sound")) {
            const std::string& call = line["sound"].s();
            if (call == "effect" && !with_effects)
                continue;
            out.push_back(line.has("file") ? call + " " + line["file"].s() : call);
        } else if (line.has("screen")) {
            const std::string& screen = line["screen"].s();
            if (screen == "picture")
                out.push_back("picture " + (line["file"].is_null() ? std::string("-") : line["file"].s()));
            else
                out.push_back(screen);
        }
    }
    return out;
}

std::vector<std::string> without_game_frames(const std::vector<std::string>& words)
{
    std::vector<std::string> out;
    for (const std::string& w : words)
        if (w != "game")
            out.push_back(w);
    return out;
}

long long value(const replay::Trace& trace, size_t position, const std::string& key)
{
    // The position is used unchecked, so it must lie inside the trace.
    return trace.lines[position][key].i();
}

std::string join(const std::vector<std::string>& words)
{
    std::string out = "[";
    for (size_t i = 0; i < words.size(); ++i)
        out += (i ? ", " : "") + words[i];
    return out + "]";
}

}  // namespace trace_scan
