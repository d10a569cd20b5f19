// No lost best score: a program that writes new best scores with the game's
// own save, one after the other, is killed with SIGKILL at random moments,
// hundreds of times. After every kill "score.sav" holds a whole number in its
// written form: the last best that the program saw saved, or the one it was
// saving. Never an empty or a partial file. It runs twice: where a new file
// is renamed over the old, and where the directory takes no new file and the
// file is rewritten in place. The temporary files that the kills leave are
// removed by the next program's save.
//
// The first save over an old file that holds more than the new digits
// (leading zeros, spaces, notes after the number) is then killed before
// each of its system calls in turn, under ptrace: whichever instant the
// kill comes, the file reads as the old best or the new one.
//
//   GAPRUNNER_KILL_ROUNDS  how many kills (300 here, more in the campaign)
#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "best_score.h"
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

// The unfinished temporary files beside the score, removed when `remove`.
int leftovers_in(const std::string& dir, bool remove)
{
    int count = 0;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) {
        const std::string name = e->d_name;
        if (name.compare(0, 10, "score.sav.") == 0 || name.compare(0, 26, ".gaprunner-temp.score.sav.") == 0) {
            if (remove)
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
    int most_leftovers = 0;  // the most temporary files beside it after a kill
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
        most_leftovers = std::max(most_leftovers, leftovers_in(dir, false));
    }
    // One more program, started a moment after the last kill: its first
    // save removes what the kills left, all of it older than the program.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        Writer w = start_writer(path, best + 1, uid, gid);
        ASSERT_GT(w.pid, 0);
        char first;
        ASSERT_EQ(read(w.out, &first, 1), 1) << c.what << ": the last writer did not save";
        kill(w.pid, SIGKILL);
        waitpid(w.pid, nullptr, 0);
        close(w.out);
    }
    const int left = leftovers_in(dir, true);
    std::printf("%s: %ld kills: the file held the best being saved after %d of them; "
                "at most %d unfinished temporary files stood beside it, %d after the next save\n",
                c.what, rounds, kills_mid_save, most_leftovers, left);
    // The last program's own kill may leave one.
    EXPECT_LE(left, 1) << c.what << ": the next save left the stale temporary files";
    if (c.in_place) {
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not rewritten in place";
        EXPECT_EQ(most_leftovers, 0);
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

// --- A kill before every system call of one save ----------------------------

// The system call that a tracee stopped at the entry of is making, and its
// first argument; false where this test does not know the machine.
bool syscall_at(pid_t pid, long* number, unsigned long long* first)
{
#if defined(__x86_64__)
    user_regs_struct regs;
    iovec io{&regs, sizeof regs};
    if (ptrace(PTRACE_GETREGSET, pid, NT_PRSTATUS, &io) != 0)
        return false;
    *number = static_cast<long>(regs.orig_rax);
    *first = regs.rdi;
    return true;
#elif defined(__aarch64__)
    user_regs_struct regs;
    iovec io{&regs, sizeof regs};
    if (ptrace(PTRACE_GETREGSET, pid, NT_PRSTATUS, &io) != 0)
        return false;
    *number = static_cast<long>(regs.regs[8]);
    *first = regs.regs[0];
    return true;
#else
    (void)pid;
    (void)number;
    (void)first;
    return false;
#endif
}

enum class Traced { killed, saved, failed };

// Starts the writer under ptrace and kills it at the entry of its system
// call number `call` (1: the first after exec), or lets it run up to the
// line that confirms its first save (`saved`; it is killed there).
Traced kill_at_call(const std::string& path, std::uint64_t value, unsigned uid, unsigned gid, int call,
                    std::string* why)
{
    const std::string value_text = std::to_string(value);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(125);
        if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        execl(SCORE_WRITER, SCORE_WRITER, path.c_str(), value_text.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // The stop at exec.
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        *why = WIFEXITED(status) && WEXITSTATUS(status) == 125 ? "ptrace is not allowed here"
                                                                : "the writer did not start";
        return Traced::failed;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int entries = 0;
    bool in_call = false;
    int signal_to_pass = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, signal_to_pass) != 0) {
            *why = "ptrace lost the writer";
            return Traced::failed;
        }
        signal_to_pass = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
            *why = "the writer ended by itself, status " + std::to_string(status);
            return Traced::failed;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal_to_pass = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            continue;
        }
        in_call = !in_call;
        if (!in_call)
            continue;
        ++entries;
        long number = 0;
        unsigned long long first = 0;
        if (!syscall_at(pid, &number, &first)) {
            *why = "the registers of this machine are not known here";
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return Traced::failed;
        }
        const bool confirms = number == SYS_write && first == 1;
        if (confirms || entries == call) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return confirms ? Traced::saved : Traced::killed;
        }
    }
}

struct OldFile {
    const char* what;
    const char* contents;
    std::uint32_t best;  // what it reads as
};

const OldFile old_files[] = {
    {"the written form", "1000", 1000},
    {"leading zeros", "0000000000099", 99},
    {"leading spaces", "   99", 99},
    {"a sign and notes after the number", "+99\n# my best, kept by hand\n", 99},
    {"a line end", "99\n", 99},
};

class SaveKilledAtEveryCall : public ::testing::TestWithParam<bool> {};

TEST_P(SaveKilledAtEveryCall, LeavesTheOldBestOrTheNew)
{
    const bool in_place = GetParam();
    unsigned uid = 0;
    unsigned gid = 0;
    if (in_place && geteuid() == 0 && !nobody_ids(&uid, &gid))
        GTEST_SKIP() << "the tests run as root and there is no user \"nobody\" for a read-only directory";
    char made[] = "/tmp/gaprunner-calls-XXXXXX";
    const std::string dir = mkdtemp(made);
    chmod(dir.c_str(), 0755);
    const std::string path = dir + "/score.sav";
    const std::uint32_t new_best = 2751;
    for (const OldFile& old : old_files) {
        int kills = 0;
        for (int call = 1;; ++call) {
            ASSERT_LT(call, 10000) << old.what << ": the save never ended";
            chmod(dir.c_str(), 0755);
            unlink(path.c_str());
            std::ofstream(path, std::ios::binary) << old.contents;
            chmod(path.c_str(), 0666);
            if (in_place)
                chmod(dir.c_str(), 0555);
            std::string why;
            const Traced t = kill_at_call(path, new_best, uid, gid, call, &why);
            if (t == Traced::failed) {
                chmod(dir.c_str(), 0755);
                if (call == 1)
                    GTEST_SKIP() << why;
                FAIL() << old.what << ", call " << call << ": " << why;
            }
            const std::string contents = read_file(path);
            std::uint32_t now = 0;
            ASSERT_TRUE(load_best_score(path.c_str(), &now))
                << old.what << ": killed before system call " << call << ", the file holds \""
                << contents.substr(0, 40) << "\", which reads as no number";
            ASSERT_TRUE(now == old.best || now == new_best)
                << old.what << ": killed before system call " << call << ", the file holds \""
                << contents.substr(0, 40) << "\", which reads as " << now;
            chmod(dir.c_str(), 0755);
            leftovers_in(dir, true);
            if (t == Traced::saved) {
                EXPECT_EQ(contents, std::to_string(new_best)) << old.what;
                break;
            }
            ++kills;
        }
        std::printf("%s, %s: killed before each of %d system calls\n", in_place ? "in place" : "renamed",
                    old.what, kills);
    }
    unlink(path.c_str());
    rmdir(dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(ScoreSav, SaveKilledAtEveryCall, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InPlace" : "Renamed";
                         });

}  // namespace
