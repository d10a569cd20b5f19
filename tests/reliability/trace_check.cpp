/*
 * Checks a replay trace, one JSON object per line, and returns its faults as text. check_trace
 * parses the lines in order, takes each for a frame, a sound call or the end line, and compares
 * its flip number with a running count of frames. The fields of a frame are checked through
 * LineCheck, which notes a fault and mostly carries on, so that one bad field does not hide the
 * others. check_trace then adds the line number and an excerpt, and stops at max_faults.
 */
#include "reliability/trace_check.h"

#include <fstream>
#include <sstream>

#include "state_table.h"
#include "support/json.h"

namespace reliability {

namespace {

using json::Value;

// Checks the fields of one parsed line. It holds a reference to the line and a pointer to the
// fault list, so both must outlive it; in check_trace all three live for one turn of the loop.
class LineCheck {
public:
    LineCheck(const Value& line, std::vector<std::string>* faults) : v_(line), faults_(faults) {}

    // The integer at `key`, which must lie in lo..hi; false when it is
    // missing or out of range (and the fault is noted).
    bool in_range(const char* key, long long lo, long long hi, long long* out = nullptr)
    {
        long long n = 0;
        if (!integer(v_, key, &n))
            return false;
        if (n < lo || n > hi) {
            fault(std::string(key) + " = " + std::to_string(n) + ", outside " + std::to_string(lo) +
                  ".." + std::to_string(hi));
            return false;
        }
        // Written for a good value only, so after a failure the caller's variable keeps what it
        // had.
        if (out)
            *out = n;
        return true;
    }

    // Leaves *out alone on failure. check_trace relies on this: a frame without a flip number
    // keeps -1 there, and is reported as missing the number and as out of step.
    bool integer(const Value& object, const std::string& key, long long* out)
    {
        if (!object.has(key) || object[key].type() != Value::number) {
            fault("no number \"" + key + "\"");
            return false;
        }
        *out = object[key].i();
        return true;
    }

    // An array of `size` integers at `key`.
    bool ints(const Value& object, const std::string& key, size_t size, std::vector<long long>* out)
    {
        if (!object.has(key) || object[key].type() != Value::array || object[key].size() != size) {
            fault("\"" + key + "\" is not an array of " + std::to_string(size));
            return false;
        }
        // Cleared so that a caller can reuse one vector, as game does for ship and item. After a
        // false return it may be partly filled.
        out->clear();
        for (const Value& item : object[key].items()) {
            if (item.type() != Value::number) {
                fault("\"" + key + "\" holds a non-number");
                return false;
            }
            out->push_back(item.i());
        }
        return true;
    }

    void game()
    {
        // The mode comes first in the table: the ranges after it depend on it.
        long long mode = 0;
        long long speed = 0;
        long long score = 0;
        for (const GameValueRange& r : game_value_ranges) {
            long long value = 0;
            // A bad mode leaves mode at 0, so the ranges after it are then checked as for mode 0.
            // Likewise a bad speed or score stays 0 for the HUD comparison, which may add a second
            // fault.
            if (!in_range(r.name, r.lowest, r.highest_in(mode), &value))
                continue;
            const std::string name = r.name;
            if (name == "mode")
                mode = value;
            else if (name == "speed")
                speed = value;
            else if (name == "score")
                score = value;
        }

        std::vector<long long> xy;
        // The position may be at most x = 288 and y = 216, which keeps a 32 by 24 ship within 320
        // by 240.
        if (ints(v_, "ship", 2, &xy)) {
            // The clamps and the respawn keep the ship on the screen.
            if (xy[0] < 0 || xy[0] > 320 - 32 || xy[1] < 0 || xy[1] > 240 - 24)
                fault("ship at (" + std::to_string(xy[0]) + ", " + std::to_string(xy[1]) +
                      ") is off the screen");
        }
        if (ints(v_, "item", 2, &xy)) {
            if (xy[1] < 0 || xy[1] > 215)
                fault("item y = " + std::to_string(xy[1]) + ", outside 0..215");
            // x = -23 still passes, since -23 + 24 is 1; x = -24 is a fault. There is no upper
            // limit on x.
            if (xy[0] + 24 < 1)
                fault("item x = " + std::to_string(xy[0]) + ": it should have been placed anew");
        }
        columns_();
        std::vector<long long> dirs;
        if (ints(v_, "dirs", 6, &dirs)) {
            for (long long d : dirs)
                if (d != 0 && d != 1)
                    fault("a direction flag is " + std::to_string(d));
        }
        hud(mode, speed, score);
    }

