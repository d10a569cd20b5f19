// One process plays a thousand games of eight kinds in a row
// (tests/reliability/endurance.cpp), every game ending by going back to the
// one menu loop: its heap in use after the last game is within 256 KiB of
// what it was after game 10 and its resident memory within 1 MiB, the call
// stack is as deep at every entry into the main menu, at every game's first
// step and at the deepest flip of the last games as of the first, and, in
// the sanitizer build, LeakSanitizer finds nothing when it exits.
//
//   GAPRUNNER_ENDURANCE_GAMES  how many games (1000; 100 in the sanitizer
//                              build, whose allocator holds freed memory back
//                              and so says nothing about growth)
//   GAPRUNNER_EMULATED=1       the game runs under an emulator (qemu-arm):
//                              the resident memory is the emulator's, its
//                              code cache included, so only the heap counts
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/replay.h"

namespace {

using namespace reliability;

#ifdef RELIABILITY_SANITIZED
const bool sanitized = true;
#else
const bool sanitized = false;
#endif

TEST(Endurance, AThousandGamesInOneProcessGrowNeitherMemoryNorStack)
{
    const long games = env_number("GAPRUNNER_ENDURANCE_GAMES", sanitized ? 100 : 1000);
    replay::Sandbox box;
    Command c;
    c.argv = {ENDURANCE, std::to_string(games)};
    c.dir = box.dir();
    c.timeout_seconds = 1500;
    const Outcome out = run(c);
    std::map<std::string, std::string> figures;
    const std::string& report = out.output;
    for (const std::string& line : split_lines(report)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            figures[line.substr(0, eq)] = line.substr(eq + 1);
    }
    std::printf("endurance:\n%s", report.c_str());
    ASSERT_TRUE(out.clean_exit(0)) << out.describe() << "\n" << report;
    auto number = [&](const char* key) { return std::stoll(figures.count(key) ? figures[key] : "-1"); };

    EXPECT_EQ(number("games"), games);
    EXPECT_EQ(number("invariant_faults"), 0) << figures["first_fault"];
    EXPECT_EQ(number("menu_entries"), games + 1);
    EXPECT_EQ(number("menu_stack_depth_min"), number("menu_stack_depth_max"));
    EXPECT_EQ(number("game_start_stack_depth_min"), number("game_start_stack_depth_max"));
    EXPECT_EQ(number("deepest_flip_first_10_games"), number("deepest_flip_last_10_games"));
    if (!sanitized) {
        const long long heap_growth =
            number("heap_after_last_game_kib") - number("heap_after_game_10_kib");
        EXPECT_GT(number("heap_after_game_10_kib"), 0);
        EXPECT_LE(heap_growth, 256) << "the heap in use grew by " << heap_growth << " KiB";
        // Under an emulator the resident size is the emulator's, whose code
        // cache fills as it goes: there the heap alone tells.
        const long long growth = number("rss_after_last_game_kib") - number("rss_after_game_10_kib");
        if (!env_number("GAPRUNNER_EMULATED", 0)) {
            EXPECT_LE(growth, 1024) << "resident memory grew by " << growth << " KiB";
        }
    }
}

}  // namespace
