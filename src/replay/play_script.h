// Running a replay script: read and check it, open the trace, and play the
// game on the scripted platform until the script's end or the game's leave.
// Both replay programs, the native one and the web build's, start here, so
// they read scripts and write traces alike.
#pragma once

// The exit status of the replay: 0 at the end, 2 for a script that cannot
// be read or is malformed, or a trace that cannot be opened (with a line on
// standard error, and nothing started), 1 when SDL cannot start or a file
// cannot be written (the trace, a shot).
// Whether `path` may take a trace or a recorded script: not the best score
// nor a data file's name, and a place that could be written. Says why on
// one line when not.
bool output_may_go_to(const char* path);

int play_script(const char* script_path, const char* trace_path, bool window);