    // Only the first column has a range of its own; the others are bound to it by the spacing of
    // 120. With the first at -39, the rest must be at 81, 201 and 321. A column of the wrong shape
    // ends the check, because the next one would have no x to be measured from.
    void columns_()
    {
        if (!v_.has("cols") || v_["cols"].type() != Value::array || v_["cols"].size() != 4) {
            fault("\"cols\" is not four columns");
            return;
        }
        long long previous_x = 0;
        for (size_t k = 0; k < 4; ++k) {
            const Value& c = v_["cols"][k];
            if (c.type() != Value::array || c.size() != 3 || c[0].type() != Value::number ||
                c[1].type() != Value::number || c[2].type() != Value::number) {
                fault("column " + std::to_string(k + 1) + " is not [x, slot, slot]");
                return;
            }
            const long long x = c[0].i();
            const long long first = c[1].i();
            const long long second = c[2].i();
            const std::string name = "column " + std::to_string(k + 1);
            if (k == 0 && (x < -39 || x > 240))
                fault(name + " at x = " + std::to_string(x) + ", outside -39..240");
            if (k > 0 && x - previous_x != 120)
                fault(name + " is " + std::to_string(x - previous_x) + " px after the one before");
            if (first < 1 || first > 7 || second < 1 || second > 7)
                fault(name + " has a gap in slot " + std::to_string(first) + " or " +
                      std::to_string(second) + " (slots 1..7 only)");
            // Equal slots pass, as do slots two or more apart: 3 and 3 or 3 and 5 are fine, 3 and
            // 4 are not.
            if (first - second == 1 || second - first == 1)
                fault(name + " has gaps in adjacent slots " + std::to_string(first) + " and " +
                      std::to_string(second));
            // The x as found, not as expected: columns at 0, 121, 240 and 360 give two faults, for
            // steps of 121 and 119.
            previous_x = x;
        }
    }

    void hud(long long mode, long long speed, long long score)
    {
        if (!v_.has("hud") || v_["hud"].type() != Value::array) {
            fault("no \"hud\" array");
            return;
        }
        const Value& h = v_["hud"];
        // In mode 0 the HUD must be an empty array and the banner may be missing or null. In the
        // other modes the banner key must be there, with null for no banner.
        if (mode == 0) {
            if (h.size() != 0)
                fault("the story shows HUD texts: " + h.dump());
            if (v_.has("banner") && !v_["banner"].is_null())
                fault("the story shows a combo banner");
            return;
        }
        // The text shows one less than the speed, but at least 1: speeds 1 and 2 both show 1, and
        // speed 5 shows 4.
        const std::string speed_text = "speed: " + std::to_string(speed - 1 > 0 ? speed - 1 : 1);
        // Size and types come first, so the texts are compared only when there are two strings.
        if (h.size() != 2 || h[0].type() != Value::string || h[1].type() != Value::string ||
            h[0].s() != std::to_string(score) || h[1].s() != speed_text)
            fault("HUD " + h.dump() + " does not show score " + std::to_string(score) + " and \"" +
                  speed_text + "\"");
        if (!v_.has("banner")) {
            fault("no \"banner\"");
        } else if (!v_["banner"].is_null()) {
            const Value& b = v_["banner"];
            // Only the seven characters of the prefix are compared; what follows them is left
            // unchecked.
            if (b.type() != Value::string || b.s().compare(0, 7, "COMBO: ") != 0)
                fault("banner " + b.dump());
        }
    }

