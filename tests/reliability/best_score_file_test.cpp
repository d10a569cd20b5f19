// "score.sav" as a player's card or data directory may hold it: the reader
// stops as soon as it knows the answer, and whatever stands under that name,
// the results screens go on, show the best score met in this run, and keep it
// in memory when the file cannot be read or written.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "best_score.h"
#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/json.h"
#include "support/replay.h"

namespace {

using namespace reliability;

const std::uint32_t untouched = 123456789;

std::string temp_path(const std::string& name)
{
    char dir[] = "/tmp/gaprunner-score-XXXXXX";
    return std::string(mkdtemp(dir)) + "/" + name;
}

// A file of `size` copies of `c`, written in large blocks.
void write_repeated(const std::string& path, char c, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    const std::string block(1 << 20, c);
    for (size_t done = 0; done < size; done += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - done)));
}

// A hundred megabytes of digits: the number is too large after ten of them,
// and the reader takes no more.
TEST(BestScoreReader, StopsAtTheDigitThatMakesTheNumberTooLarge)
{
    const std::string path = temp_path("score.sav");
    write_repeated(path, '9', 100u << 20);
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::uint32_t value = untouched;
    EXPECT_FALSE(read_best_score(f, &value));
    EXPECT_EQ(value, untouched);
    EXPECT_LE(std::ftell(f), 11L) << "the reader went on past the number";
    std::fclose(f);
    std::uint32_t loaded = untouched;
    EXPECT_FALSE(load_best_score(path.c_str(), &loaded));
    EXPECT_EQ(loaded, untouched);
    std::remove(path.c_str());
}

// Things that are not a file of digits but may stand under the name: they
// are unreadable, and looking at them neither blocks nor reads for ever.
TEST(BestScoreReader, WhatIsNotAPlainFileIsUnreadable)
{
    const std::string path = temp_path("score.sav");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a directory", [&] { mkdir(path.c_str(), 0755); }},
        {"a pipe nobody writes to", [&] { mkfifo(path.c_str(), 0644); }},
        {"a link to /dev/zero (zeros without end)", [&] { (void)symlink("/dev/zero", path.c_str()); }},
        {"a link to /dev/urandom", [&] { (void)symlink("/dev/urandom", path.c_str()); }},
        {"a link to nowhere", [&] { (void)symlink("/nonexistent/score.sav", path.c_str()); }},
    };
    for (const Case& c : cases) {
        c.make();
        std::uint32_t value = untouched;
        // A run that blocks or reads for ever fails by the test's time limit.
        EXPECT_FALSE(load_best_score(path.c_str(), &value)) << c.what;
        EXPECT_EQ(value, untouched) << c.what;
        if (rmdir(path.c_str()) != 0)
            unlink(path.c_str());
    }
}

// The saved file always holds exactly the digits, whatever stood there.
TEST(BestScoreWriter, ReplacesWhateverStoodThereWithTheDigits)
{
    const std::string path = temp_path("score.sav");
    const std::uint32_t values[] = {0, 7, 1234, 4294967295u};
    write_repeated(path, '9', 1000);
    for (std::uint32_t v : values) {
        ASSERT_TRUE(save_best_score(path.c_str(), v));
        EXPECT_EQ(read_file(path), std::to_string(v));
        std::uint32_t back = untouched;
        EXPECT_TRUE(load_best_score(path.c_str(), &back));
        EXPECT_EQ(back, v);
    }
}

// --- Saves over what a player's set-up may hold ------------------------------

// Whether a child can run as a user for whom permissions hold: any user but
// root, or "nobody" when the tests run as root. *why says why not.
bool permissions_can_hold(std::string* why)
{
    if (geteuid() != 0)
        return true;
    unsigned uid = 0;
    unsigned gid = 0;
    if (!nobody_ids(&uid, &gid)) {
        *why = "the tests run as root and there is no user \"nobody\" to run as";
        return false;
    }
    const pid_t pid = fork();
    if (pid == 0)
        _exit(setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 ? 0 : 1);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *why = "the tests run as root and cannot become the user \"nobody\"";
        return false;
    }
    return true;
}

// How a save is run: in a child, as "nobody" when the tests run as root and
// the case needs permissions to hold, under a file-size limit when it has one
// (SIGXFSZ ignored, so that a write past it fails as on a full disk).
struct SaveRun {
    bool unprivileged = false;
    rlim_t file_size_limit = RLIM_INFINITY;
    mode_t umask = 022;
};

