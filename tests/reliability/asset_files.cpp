/*
 * Builds the table of data files that the asset tests draw their cases from, and damages one such
 * file inside a sandbox. The table and the list of faults are each built once, on first use, and
 * handed out by reference. A test picks names and faults from them, calls break_file on a fresh
 * sandbox before the game starts there, and labels its failures with fault_name.
 */
#include "reliability/asset_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "reliability/trace_check.h"
#include "support/replay.h"

namespace reliability {

namespace {

// The order of entries matters: the sampled story run breaks every fifth file that only it reads,
// with the next fault each time. As listed, that is story1.png missing, story6.png empty,
// story_image5.png random, story_image13.png truncated and credits.png a directory.
std::vector<AssetFile> make_table()
{
    std::vector<AssetFile> t;
    auto both = [&](const std::string& name) { t.push_back({name, true, true, false}); };
    // Start-up: the splash, the menus, the selections, the first game's
    // pictures and the four effects.
    for (const char* name : {"competition.png", "pause.png", "option1.png", "option2.png",
                             "option3.png", "menu_background.png", "ship_option1.png",
                             "ship_option2.png", "ship_option3.png", "get_item.wav",
                             "use_item.wav", "win.wav", "death.wav"})
        both(name);
    for (int n = 1; n <= 7; ++n)
        both("level_select" + std::to_string(n) + ".png");
    // The level sets: the story's levels and the arcade's themes.
    for (int n = 1; n <= 7; ++n) {
        const std::string k = std::to_string(n);
        for (const std::string& name :
             {"item" + k + ".bmp", "block" + k + ".bmp", "background" + k + ".png", "level" + k + ".wav"})
            both(name);
    }
    t.push_back({"ship1.bmp", true, true, false});
    t.push_back({"ship2.bmp", false, true, false});
    t.push_back({"ship3.bmp", false, true, false});
    // The story's pictures.
    for (int n = 1; n <= 7; ++n)
        t.push_back({"story" + std::to_string(n) + ".png", true, false, true});
    // The numbers have gaps, so they are spelled out; a name without a file in the data directory
    // fails TheTableHoldsEveryDataFile.
    for (int n : {1, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16})
        t.push_back({"story_image" + std::to_string(n) + ".png", true, false, true});
    for (const char* name : {"conclusion.png", "credits.png", "game_over.png"})
        t.push_back({name, true, false, true});
    // The arcade's results.
    t.push_back({"high_score.png", false, true, true});
    t.push_back({"score.png", false, true, true});
    return t;
}

}  // namespace

const std::vector<AssetFile>& asset_files()
{
    static const std::vector<AssetFile> table = make_table();
    return table;
}

const char* fault_name(Fault fault)
{
    switch (fault) {
    case Fault::missing: return "missing";
    case Fault::empty: return "empty";
    case Fault::random_bytes: return "random";
    case Fault::truncated: return "truncated";
    case Fault::directory: return "directory";
    }
    return "?";
}

// Tests pair results with faults by position in this list, and a fault left out of it is never
// tried.
const std::vector<Fault>& all_faults()
{
    static const std::vector<Fault> faults = {Fault::missing, Fault::empty, Fault::random_bytes,
                                              Fault::truncated, Fault::directory};
    return faults;
}

void break_file(const replay::Sandbox& box, const std::string& name, Fault fault)
{
    // Read from the data directory, not the sandbox, so the size is that of the unbroken file.
    const std::string original = read_file(std::string(GAPRUNNER_DATA_DIR) + "/" + name);
    // A failed ASSERT leaves only this function: the caller goes on with the file unbroken.
    ASSERT_FALSE(original.empty()) << "no " << name << " in the data";
    switch (fault) {
    case Fault::missing:
        box.remove_file(name);
        break;
    case Fault::empty:
        box.write_file(name, "");
        break;
    case Fault::random_bytes: {
        // The same bytes in every run, different for every file.
        std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>()(name)));
        std::string bytes(original.size(), '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng() & 0xff);
        box.write_file(name, bytes);
        break;
    }
    case Fault::truncated:
        // The half rounds down: 5 bytes leave 2.
        box.write_file(name, original.substr(0, original.size() / 2));
        break;
    case Fault::directory:
        // mkdir fails on a name that exists, so the entry goes first.
        box.remove_file(name);
        ASSERT_EQ(mkdir(box.path(name).c_str(), 0755), 0) << name;
        break;
    }
}

}  // namespace reliability
