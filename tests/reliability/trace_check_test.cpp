// The invariant checker that the random scripts rely on: it passes a sound
// trace and catches each kind of broken line.
#include <gtest/gtest.h>

#include "reliability/trace_check.h"

namespace {

using reliability::check_trace;

// The cases join these three strings into one short trace, flips 0 to 3, with frames 16 ms apart.
// The joined text must itself be sound, or a broken case could be caught for a fault it did not
// plant.
const std::string opening =
    "{\"flip\":0,\"t\":0,\"screen\":\"splash\",\"text\":0}\n"
    "{\"flip\":1,\"t\":16,\"screen\":\"splash\",\"text\":1}\n";

// The columns at 40, 160, 280 and 400 stand 120 apart, and the first text repeats the score. Edits
// search this text literally, so its spacing and field order matter.
const std::string arcade_line =
    "{\"flip\":2,\"t\":32,\"screen\":\"game\",\"mode\":1,\"level\":1,\"speed\":2,\"ship_speed\":2,"
    "\"original_speed\":0,\"item_use\":0,\"items\":0,\"item_freq\":5,\"life\":5,\"columns\":0,"
    "\"gapState\":0,\"combo\":0,\"combo_state\":0,\"score\":0,\"high_score\":0,\"bgX\":400,"
    "\"sound_state\":1,\"ship\":[10,108],\"item\":[731,194],"
    "\"cols\":[[40,2,5],[160,3,6],[280,2,4],[400,4,2]],\"dirs\":[0,0,0,0,0,0],"
    "\"hud\":[\"0\",\"speed: 1\"],\"banner\":null}\n";

const std::string closing = "{\"flip\":3,\"sound\":\"music_halt\"}\n{\"flip\":3,\"end\":\"script\"}\n";

// Changes only the first match and returns the whole trace, so `from` needs enough context to pick
// one field: the quotes in "items":0 keep it off item_freq and item_use.
std::string with(const std::string& from, const std::string& to)
{
    std::string line = arcade_line;
    const size_t at = line.find(from);
    // A missing `from` is reported here, and the guard below keeps replace() from throwing on
    // npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        line.replace(at, from.size(), to);
    return opening + line + closing;
}

TEST(TraceCheck, ASoundTracePasses)
{
    EXPECT_TRUE(check_trace(opening + arcade_line + closing).empty());
}

struct Broken {
    const char* what;
    std::string trace;
};

TEST(TraceCheck, EveryKindOfBrokenLineIsCaught)
{
    // The columns left behind all move 80 to the left, so they keep their spacing of 120 and only
    // their position is wrong.
    const Broken broken[] = {
        {"columns 119 apart", with("[160,3,6]", "[159,3,6]")},
        {"gaps in adjacent slots", with("[40,2,5]", "[40,2,3]")},
        {"a gap in slot 8", with("[280,2,4]", "[280,8,4]")},
        {"a column left behind", with("[[40,2,5],[160,3,6],[280,2,4],[400,4,2]]",
                                      "[[-40,2,5],[80,3,6],[200,2,4],[320,4,2]]")},
        {"bgX past 960", with("\"bgX\":400", "\"bgX\":961")},
        {"seven items", with("\"items\":0", "\"items\":7")},
        {"negative items", with("\"items\":0", "\"items\":-1")},
        {"the ship below the screen", with("\"ship\":[10,108]", "\"ship\":[10,217]")},
        {"the ship past the right clamp", with("\"ship\":[10,108]", "\"ship\":[289,108]")},
        {"the ship past the left edge", with("\"ship\":[10,108]", "\"ship\":[-1,108]")},
        {"level 10", with("\"level\":1,", "\"level\":10,")},
        {"level 0", with("\"level\":1,", "\"level\":0,")},
        {"mode 2", with("\"mode\":1", "\"mode\":2")},
        {"no life", with("\"life\":5", "\"life\":0")},
        {"a wrong score text", with("\"hud\":[\"0\"", "\"hud\":[\"1\"")},
        {"a wrong speed text", with("speed: 1", "speed: 2")},
        {"a story frame with the arcade's texts", with("\"mode\":1", "\"mode\":0")},
        {"a banner that is no combo", with("\"banner\":null", "\"banner\":\"temporary2\"")},
        {"a flip left out", with("\"flip\":2,", "\"flip\":3,")},
        {"no end line", opening + arcade_line},
        {"a line after the end", opening + arcade_line + closing + closing},
        {"not JSON", opening + "{\"flip\":2,\n" + closing},
    };
    // Any fault counts, whichever rule reports it: moving 160 to 159 leaves distances of 119 and
    // 121. EXPECT lets the remaining cases run after a miss.
    for (const Broken& b : broken)
        EXPECT_FALSE(check_trace(b.trace).empty()) << b.what;
}

}  // namespace