// 1 when the save stored the score, 0 when it did not, -1 when the child
// could not be set up.
int save_in_child(const std::string& path, std::uint32_t value, const SaveRun& how)
{
    unsigned uid = 0;
    unsigned gid = 0;
    const bool drop = how.unprivileged && geteuid() == 0;
    if (drop && !nobody_ids(&uid, &gid))
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(3);
        if (how.file_size_limit != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{how.file_size_limit, how.file_size_limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(3);
        }
        umask(how.umask);
        _exit(save_best_score(path.c_str(), value) ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status) == 0 ? 1 : 0;
}

// What stands under a name after the save.
struct After {
    std::string name;      // in the player's directory, or under "elsewhere/"
    enum Kind { file, absent, link, directory, pipe } kind;
    std::string contents;  // a file's contents; where a link points
    mode_t mode = 0;       // a file's permission bits, when not 0
};

struct SaveCase {
    const char* what;
    // Prepares the player's directory `home` (the save goes to home/score.sav)
    // and a second directory `elsewhere`, both writable by all.
    std::function<void(const std::string& home, const std::string& elsewhere)> prepare;
    SaveRun how;
    bool stored;
    std::vector<After> after;
    bool in_place = false;  // the file that holds the score is the one that stood there
};

void put(const std::string& path, const std::string& contents, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << contents;
    chmod(path.c_str(), mode);
}

const SaveRun as_player{true, RLIM_INFINITY, 022};

const SaveCase save_cases[] = {
    {"no file, umask 022", [](const std::string&, const std::string&) {}, {}, true,
     {{"score.sav", After::file, "4321", 0644}}},
    {"no file, umask 077", [](const std::string&, const std::string&) {}, {false, RLIM_INFINITY, 077},
     true, {{"score.sav", After::file, "4321", 0600}}},
    {"no file, umask 002", [](const std::string&, const std::string&) {}, {false, RLIM_INFINITY, 002},
     true, {{"score.sav", After::file, "4321", 0664}}},
    {"an old file of mode 0640", [](const std::string& h, const std::string&) { put(h + "/score.sav", "100", 0640); },
     {}, true, {{"score.sav", After::file, "4321", 0640}}},
    {"an old file of mode 0666 under umask 077",
     [](const std::string& h, const std::string&) { put(h + "/score.sav", "100", 0666); },
     {false, RLIM_INFINITY, 077}, true, {{"score.sav", After::file, "4321", 0666}}},
    {"a link to a file elsewhere",
     [](const std::string& h, const std::string& e) {
         put(e + "/best.sav", "100", 0640);
         (void)!symlink((e + "/best.sav").c_str(), (h + "/score.sav").c_str());
     },
     {}, true,
     {{"elsewhere/best.sav", After::file, "4321", 0640}, {"score.sav", After::link, "@elsewhere/best.sav", 0}}},
    {"a relative link through a second link",
     [](const std::string& h, const std::string& e) {
         put(e + "/best.sav", "100", 0600);
         (void)!symlink("../elsewhere/best.sav", (h + "/chain").c_str());
         (void)!symlink("chain", (h + "/score.sav").c_str());
     },
     {}, true,
     {{"elsewhere/best.sav", After::file, "4321", 0600}, {"score.sav", After::link, "chain", 0},
      {"chain", After::link, "../elsewhere/best.sav", 0}}},
    {"a link to a missing file in a directory that exists",
     [](const std::string& h, const std::string& e) {
         (void)!symlink((e + "/new.sav").c_str(), (h + "/score.sav").c_str());
     },
     {}, true, {{"elsewhere/new.sav", After::file, "4321", 0644}, {"score.sav", After::link, "@elsewhere/new.sav", 0}}},
    {"a link into a missing directory",
     [](const std::string& h, const std::string& e) {
         (void)!symlink((e + "/missing/best.sav").c_str(), (h + "/score.sav").c_str());
     },
     {}, false, {{"score.sav", After::link, "@elsewhere/missing/best.sav", 0}, {"elsewhere/missing", After::absent, "", 0}}},
    {"a link to itself",
     [](const std::string& h, const std::string&) { (void)!symlink("score.sav", (h + "/score.sav").c_str()); },
     {}, false, {{"score.sav", After::link, "score.sav", 0}}},
    // Run with every privilege the tests have: a device is never replaced.
    {"a link to /dev/null",
     [](const std::string& h, const std::string&) { (void)!symlink("/dev/null", (h + "/score.sav").c_str()); },
     {}, false, {{"score.sav", After::link, "/dev/null", 0}}},
    {"a directory named score.sav",
     [](const std::string& h, const std::string&) { mkdir((h + "/score.sav").c_str(), 0777); }, {}, false,
     {{"score.sav", After::directory, "", 0}}},
    {"a pipe nobody reads",
     [](const std::string& h, const std::string&) { mkfifo((h + "/score.sav").c_str(), 0666); }, {}, false,
     {{"score.sav", After::pipe, "", 0}}},
    {"a read-only file",
     [](const std::string& h, const std::string&) { put(h + "/score.sav", "100", 0444); }, as_player, false,
     {{"score.sav", After::file, "100", 0444}}},
    {"a read-only directory with a writable file",
     [](const std::string& h, const std::string&) {
         put(h + "/score.sav", "100", 0666);
         chmod(h.c_str(), 0555);
     },
     as_player, true, {{"score.sav", After::file, "4321", 0666}}, true},
    {"a read-only directory with a writable file holding more than the digits",
     [](const std::string& h, const std::string&) {
         put(h + "/score.sav", "  100\n# my best\n", 0666);
         chmod(h.c_str(), 0555);
     },
     as_player, true, {{"score.sav", After::file, "4321", 0666}}, true},
    {"a read-only directory with a read-only file",
     [](const std::string& h, const std::string&) {
         put(h + "/score.sav", "100", 0444);
         chmod(h.c_str(), 0555);
     },
     as_player, false, {{"score.sav", After::file, "100", 0444}}},
    {"a read-only directory without the file",
     [](const std::string& h, const std::string&) { chmod(h.c_str(), 0555); }, as_player, false,
     {{"score.sav", After::absent, "", 0}}},
    {"a link into a read-only directory with a writable file",
     [](const std::string& h, const std::string& e) {
         put(e + "/best.sav", "100", 0666);
         (void)!symlink((e + "/best.sav").c_str(), (h + "/score.sav").c_str());
         chmod(e.c_str(), 0555);
     },
     as_player, true, {{"elsewhere/best.sav", After::file, "4321", 0666}, {"score.sav", After::link, "@elsewhere/best.sav", 0}},
     true},
    // A file-size limit of 2 bytes stands for a full disk: the new file
    // cannot take the digits.
    {"a full file system over an old best",
     [](const std::string& h, const std::string&) { put(h + "/score.sav", "100", 0644); },
     {false, 2, 022}, false, {{"score.sav", After::file, "100", 0644}}},
    {"a full file system without a file", [](const std::string&, const std::string&) {}, {false, 2, 022},
     false, {{"score.sav", After::absent, "", 0}}},
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.what; }

class BestScoreSave : public ::testing::TestWithParam<SaveCase> {};

std::string link_target(const std::string& path)
{
    char target[4096];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    return n < 0 ? "(not a link)" : std::string(target, static_cast<size_t>(n));
}

// Names beside the score that a save left behind.
std::vector<std::string> leftovers(const std::string& dir)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.find(".sav.") != std::string::npos)
                out.push_back(name);
        }
        closedir(d);
    }
    return out;
}

