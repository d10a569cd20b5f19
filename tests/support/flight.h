// Long runs for the scenarios: the bot, under a commander's orders, plays
// from the start in a child process of the tests (so that the game's
// program-wide state and SDL never outlive the flight), and the script it
// writes is replayed by gaprunner-replay, which plays the very same game
// flip for flip, so the tests assert on the real trace.
#pragma once

#include <string>

#include "bot/menus.h"
#include "support/replay.h"

namespace replay {

struct Flight {
    bool ok = false;
    std::string error;    // why the flight failed, when !ok
    std::string script;   // the opening and the bot's events, without `end`
    long long flips = 0;  // flips done when the commander stopped
};

// Plays on `box`'s files, in a scratch directory of links to them so that
// nothing the game writes reaches `box`: first the events of `opening`
// (script lines without `end`, such as arcade_opening and story_opening
// make), then the commander's. Fails after `max_flips` flips without a
// stop, or when the game leaves.
Flight fly(const Sandbox& box, const std::string& opening, const bot::Commander& commander,
           long long max_flips);

// The long run of a scenario: flies as fly() does, then replays the script
// once, to the commander's stop, into *run. False, with the reason in *why
// ("bot: ..." or "replay: ..."), when either could not be made.
bool fly_and_replay(const Sandbox& box, const std::string& opening, const bot::Commander& commander,
                    long long max_flips, Result* run, std::string* why);

}  // namespace replay
