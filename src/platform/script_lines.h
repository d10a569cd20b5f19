// Writing replay scripts: one line of each kind, as the parser
// (replay/script.h) reads them. They know flips, buttons and the clock only,
// so the platforms may write them too: the recorder, the bot and the web
// page's log write their scripts with these.
#pragma once

#include <cstdint>
#include <string>

namespace script {

// "at FLIP press BUTTON", "at FLIP release BUTTON", "at FLIP time MS".
std::string press_line(std::uint64_t flip, unsigned button);
std::string release_line(std::uint64_t flip, unsigned button);
std::string time_line(std::uint64_t flip, unsigned long ms);
// "shot FLIP FILE".
std::string shot_line(std::uint64_t flip, const std::string& file);
// "end FLIP".
std::string end_line(std::uint64_t flip);

}  // namespace script