TEST_P(BestScoreSave, StoresWhereAPlainWriteWouldAndLeavesNothingBehind)
{
    const SaveCase& c = GetParam();
    std::string why;
    if (c.how.unprivileged && !permissions_can_hold(&why))
        GTEST_SKIP() << why << ": permissions cannot hold for \"" << c.what << "\"";
    char made[] = "/tmp/gaprunner-save-XXXXXX";
    const std::string top = mkdtemp(made);
    chmod(top.c_str(), 0755);
    const std::string home = top + "/home";
    const std::string elsewhere = top + "/elsewhere";
    mkdir(home.c_str(), 0777);
    mkdir(elsewhere.c_str(), 0777);
    chmod(home.c_str(), 0777);
    chmod(elsewhere.c_str(), 0777);
    c.prepare(home, elsewhere);
    struct stat before;
    const bool had_file = stat((home + "/score.sav").c_str(), &before) == 0;

    const int stored = save_in_child(home + "/score.sav", 4321, c.how);
    chmod(home.c_str(), 0777);
    chmod(elsewhere.c_str(), 0777);
    ASSERT_NE(stored, -1) << c.what << ": the child could not be set up";
    EXPECT_EQ(stored == 1, c.stored) << c.what;

    for (const After& a : c.after) {
        const std::string path = (a.name.compare(0, 10, "elsewhere/") == 0 ? top : home) + "/" + a.name;
        struct stat st;
        const bool there = lstat(path.c_str(), &st) == 0;
        switch (a.kind) {
        case After::absent:
            EXPECT_FALSE(there) << c.what << ": " << a.name;
            break;
        case After::file:
            ASSERT_TRUE(there && S_ISREG(st.st_mode)) << c.what << ": " << a.name << " is not a file";
            EXPECT_EQ(read_file(path), a.contents) << c.what << ": " << a.name;
            EXPECT_EQ(st.st_mode & 0777, a.mode) << c.what << ": " << a.name << " has mode " << std::oct
                                                 << (st.st_mode & 0777);
            break;
        case After::link: {
            ASSERT_TRUE(there && S_ISLNK(st.st_mode)) << c.what << ": " << a.name << " is not a link";
            const std::string expected =
                a.contents[0] == '@' ? top + "/" + a.contents.substr(1)
                                     : a.contents;
            EXPECT_EQ(link_target(path), expected) << c.what << ": " << a.name;
            break;
        }
        case After::directory:
            EXPECT_TRUE(there && S_ISDIR(st.st_mode)) << c.what << ": " << a.name;
            break;
        case After::pipe:
            EXPECT_TRUE(there && S_ISFIFO(st.st_mode)) << c.what << ": " << a.name;
            break;
        }
    }
    if (c.in_place) {
        struct stat now;
        ASSERT_TRUE(had_file && stat((home + "/score.sav").c_str(), &now) == 0);
        EXPECT_EQ(now.st_ino, before.st_ino) << c.what << ": the file was replaced, not rewritten";
    }
    EXPECT_EQ(leftovers(home), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(leftovers(elsewhere), std::vector<std::string>{}) << c.what;
    const std::string cleanup = "rm -rf '" + top + "'";
    EXPECT_EQ(std::system(cleanup.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(ScoreSav, BestScoreSave, ::testing::ValuesIn(save_cases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A player's file saved by a program run as root (a launcher, sudo) stays
// the player's: the new file takes the old one's owner and group.
TEST(BestScoreSaveAsRoot, KeepsThePlayersOwnerAndGroup)
{
    unsigned uid = 0;
    unsigned gid = 0;
    if (geteuid() != 0 || !nobody_ids(&uid, &gid))
        GTEST_SKIP() << "only root can give a file to another user";
    const std::string path = temp_path("score.sav");
    std::ofstream(path) << "100";
    ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(save_best_score(path.c_str(), 4321));
    EXPECT_EQ(read_file(path), "4321");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::remove(path.c_str());
}

// --- The game's results screens over awkward files -------------------------

// What the results screens of a run showed: picture, score, best.
struct Results {
    std::string picture;
    std::string score;
    std::string best;
    bool operator==(const Results& o) const
    {
        return picture == o.picture && score == o.score && best == o.best;
    }
};

std::ostream& operator<<(std::ostream& out, const Results& r)
{
    return out << "{" << r.picture << ", score " << r.score << ", best " << r.best << "}";
}

std::vector<Results> results_of(const std::string& trace)
{
    std::vector<Results> out;
    long long last_flip = -2;
    for (const std::string& line : split_lines(trace)) {
        if (line.find("\"picture\"") == std::string::npos)
            continue;
        json::Value v;
        std::string error;
        if (!json::Value::parse(line, &v, &error) || v["texts"].size() != 2)
            continue;
        // One entry per screen: its frames follow each other.
        if (v["flip"].i() != last_flip + 1) {
            out.push_back({v["file"].is_null() ? "null" : v["file"].s(), v["texts"][0].s(),
                           v["texts"][1].s()});
        }
        last_flip = v["flip"].i();
    }
    return out;
}

// The seven arcade games of tests/scripts/arcade-seven-themes.txt: the first
// scores, the six others score 0.
class AwkwardScoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string script =
            read_file(std::string(RELIABILITY_SCRIPTS_DIR) + "/arcade-seven-themes.txt");
        ASSERT_FALSE(script.empty());
        box_.write_file("script.txt", script);
        chmod(box_.path("script.txt").c_str(), 0644);
        box_.remove_file("score.sav");
        // The player's directory and a place for the trace that the player
        // may write to, also when the tests run as root and the game not.
        chmod(box_.dir().c_str(), 0777);
        char traces[] = "/tmp/gaprunner-trace-XXXXXX";
        trace_dir_ = mkdtemp(traces);
        chmod(trace_dir_.c_str(), 0777);
    }
    void TearDown() override
    {
        unlink((trace_dir_ + "/trace.jsonl").c_str());
        rmdir(trace_dir_.c_str());
    }

    // Runs the seven games as a user without privileges (when the tests run
    // as root, permissions would not hold otherwise).
    std::vector<Results> play()
    {
        Command c;
        c.argv = {GAPRUNNER_REPLAY, "--trace", trace_dir_ + "/trace.jsonl", "script.txt"};
        c.dir = box_.dir();
        c.unprivileged = geteuid() == 0;
        c.timeout_seconds = 120;
        const Outcome out = run(c);
        EXPECT_TRUE(out.clean_exit(0)) << out.describe();
        const std::string trace = read_file(trace_dir_ + "/trace.jsonl");
        for (const std::string& fault : check_trace(trace, 3))
            ADD_FAILURE() << fault;
        return results_of(trace);
    }

    // The results a run shows when "score.sav" reads as `best_read` at the
    // first results screen (or cannot be read: 0), and as `later_read` at the
    // others (null: the new best, stored or kept in memory). The first game's
    // score is the one the run showed, which must not be 0.
    static std::vector<Results> expected(const std::vector<Results>& shown, const std::string& best_read,
                                         const char* later_read = nullptr)
    {
        EXPECT_EQ(shown.size(), 7u);
        const std::string first_score = shown.empty() ? "1" : shown[0].score;
        EXPECT_NE(first_score, "0") << "the first game of the script must score";
        std::vector<Results> r;
        const bool new_best = std::stoull(first_score) > std::stoull(best_read);
        const std::string best = later_read ? later_read : new_best ? first_score : best_read;
        r.push_back({new_best ? "high_score.png" : "score.png", first_score, best_read});
        for (int game = 2; game <= 7; ++game)
            r.push_back({"score.png", "0", best});
        return r;
    }

    replay::Sandbox box_;
    std::string trace_dir_;
};

TEST_F(AwkwardScoreFile, NoFileAtAll)
{
    const std::vector<Results> shown = play();
    EXPECT_EQ(shown, expected(shown, "0"));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(box_.read_file("score.sav"), shown[0].score);
}

// A full disk, as a file-size limit stands for it, with the signal's
// default handling as a shell gives it: the game itself takes the limit as
// a write that fails. The new best is not stored, nothing is left beside
// it, and the run goes on to its end.
TEST_F(AwkwardScoreFile, AFileSizeLimitFailsTheSaveNotTheGame)
{
    Command c;
    c.argv = {GAPRUNNER_REPLAY, "script.txt"};
    c.dir = box_.dir();
    c.unprivileged = geteuid() == 0;
    c.timeout_seconds = 120;
    c.file_size_limit = 2;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(0)) << out.describe();
    EXPECT_FALSE(box_.exists("score.sav"));
    EXPECT_EQ(leftovers(box_.dir()), std::vector<std::string>{});
}

// A sticky directory that everybody may write, as /tmp: a link that another
// user put there under the name "score.sav" is not followed, as the
// kernel's protection of links would have it, even where that protection
// is off. Otherwise anybody could have the player's save replace any file
// of the player's with digits.
TEST_F(AwkwardScoreFile, AStrangersLinkInAStickyDirectoryIsNotFollowed)
{
    unsigned uid = 0;
    unsigned gid = 0;
    if (geteuid() != 0 || !nobody_ids(&uid, &gid))
        GTEST_SKIP() << "only root can make a link of a third user for the player \"nobody\"";
    // The player's own file, in a directory of the player's.
    mkdir(box_.path("players").c_str(), 0755);
    box_.write_file("players/notes.txt", "the player's notes\n");
    ASSERT_EQ(chown(box_.path("players").c_str(), uid, gid), 0);
    ASSERT_EQ(chown(box_.path("players/notes.txt").c_str(), uid, gid), 0);
    ASSERT_EQ(symlink("players/notes.txt", box_.path("score.sav").c_str()), 0);
    // Neither the player's nor the directory's owner's (root's).
    const uid_t stranger = uid + 1 != 0 ? uid + 1 : 12345;
    ASSERT_EQ(lchown(box_.path("score.sav").c_str(), stranger, gid), 0);
    ASSERT_EQ(chmod(box_.dir().c_str(), 01777), 0);

    const std::vector<Results> shown = play();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, expected(shown, "0")) << "the results read through the stranger's link";
    EXPECT_EQ(box_.read_file("players/notes.txt"), "the player's notes\n")
        << "the save replaced the player's file through a stranger's link";
    char target[4096];
    const ssize_t n = readlink(box_.path("score.sav").c_str(), target, sizeof target);
    EXPECT_EQ(n < 0 ? "(not a link)" : std::string(target, static_cast<size_t>(n)), "players/notes.txt");
    EXPECT_EQ(leftovers(box_.path("players")), std::vector<std::string>{});
    chmod(box_.dir().c_str(), 0777);
}

// The same link made by the player, or by the directory's owner, is
// followed as before.
TEST_F(AwkwardScoreFile, TheDirectoryOwnersLinkInAStickyDirectoryIsFollowed)
{
    unsigned uid = 0;
    unsigned gid = 0;
    if (geteuid() != 0 || !nobody_ids(&uid, &gid))
        GTEST_SKIP() << "the tests must run as root to make the player \"nobody\"";
    mkdir(box_.path("players").c_str(), 0755);
    ASSERT_EQ(chown(box_.path("players").c_str(), uid, gid), 0);
    ASSERT_EQ(symlink("players/best.sav", box_.path("score.sav").c_str()), 0);
    ASSERT_EQ(chmod(box_.dir().c_str(), 01777), 0);
    const std::vector<Results> shown = play();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown, expected(shown, "0"));
    EXPECT_EQ(box_.read_file("players/best.sav"), shown[0].score);
    chmod(box_.dir().c_str(), 0777);
}

struct Awkward {
    const char* what;
    // Prepares the player's directory; the game then runs as a user who
    // does not own what was prepared.
    std::function<void(const replay::Sandbox&)> prepare;
    const char* best_read;    // what the first results screen shows as best
    bool stored;              // the new best reaches the file
    const char* file_after;   // what then stands under the name, when not stored
    // What the later results screens read from the file, when it still reads
    // as something else than the new best (null: it does not).
    const char* later_read = nullptr;
    // Where "score.sav" must still point after the run, when it is a link.
    const char* link_to = nullptr;
};

class AwkwardCases : public AwkwardScoreFile, public ::testing::WithParamInterface<Awkward> {};

TEST_P(AwkwardCases, TheResultsGoOnAndTheBestIsKeptInMemory)
{
    const Awkward& a = GetParam();
    a.prepare(box_);
    const std::vector<Results> shown = play();
    EXPECT_EQ(shown, expected(shown, a.best_read, a.later_read)) << a.what;
    ASSERT_FALSE(shown.empty());
    chmod(box_.dir().c_str(), 0777);
    struct stat st;
    const bool there = lstat(box_.path("score.sav").c_str(), &st) == 0;
    // Readable again for the check, whoever the tests run as.
    if (there && S_ISREG(st.st_mode))
        chmod(box_.path("score.sav").c_str(), 0644);
    if (a.link_to) {
        char target[4096];
        const ssize_t n = readlink(box_.path("score.sav").c_str(), target, sizeof target);
        EXPECT_EQ(n < 0 ? "(not a link)" : std::string(target, static_cast<size_t>(n)), a.link_to)
            << a.what << ": the link was replaced";
    }
    if (a.stored) {
        EXPECT_EQ(box_.read_file("score.sav"), shown[0].score) << a.what;
    } else if (std::string(a.file_after) == "directory") {
        EXPECT_TRUE(there && S_ISDIR(st.st_mode)) << a.what;
    } else if (std::string(a.file_after) == "pipe") {
        EXPECT_TRUE(there && S_ISFIFO(st.st_mode)) << a.what;
    } else if (std::string(a.file_after) == "link") {
        EXPECT_TRUE(there && S_ISLNK(st.st_mode)) << a.what;
    } else if (std::string(a.file_after) == "none") {
        EXPECT_FALSE(there) << a.what;
    } else {
        EXPECT_EQ(box_.read_file("score.sav"), a.file_after) << a.what;
    }
}

void make_file(const replay::Sandbox& box, const std::string& contents, mode_t mode)
{
    box.write_file("score.sav", contents);
    chmod(box.path("score.sav").c_str(), mode);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreSav, AwkwardCases,
    ::testing::Values(
        Awkward{"a directory named score.sav",
                [](const replay::Sandbox& b) { mkdir(b.path("score.sav").c_str(), 0777); }, "0",
                false, "directory"},
        // Not the player's to write: left alone, the new best held in memory.
        Awkward{"a file without read permission",
                [](const replay::Sandbox& b) { make_file(b, "100", 0); }, "0", false, "100"},
        // The new best is shown and held until the next results screen reads
        // the file again, which still says 100: each screen shows what the
        // file holds when it can be read.
        Awkward{"a read-only file with a best of 100",
                [](const replay::Sandbox& b) { make_file(b, "100", 0444); }, "100", false, "100", "100"},
        Awkward{"a read-only directory with a read-only best of 100",
                [](const replay::Sandbox& b) {
                    make_file(b, "100", 0444);
                    chmod(b.dir().c_str(), 0555);
                },
                "100", false, "100", "100"},
        // Rewritten in place: the later screens read the new best back.
        Awkward{"a read-only directory with a writable best of 100",
                [](const replay::Sandbox& b) {
                    make_file(b, "100", 0666);
                    chmod(b.dir().c_str(), 0555);
                },
                "100", true, ""},
        Awkward{"a link to a best of 100 elsewhere",
                [](const replay::Sandbox& b) {
                    mkdir(b.path("synced").c_str(), 0777);
                    chmod(b.path("synced").c_str(), 0777);
                    b.write_file("synced/best.sav", "100");
                    chmod(b.path("synced/best.sav").c_str(), 0666);
                    (void)!symlink("synced/best.sav", b.path("score.sav").c_str());
                },
                "100", true, "", nullptr, "synced/best.sav"},
        Awkward{"a link into a missing directory",
                [](const replay::Sandbox& b) {
                    (void)!symlink("missing/best.sav", b.path("score.sav").c_str());
                },
                "0", false, "link", nullptr, "missing/best.sav"},
        Awkward{"a read-only directory without the file",
                [](const replay::Sandbox& b) { chmod(b.dir().c_str(), 0555); }, "0", false, "none"},
        Awkward{"100 MB of digits",
                [](const replay::Sandbox& b) {
                    b.remove_file("score.sav");
                    write_repeated(b.path("score.sav"), '7', 100u << 20);
                    chmod(b.path("score.sav").c_str(), 0666);
                },
                "0", true, ""},
        Awkward{"binary bytes",
                [](const replay::Sandbox& b) {
                    std::string bytes;
                    for (int k = 0; k < 4096; ++k)
                        bytes += static_cast<char>((k * 7919 + 13) & 0xff);
                    make_file(b, bytes, 0666);
                },
                "0", true, ""},
        Awkward{"the largest best there is",
                [](const replay::Sandbox& b) { make_file(b, "4294967295", 0666); }, "4294967295",
                false, "4294967295"},
        Awkward{"one past the largest",
                [](const replay::Sandbox& b) { make_file(b, "4294967296", 0666); }, "0", true, ""},
        // What is not a plain file is neither read nor replaced.
        Awkward{"a pipe nobody writes to",
                [](const replay::Sandbox& b) { mkfifo(b.path("score.sav").c_str(), 0666); }, "0",
                false, "pipe"},
        Awkward{"a link to /dev/zero",
                [](const replay::Sandbox& b) { (void)symlink("/dev/zero", b.path("score.sav").c_str()); },
                "0", false, "link", nullptr, "/dev/zero"}),
    [](const ::testing::TestParamInfo<Awkward>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
