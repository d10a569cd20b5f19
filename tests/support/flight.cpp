#include "support/flight.h"

namespace replay {

Flight fly(const Sandbox& box, const std::string& opening, const bot::Commander& commander,
           long long max_flips)
{
    Flight flight;
    // What the game writes there (a new best score) replaces a link, and the
    // sandbox stays as the test made it for the replay.
    const Sandbox scratch(box.dir());
    const bot::Outcome out = bot::play_apart(scratch.dir(), opening, bot::obey(commander), max_flips);
    if (!out.error.empty())
        flight.error = out.error;
    else if (out.left)
        flight.error = "the game left from the main menu";
    else if (!out.stopped)
        flight.error = "no stop after " + std::to_string(max_flips) + " flips";
    flight.ok = flight.error.empty();
    flight.script = out.script;
    flight.flips = out.last_flip + 1;
    return flight;
}

bool fly_and_replay(const Sandbox& box, const std::string& opening, const bot::Commander& commander,
                    long long max_flips, Result* run, std::string* why)
{
    const Flight flight = fly(box, opening, commander, max_flips);
    if (!flight.ok) {
        *why = "bot: " + flight.error;
        return false;
    }
    *run = box.run(flight.script + "end " + std::to_string(flight.flips) + "\n");
    if (run->status != 0) {
        *why = "replay: " + run->errors;
        return false;
    }
    return true;
}

}  // namespace replay
