// No lost best score: a program that writes new best scores with the game's
// own save, one after the other, is killed with SIGKILL at random moments,
// hundreds of times. After every kill "score.sav" holds a whole number in its
// written form: the last best that the program saw saved, or the one it was
// saving. Never an empty or a partial file. It runs twice: where a new file
// is renamed over the old, and where the directory takes no new file and the
// file is rewritten in place.
//
//   GAPRUNNER_KILL_ROUNDS  how many kills (300 here, more in the campaign)
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "reliability/run.h"
#include "reliability/trace_check.h"

namespace {

using namespace reliability;

// The writer, started with its standard output on a pipe.
struct Writer {
    pid_t pid = -1;
    int out = -1;
};

// As "nobody" when `uid` is not 0 (a read-only directory holds for root
// only so).
Writer start_writer(const std::string& path, std::uint64_t first, unsigned uid, unsigned gid)
{
    Writer w;
    int fds[2];
    if (pipe(fds) != 0)
        return w;
    const std::string first_text = std::to_string(first);
    w.pid = fork();
    if (w.pid == 0) {
        if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl(SCORE_WRITER, SCORE_WRITER, path.c_str(), first_text.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    w.out = fds[0];
    return w;
}

// Everything the writer printed up to its death (after `text`, already
// read), its last number in *last.
bool last_confirmed(int fd, std::string text, std::uint64_t* last)
{
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(n));
    bool any = false;
    for (const std::string& line : split_lines(text)) {
        if (!line.empty()) {
            *last = std::stoull(line);
            any = true;
        }
    }
    return any;
}

// The file's number in its written form: 1 to 10 digits, nothing else.
bool written_form(const std::string& contents, std::uint64_t* value)
{
    if (contents.empty() || contents.size() > 10)
        return false;
    for (char c : contents)
        if (c < '0' || c > '9')
            return false;
    *value = std::stoull(contents);
    return *value <= 4294967295u;
}

int remove_leftovers(const std::string& dir)
{
    int count = 0;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) {
        const std::string name = e->d_name;
        if (name.compare(0, 10, "score.sav.") == 0) {
            unlink((dir + "/" + name).c_str());
            ++count;
        }
    }
    if (d)
        closedir(d);
    return count;
}

struct KillCase {
    const char* what;
    bool in_place;  // the directory takes no new file
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.what; }

class CrashSafeSave : public ::testing::TestWithParam<KillCase> {};

TEST_P(CrashSafeSave, AKillAtAnyMomentLeavesTheOldBestOrTheNew)
{
    const KillCase& c = GetParam();
    const long rounds = env_number("GAPRUNNER_KILL_ROUNDS", 300);
    unsigned uid = 0;
    unsigned gid = 0;
    if (c.in_place && geteuid() == 0 && !nobody_ids(&uid, &gid))
        GTEST_SKIP() << "the tests run as root and there is no user \"nobody\" for a read-only directory";
    char made[] = "/tmp/gaprunner-kill-XXXXXX";
    const std::string dir = mkdtemp(made);
    const std::string path = dir + "/score.sav";
    std::uint64_t best = 1000;
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("1000", f);
        std::fclose(f);
    }
    if (c.in_place) {
        chmod(path.c_str(), 0666);
        chmod(dir.c_str(), 0555);
    }
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    std::mt19937 rng(static_cast<unsigned>(env_number("GAPRUNNER_KILL_SEED", 12345)));
    int kills_mid_save = 0;  // the file held the score being written
    int leftovers = 0;
    for (long round = 0; round < rounds; ++round) {
        Writer w = start_writer(path, best + 1, uid, gid);
        ASSERT_GT(w.pid, 0);
        // Wait for its first save, so that the kill falls within the loop.
        char first;
        if (read(w.out, &first, 1) != 1) {
            int status = 0;
            waitpid(w.pid, &status, 0);
            if (uid != 0 && WIFEXITED(status) && WEXITSTATUS(status) == 126) {
                chmod(dir.c_str(), 0700);
                GTEST_SKIP() << "the tests run as root and cannot become the user \"nobody\"";
            }
            FAIL() << c.what << ": the writer did not start, status " << status;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 5000));
        kill(w.pid, SIGKILL);
        int status = 0;
        waitpid(w.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << c.what << ": the writer ended by itself, status " << status;

        std::uint64_t confirmed = 0;
        ASSERT_TRUE(last_confirmed(w.out, std::string(1, first), &confirmed));
        close(w.out);
        const std::string contents = read_file(path);
        std::uint64_t now = 0;
        ASSERT_TRUE(written_form(contents, &now))
            << c.what << ", round " << round << ": the file holds \"" << contents.substr(0, 40) << "\"";
        ASSERT_TRUE(now == confirmed || now == confirmed + 1)
            << c.what << ", round " << round << ": the file holds " << now
            << ", the last best saved was " << confirmed;
        kills_mid_save += now == confirmed + 1;
        best = now;
        leftovers += remove_leftovers(dir);
    }
    std::printf("%s: %ld kills: the file held the best being saved after %d of them; "
                "%d unfinished temporary files were left beside it\n",
                c.what, rounds, kills_mid_save, leftovers);
    if (c.in_place) {
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not rewritten in place";
        EXPECT_EQ(leftovers, 0);
        chmod(dir.c_str(), 0700);
    }
    unlink(path.c_str());
    rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(ScoreSav, CrashSafeSave,
                         ::testing::Values(KillCase{"a new file renamed over the old", false},
                                           KillCase{"the file rewritten in place", true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             return info.param.in_place ? "InPlace" : "Renamed";
                         });

}  // namespace
