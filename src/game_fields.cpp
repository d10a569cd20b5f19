/*
 * Feeds one game state to a GameFields receiver in a fixed key order, the program-wide values
 * first.
 */
#include "game_fields.h"

#include "globals.h"
#include "objects.h"

void write_game_fields(const GameState& g, GameFields& out)
{
    for_each_game_value([&](const GameValueRange& range, long long value) {
        out.number(range.name, value);
    });
    out.list("ship", {g.player.x, g.player.y});
    out.list("item", {g.pickup.x, g.pickup.y});
    out.begin_rows("cols");
    // The two slots are the open ones: a wall at x 200 open at 3 and 4 gives {200, 3, 4}.
    for (const column_position& c : g.cols)
        out.row({c.wall.x, c.first.slot, c.second.slot});
    out.end_rows();
    const bool* d = g.dirs;
    static_assert(direction_count == 6, "the trace shows six direction flags");
    out.list("dirs", {d[0], d[1], d[2], d[3], d[4], d[5]});
}
