#include "reliability/random_script.h"

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "support/replay.h"

namespace reliability {

namespace {

struct Line {
    long long flip;
    std::string text;
};

class Maker {
public:
    explicit Maker(std::uint64_t seed) : rng_(seed) {}

    long long between(long long lo, long long hi)
    {
        return std::uniform_int_distribution<long long>(lo, hi)(rng_);
    }
    bool chance(int percent) { return between(1, 100) <= percent; }

    // Mostly the buttons the game knows, sometimes any the script allows.
    int button()
    {
        static const int directions[] = {0, 1, 3, 4, 5, 7};
        static const int commands[] = {8, 9, 15, 16, 17};
        const int roll = static_cast<int>(between(1, 100));
        if (roll <= 45)
            return directions[between(0, 5)];
        if (roll <= 75)
            return commands[between(0, 4)];
        if (roll <= 90)
            return static_cast<int>(between(0, 18));
        return static_cast<int>(between(19, 255));
    }

    void press(long long f, int b) { add(f, "press " + std::to_string(b)); }
    void release(long long f, int b) { add(f, "release " + std::to_string(b)); }
    void add(long long f, const std::string& action) { raw(f, "at " + std::to_string(f) + " " + action); }
    void raw(long long f, const std::string& line) { lines_.push_back({f, line}); }

    std::string script(const std::string& header, const std::string& opening, long long end)
    {
        std::stable_sort(lines_.begin(), lines_.end(),
                         [](const Line& a, const Line& b) { return a.flip < b.flip; });
        std::ostringstream s;
        s << header << opening;
        for (const Line& l : lines_)
            s << l.text << "\n";
        s << "end " << end << "\n";
        return s.str();
    }

    std::mt19937_64 rng_;
    std::vector<Line> lines_;
};

}  // namespace

std::string random_script(std::uint64_t seed, const RandomShape& shape)
{
    Maker m(seed);
    std::ostringstream header;
    header << "# random script " << seed << "\n";
    if (m.chance(10))
        header << "tick " << (m.chance(50) ? m.between(0, 40) : m.between(0, 1000)) << "\n";

    // Most runs start a game the straight way; the others mash from the splash on.
    std::string opening;
    long long start = 0;
    const int kind = static_cast<int>(m.between(1, 100));
    if (kind <= 45)
        opening = replay::arcade_opening(static_cast<int>(m.between(1, 3)),
                                         static_cast<int>(m.between(1, 7)), &start);
    else if (kind <= 80)
        opening = replay::story_opening(&start);
    const long long end = start + m.between(100, std::max(100LL, shape.max_flips));

    const int episodes = static_cast<int>(m.between(1, 40));
    for (int e = 0; e < episodes; ++e) {
        const long long f = m.between(start, end);
        const int what = static_cast<int>(m.between(1, 100));
        if (what <= 40) {
            // A press, mostly let go again a little later.
            const int b = m.button();
            m.press(f, b);
            if (m.chance(70))
                m.release(f + m.between(0, 300), b);
        } else if (what <= 52) {
            // A burst: many events at one flip.
            const int count = static_cast<int>(m.between(10, 200));
            for (int k = 0; k < count; ++k) {
                if (m.chance(60))
                    m.press(f, m.button());
                else
                    m.release(f, m.button());
            }
        } else if (what <= 67) {
            // A long hold of a direction, maybe never let go.
            static const int directions[] = {0, 1, 3, 4, 5, 7};
            const int b = directions[m.between(0, 5)];
            m.press(f, b);
            if (m.chance(80))
                m.release(f + m.between(500, 3000), b);
        } else if (what <= 77) {
            // Pause, then abandon or resume.
            m.press(f, 8);
            m.press(f + m.between(0, 30), m.chance(50) ? 9 : 8);
        } else if (what <= 87) {
            // Items spent in a row, and the sound switched about.
            for (int k = static_cast<int>(m.between(1, 6)); k > 0; --k)
                m.press(f + m.between(0, 200), m.chance(70) ? 15 : static_cast<int>(m.between(16, 17)));
        } else if (what <= 92) {
            // Menus: walk and confirm, which may start games or leave.
            for (int k = static_cast<int>(m.between(1, 8)); k > 0; --k)
                m.press(f + k, m.chance(60) ? 15 : (m.chance(50) ? 0 : 4));
        } else if (what <= 97) {
            // The clock jumps, forward or back.
            m.add(f, "time " + std::to_string(m.chance(50) ? m.between(0, 20000)
                                                             : m.between(0, 2147483647LL)));
        } else {
            // A screenshot of whatever is showing.
            const long long at = std::max(1LL, f);
            m.raw(at, "shot " + std::to_string(at) + " shot.bmp");
        }
    }
    return m.script(header.str(), opening, end);
}

}  // namespace reliability