    void fault(const std::string& what) { faults_->push_back(what); }

private:
    const Value& v_;
    std::vector<std::string>* faults_;
};

bool is_one_of(const std::string& s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (s == n)
            return true;
    return false;
}

}  // namespace

// A final line feed adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b". A carriage return stays in its line.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> check_trace(const std::string& trace, size_t max_faults)
{
    std::vector<std::string> faults;
    const std::vector<std::string> lines = split_lines(trace);
    long long frames = 0;  // frame lines so far: the flip of the next one
    bool ended = false;
    for (size_t n = 0; n < lines.size() && faults.size() < max_faults; ++n) {
        std::vector<std::string> here;
        Value v;
        std::string error;
        if (!Value::parse(lines[n], &v, &error) || v.type() != Value::object) {
            // Such a line does not advance the frame count, so if it was a frame, the frames after
            // it are reported as out of step too.
            here.push_back("not a JSON object (" + error + ")");
        } else {
            LineCheck c(v, &here);
            long long flip = -1;
            c.integer(v, "flip", &flip);
            if (ended)
                here.push_back("a line after the end line");
            if (v.has("screen")) {
                if (flip != frames)
                    here.push_back("frame of flip " + std::to_string(flip) + " where flip " +
                                   std::to_string(frames) + " was due");
                // Counted up even after a wrong flip. Sounds and the end carry the flip of the
                // next frame: after frames 0 and 1 they must say 2.
                ++frames;
                // A screen that is not a string becomes empty here and ends up as an unknown
                // screen below.
                const std::string screen =
                    v["screen"].type() == Value::string ? v["screen"].s() : std::string();
                if (screen == "splash")
                    c.in_range("text", 0, 1);
                else if (screen == "menu" || screen == "ships")
                    c.in_range("sel", 1, 3);
                else if (screen == "themes")
                    c.in_range("sel", 1, 7);
                else if (screen == "game")
                    c.game();
                else if (screen == "picture") {
                    if (!v.has("file") || (!v["file"].is_null() && v["file"].type() != Value::string))
                        here.push_back("picture without a file name or null");
                    if (!v.has("texts") || v["texts"].type() != Value::array)
                        here.push_back("picture without \"texts\"");
                } else if (screen != "pause")
                    here.push_back("unknown screen " + v["screen"].dump());
            } else if (v.has("sound")) {
                if (flip != frames)
                    here.push_back("sound line at flip " + std::to_string(flip) + " after " +
                                   std::to_string(frames) + " flips");
                const std::string call = v["sound"].type() == Value::string ? v["sound"].s() : "";
                if (!is_one_of(call, {"effect", "music_load", "music_play", "music_pause",
                                      "music_resume", "music_halt"}))
                    here.push_back("unknown sound call " + v["sound"].dump());
            } else if (v.has("end")) {
                ended = true;
                if (flip != frames)
                    here.push_back("end at flip " + std::to_string(flip) + " after " +
                                   std::to_string(frames) + " flips");
                if (v["end"].type() != Value::string || !is_one_of(v["end"].s(), {"script", "launcher"}))
                    here.push_back("end " + v["end"].dump());
            } else {
                here.push_back("neither a frame, a sound nor the end");
            }
        }
        // Faults are gathered per line first, so that the line number, counted from 1, and the
        // excerpt are added in one place.
        for (const std::string& h : here) {
            if (faults.size() < max_faults)
                faults.push_back("line " + std::to_string(n + 1) + ": " + h + "\n      " +
                                 lines[n].substr(0, 400));
        }
    }
    // With a full list the loop may have stopped before the end line, so its absence proves
    // nothing then.
    if (!ended && faults.size() < max_faults)
        faults.push_back("the trace has no end line");
    return faults;
}

}  // namespace reliability
