/*
 * Builds replay script lines as text, each with its line end: press, release and time share one
 * helper, shot and end are put together on their own.
 */
#include "platform/script_lines.h"

namespace script {

namespace {

// at(12, "press", 3) gives "at 12 press 3" and a newline.
std::string at(std::uint64_t flip, const char* action, unsigned long value)
{
    return "at " + std::to_string(flip) + " " + action + " " + std::to_string(value) + "\n";
}

}  // namespace

std::string press_line(std::uint64_t flip, unsigned button) { return at(flip, "press", button); }

std::string release_line(std::uint64_t flip, unsigned button) { return at(flip, "release", button); }

std::string time_line(std::uint64_t flip, unsigned long ms) { return at(flip, "time", ms); }

std::string shot_line(std::uint64_t flip, const std::string& file)
{
    // The file name goes in as given, without quotes.
    return "shot " + std::to_string(flip) + " " + file + "\n";
}

std::string end_line(std::uint64_t flip) { return "end " + std::to_string(flip) + "\n"; }

}  // namespace script
