// What must hold on every line of every trace, whatever the player pressed:
// the course keeps its shape, every number stays within its range, and the
// run is told completely, flip by flip, up to its end line.
#pragma once

#include <string>
#include <vector>

namespace reliability {

// Checks a whole trace; returns what is wrong, each as "line N: ...", at most
// `max_faults` of them (empty when the trace is sound).
std::vector<std::string> check_trace(const std::string& trace, size_t max_faults = 10);

// The lines of a text, without their line feeds.
std::vector<std::string> split_lines(const std::string& text);

std::string read_file(const std::string& path);

}  // namespace reliability
