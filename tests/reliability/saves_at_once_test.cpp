// "score.sav" when more than one copy of the game saves at once, when the
// player keeps files of their own beside it, and when the best cannot be
// stored at all.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "best_score.h"
#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/replay.h"

namespace {

using namespace reliability;

std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        closedir(d);
    }
    return names;
}

// The results screen of a game that ended a moment after another's: each
// read the old best before either stored its own. The lower one comes last.
TEST(SavesAtOnce, ALowerBestStoredLaterKeepsTheHigherOne)
{
    replay::Sandbox box("");
    const std::string path = box.path("score.sav");
    box.write_file("score.sav", "100");
    std::string why;
    ASSERT_TRUE(save_new_best_score(path.c_str(), 2751, &why)) << why;
    EXPECT_TRUE(save_new_best_score(path.c_str(), 1771, &why)) << "the file holds a higher best: " << why;
    EXPECT_EQ(box.read_file("score.sav"), "2751");
    ASSERT_TRUE(save_new_best_score(path.c_str(), 3000, &why)) << why;
    EXPECT_EQ(box.read_file("score.sav"), "3000");
}

// Many copies of the game saving at the same moment, each its own best,
// round after round: the highest is what the file holds after each round.
TEST(SavesAtOnce, ManyGamesSavingAtOnceKeepTheHighest)
{
    replay::Sandbox box("");
    const std::string path = box.path("score.sav");
    const int games = 8;
    const int rounds = static_cast<int>(env_number("GAPRUNNER_SAVE_ROUNDS", 60));
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        box.write_file("score.sav", "0");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        std::uint32_t highest = 0;
        for (int g = 0; g < games; ++g) {
            // The order of the values differs from round to round.
            const std::uint32_t value = 1000 + static_cast<std::uint32_t>((g * 7 + round * 3) % games) * 100;
            highest = std::max(highest, value);
            const pid_t pid = fork();
            if (pid == 0) {
                close(go[1]);
                char c;
                (void)!read(go[0], &c, 1);
                std::string why;
                _exit(save_new_best_score(path.c_str(), value, &why) ? 0 : 1);
            }
            ASSERT_GT(pid, 0);
            children.push_back(pid);
        }
        close(go[0]);
        close(go[1]);  // every child starts now
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        lost += box.read_file("score.sav") != std::to_string(highest);
    }
    std::printf("%d games saving at once, %d rounds: the highest best lost in %d\n", games, rounds, lost);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(names_in(box.dir()), std::set<std::string>{"score.sav"}) << "a save left a file beside it";
}

// A lock that another copy holds for longer than a save waits: nothing is
// stored, and the reason says so. The lock is the directory's.
TEST(SavesAtOnce, ALockHeldTooLongStoresNothingAndSaysWhy)
{
    replay::Sandbox box("");
    const std::string path = box.path("score.sav");
    box.write_file("score.sav", "100");
    const int dir = open(box.dir().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    ASSERT_EQ(flock(dir, LOCK_EX), 0);
    std::string why;
    EXPECT_FALSE(save_new_best_score(path.c_str(), 2751, &why));
    EXPECT_EQ(why, "another copy of the game kept it locked");
    EXPECT_EQ(box.read_file("score.sav"), "100");
    // Once it is free the save goes through.
    flock(dir, LOCK_UN);
    close(dir);
    EXPECT_TRUE(save_new_best_score(path.c_str(), 2751, &why)) << why;
    EXPECT_EQ(box.read_file("score.sav"), "2751");
}

void age(const std::string& path, time_t seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// What a save removes beside the file: its own temporaries that a stopped
// save left, and the older versions' ones only when they are plainly that
// (the player's, nothing but a number, a day old). The player's own files
// of a similar name stay.
TEST(SavesAtOnce, ASaveRemovesOnlyItsOwnStaleTemporaries)
{
    struct Beside {
        const char* name;
        const char* contents;
        time_t age;  // seconds before now
        bool stays;
    };
    const time_t day = 24 * 60 * 60;
    const Beside files[] = {
        {"score.sav.backup", "hello", 2 * day, true},
        {"score.sav.before", "1234", 600, true},
        {"score.sav.bak123", "", 3 * day, true},
        {"score.sav.notes1", "12 34", 3 * day, true},
        {"score.sav.a1B2c3", "1234", 2 * day, false},
        {".gaprunner-temp.score.sav.Q1w2E3", "77", 600, false},
        {".gaprunner-temp.score.sav.Q1w2E4", "", 3 * day, false},
        {".gaprunner-temp.score.sav.toolong", "77", 60, true},
        {".gaprunner-temp.other.sav.Q1w2E3", "77", 60, true},
    };
    replay::Sandbox box("");
    box.write_file("score.sav", "100");
    for (const Beside& f : files) {
        box.write_file(f.name, f.contents);
        age(box.path(f.name), f.age);
    }
    std::string why;
    ASSERT_TRUE(save_new_best_score(box.path("score.sav").c_str(), 2751, &why)) << why;
    EXPECT_EQ(box.read_file("score.sav"), "2751");
    for (const Beside& f : files) {
        EXPECT_EQ(box.exists(f.name), f.stays) << f.name << (f.stays ? " was removed" : " was left");
        if (f.stays)
            EXPECT_EQ(box.read_file(f.name), f.contents) << f.name;
    }
    // A new save's own temporary is hidden and marked as the game's.
    for (const std::string& name : names_in(box.dir())) {
        EXPECT_TRUE(name == "score.sav" || name.compare(0, 10, "score.sav.") == 0 ||
                    name.compare(0, 16, ".gaprunner-temp.") == 0)
            << name;
    }
}

// A best that cannot be stored says why, on one line, once, as the game
// runs: here the player's directory takes no new file and there is no file
// to rewrite in place. The seven games of the script make one new best.
TEST(SavesAtOnce, ABestThatCannotBeStoredSaysWhyOnce)
{
    replay::Sandbox box;
    box.write_file("script.txt", read_file(std::string(RELIABILITY_SCRIPTS_DIR) + "/arcade-seven-themes.txt"));
    box.remove_file("score.sav");
    for (const char* name : {"script.txt"})
        chmod(box.path(name).c_str(), 0644);
    chmod(box.dir().c_str(), 0555);
    Command c;
    c.argv = {GAPRUNNER_REPLAY, "script.txt"};
    c.dir = box.dir();
    c.unprivileged = geteuid() == 0;
    c.timeout_seconds = 120;
    const Outcome out = run(c);
    chmod(box.dir().c_str(), 0755);
    EXPECT_TRUE(out.clean_exit(0)) << out.describe();
    EXPECT_EQ(out.errors, "gaprunner: cannot store the best score in score.sav: Permission denied\n");
    EXPECT_FALSE(box.exists("score.sav"));
}

}  // namespace
