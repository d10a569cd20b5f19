// Running the game's programs as a player's machine would: in a directory of
// our choosing, with an environment of our choosing, optionally as a user
// without privileges, and never for longer than a time limit, so that a hang
// is reported as a hang instead of stopping the test run.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace reliability {

struct Command {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string dir;                // working directory
    std::vector<std::pair<std::string, std::string>> env;  // set in the child
    std::vector<std::string> unset;                        // removed in the child
    // Run as the user "nobody", so that file permissions hold even when the
    // tests run as root.
    bool unprivileged = false;
    int timeout_seconds = 600;
    // A file-size limit in bytes (ulimit -f), or -1 for none. Like every
    // signal, SIGXFSZ keeps its default handling.
    long file_size_limit = -1;
};

struct Outcome {
    int status = -1;         // exit status; -1 when killed by a signal
    int signal = 0;          // the signal that ended it, or 0
    bool timed_out = false;  // killed by us at the time limit
    std::string errors;      // its standard error
    std::string output;      // its standard output

    bool clean_exit(int expected = 0) const;
    // "exit 0", "signal 6", "hung (killed after 600 s)", with the first lines
    // of standard error: for failure messages.
    std::string describe() const;
};

// Runs the command and waits for it (safe to call from several threads).
Outcome run(const Command& command);

// Runs commands on up to `jobs` workers; outcomes in the order of commands.
std::vector<Outcome> run_all(const std::vector<Command>& commands, int jobs);

// How many workers a test should use: GAPRUNNER_TEST_JOBS, else the CPUs.
int worker_count();

// A sanitizer's report in standard error (address, leak, undefined behaviour).
bool has_sanitizer_report(const std::string& errors);

// An environment variable as a number, or `fallback` when unset.
long env_number(const char* name, long fallback);

// The uid and gid of "nobody" for unprivileged runs.
bool nobody_ids(unsigned* uid, unsigned* gid);

}  // namespace reliability
