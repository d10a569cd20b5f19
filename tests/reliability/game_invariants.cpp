/*
 * Tests a game state against fixed limits and gathers every breach into one string. The table of
 * value ranges goes first, then the ship, the item and the four columns with their gaps. A failed
 * check only appends its text, so later checks still run and one call can report several faults.
 */
#include "reliability/game_invariants.h"

#include <sstream>

#include "globals.h"
#include "objects.h"

namespace reliability {

namespace {

class Check {
public:
    void range(const char* what, long long value, long long lo, long long hi)
    {
        if (value < lo || value > hi)
            out_ << what << " = " << value << ", outside " << lo << ".." << hi << "; ";
    }
    void equal(const char* what, long long value, long long expected)
    {
        if (value != expected)
            out_ << what << " = " << value << ", not " << expected << "; ";
    }
    std::string faults() const { return out_.str(); }

private:
    std::ostringstream out_;
};

}  // namespace

std::string check_game_state(const GameState& g)
{
    Check c;
    for_each_game_value([&](const GameValueRange& r, long long value) {
        // The upper limit depends on mode, which is not read from g, so it must already match the
        // state passed in.
        c.range(r.name, value, r.lowest, r.highest_in(mode));
    });

    c.equal("ship height", g.player.height, 24);
    c.equal("ship width", g.player.width, 32);
    c.range("ship x", g.player.x, 0, 320 - 32);
    c.range("ship y", g.player.y, 0, 240 - 24);
    c.equal("item height", g.pickup.height, 24);
    c.equal("item width", g.pickup.width, 24);
    c.range("item y", g.pickup.y, 0, 215);
    c.range("item right edge", g.pickup.x + g.pickup.width, 1, 1LL << 31);

    // At -39 a column 40 wide still shows one pixel; the spacing check below fixes the other three
    // from this one.
    c.range("column 1 x", g.cols[0].wall.x, -39, 240);
    for (int k = 0; k < 4; ++k) {
        const column_position& col = g.cols[k];
        c.equal("column width", col.wall.width, 40);
        if (k > 0)
            c.equal("column spacing", col.wall.x - g.cols[k - 1].wall.x, 120);
        for (const gap* gp : {&col.first, &col.second}) {
            c.range("gap slot", gp->slot, 1, 7);
            // Slot 1 spans 0 to 30, slot 7 spans 180 to 210.
            c.equal("gap top", gp->top, 30 * gp->slot - 30);
            c.equal("gap bottom", gp->bottom, gp->top + 30);
        }
        // Equal slots pass, as do slots two or more apart. Slots 3 and 4 differ by -1, so
        // comparing with 0 always records a fault here.
        if (col.first.slot - col.second.slot == 1 || col.second.slot - col.first.slot == 1)
            c.equal("gap slots apart (adjacent)", col.first.slot - col.second.slot, 0);
    }
    return c.faults();
}

}  // namespace reliability
