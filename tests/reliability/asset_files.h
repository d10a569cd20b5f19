// Every file the game reads from its data directory, with the runs that read
// it, and the ways a file can be broken on a player's card.
#pragma once

#include <string>
#include <vector>

namespace replay {
class Sandbox;
}

namespace reliability {

struct AssetFile {
    std::string name;
    bool story;    // read by the story run (set-up, levels, ending, game over)
    bool arcade;   // read by the arcade run (seven themes, three ships, results)
    bool picture;  // a full-screen picture shown by a picture screen
};

// The whole asset table but the font, which has tests of its own.
const std::vector<AssetFile>& asset_files();

enum class Fault { missing, empty, random_bytes, truncated, directory };

const char* fault_name(Fault fault);
const std::vector<Fault>& all_faults();

// Breaks `name` in the sandbox (whose files are links to the data): removed,
// emptied, replaced by random bytes of its usual size, cut to its first half,
// or replaced by a directory of that name.
void break_file(const replay::Sandbox& box, const std::string& name, Fault fault);

}  // namespace reliability
