// What a game frame shows of the game, field by field: every program-wide
// value, then the ship, the item, the columns and the direction flags. The
// replay's trace writes them into a game frame's line (both replay
// programs, the native one and the web build's, so their traces agree).
#pragma once

#include <initializer_list>

#include "objects.h"

// Takes the fields in the order they come: keys with a number, a list of
// numbers or a list of lists.
class GameFields {
public:
    virtual ~GameFields() = default;
    virtual void number(const char* key, long long value) = 0;
    virtual void list(const char* key, std::initializer_list<long long> values) = 0;
    // A list of lists: begin_rows, a row() for each, end_rows.
    virtual void begin_rows(const char* key) = 0;
    virtual void row(std::initializer_list<long long> values) = 0;
    virtual void end_rows() = 0;
};

void write_game_fields(const GameState& g, GameFields& out);
