// "score.sav" as a player's card or data directory may hold it: the reader
// stops as soon as it knows the answer, and whatever stands under that name,
// the results screens go on, show the best score met in this run, and keep it
// in memory when the file cannot be read or written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
    // A link is replaced, not followed: the file it pointed at is untouched.
    const std::string elsewhere = path + ".elsewhere";
    std::ofstream(elsewhere) << "55";
    unlink(path.c_str());
    ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
    ASSERT_TRUE(save_best_score(path.c_str(), 66));
    EXPECT_EQ(read_file(path), "66");
    EXPECT_EQ(read_file(elsewhere), "55");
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
    if (a.stored) {
        EXPECT_EQ(box_.read_file("score.sav"), shown[0].score) << a.what;
    } else {
        struct stat st;
        if (std::string(a.file_after) == "directory")
            EXPECT_TRUE(lstat(box_.path("score.sav").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << a.what;
        else if (std::string(a.file_after) == "none")
            EXPECT_FALSE(box_.exists("score.sav")) << a.what;
        else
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
        Awkward{"a file without read permission",
                [](const replay::Sandbox& b) { make_file(b, "100", 0); }, "0", true, ""},
        // The new best is shown and held until the next results screen reads
        // the file again, which still says 100: each screen shows what the
        // file holds when it can be read.
        Awkward{"a read-only directory with a best of 100",
                [](const replay::Sandbox& b) {
                    make_file(b, "100", 0644);
                    chmod(b.dir().c_str(), 0555);
                },
                "100", false, "100", "100"},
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
        Awkward{"a pipe nobody writes to",
                [](const replay::Sandbox& b) { mkfifo(b.path("score.sav").c_str(), 0666); }, "0",
                true, ""},
        Awkward{"a link to /dev/zero",
                [](const replay::Sandbox& b) { (void)symlink("/dev/zero", b.path("score.sav").c_str()); },
                "0", true, ""}),
    [](const ::testing::TestParamInfo<Awkward>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
