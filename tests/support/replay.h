// Running gaprunner-replay on a script in a temporary copy of the data, and
// reading back its trace.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/json.h"

namespace replay {

struct Trace {
    std::vector<json::Value> lines;

    // Frame lines of one screen ("game", "menu", ...), in order.
    std::vector<const json::Value*> frames(const std::string& screen) const;
    // All frame lines, in order.
    std::vector<const json::Value*> all_frames() const;
    // Sound lines, in order.
    std::vector<const json::Value*> sounds() const;
    // The "sound" names of the sound lines, in order.
    std::vector<std::string> sound_names() const;
    // The frame line written before flip `flip` (its "flip" equals flip), or null.
    const json::Value* frame_at(long long flip) const;
    // The end line, or null when there is none.
    const json::Value* end() const;
};

struct Result {
    int status = -1;         // exit status; -1 if it did not exit normally
    bool timed_out = false;  // killed at the time limit
    std::string errors;      // what it wrote on standard error
    Trace trace;
};

// A temporary working directory whose files are links to the generated data
// (so a test may delete or replace any of them), removed afterwards.
class Sandbox {
public:
    // `data_dir` empty: an empty directory.
    explicit Sandbox(const std::string& data_dir = GAPRUNNER_DATA_DIR);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write_file(const std::string& name, const std::string& contents) const;
    std::string read_file(const std::string& name) const;
    bool exists(const std::string& name) const;
    void remove_file(const std::string& name) const;

    // Runs gaprunner-replay with --trace on `script` in this directory, with
    // `env` added to the environment, and kills it at the time limit: a hang
    // is a failed run (status -1, `timed_out`), never a stopped test run.
    Result run(const std::string& script, const std::vector<std::string>& extra_args = {},
               const std::vector<std::pair<std::string, std::string>>& env = {}) const;

    void set_time_limit(int seconds) { time_limit_ = seconds; }

private:
    std::string dir_;
    int time_limit_ = 300 * GAPRUNNER_TEST_TIMEOUT_SCALE;
};

// One script line: "at FLIP WHAT BUTTON" (WHAT: press or release).
std::string at(long long flip, const char* what, int button);

// Script openings: from the start to the first game step.
//  - arcade: the splash, then arcade, the ship and the theme (1-based).
//  - story: the splash, then story mode, and the two pictures of the set-up.
// Each returns the script lines and sets *next to the first flip at which
// a scripted event reaches the game's first step.
std::string arcade_opening(int ship, int theme, long long* next);
std::string story_opening(long long* next);

}  // namespace replay
