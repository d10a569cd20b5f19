// Files gaprunner-replay cannot write: the trace, a shot, a recorded script.
// A full disk (a file-size limit: the program ignores SIGXFSZ itself, so
// that the write fails instead of the signal killing it) or a pipe whose
// reader has gone ends the run with status 1 and one line naming the file
// and the error, never with a truncated file and status 0. The program runs
// as from a shell: every signal has its default handling.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/replay.h"

namespace {

using namespace reliability;

// A run of a few hundred flips: the splash, the menu, then a game.
std::string long_script()
{
    long long next = 0;
    return replay::arcade_opening(1, 1, &next) + "end " + std::to_string(next + 600) + "\n";
}

// How the program runs: its standard error goes to a pipe (a file would
// fall under the file-size limit too), its standard output to /dev/null or
// to a pipe whose reader takes the first byte and goes; the next write then
// fails with EPIPE, the program taking no SIGPIPE.
struct RunSetup {
    std::string dir;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env;
    long file_size_limit = -1;  // bytes
    bool closing_pipe = false;
};

struct Ending {
    int status = -1;  // -1: not a normal exit
    std::string errors;
};

Ending run_replay(const RunSetup& s)
{
    Ending r;
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return r;
    std::vector<char*> args;
    for (const std::string& a : s.argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(s.closing_pipe ? out[1] : null, 1);
        dup2(err[1], 2);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        for (const auto& kv : s.env)
            setenv(kv.first.c_str(), kv.second.c_str(), 1);
        for (int number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM})
            signal(number, SIG_DFL);
        if (s.file_size_limit >= 0) {
            const rlimit limit{static_cast<rlim_t>(s.file_size_limit), static_cast<rlim_t>(s.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        if (chdir(s.dir.c_str()) != 0)
            _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    if (s.closing_pipe) {
        // The first byte shows that the program holds its end open.
        pollfd p{out[0], POLLIN, 0};
        char byte;
        if (poll(&p, 1, 60000) == 1)
            (void)!read(out[0], &byte, 1);
    }
    close(out[0]);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int raw = 0;
    for (;;) {
        pollfd p{err[0], POLLIN, 0};
        if (poll(&p, 1, 50) == 1) {
            char chunk[4096];
            const ssize_t n = read(err[0], chunk, sizeof chunk);
            if (n > 0) {
                r.errors.append(chunk, static_cast<size_t>(n));
                continue;
            }
        }
        if (waitpid(pid, &raw, WNOHANG) == pid)
            break;
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            r.errors += "(killed: it hung)";
            break;
        }
    }
    char chunk[4096];
    ssize_t n;
    while ((n = read(err[0], chunk, sizeof chunk)) > 0)
        r.errors.append(chunk, static_cast<size_t>(n));
    close(err[0]);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

const std::vector<std::pair<std::string, std::string>> dummy_drivers = {{"SDL_VIDEODRIVER", "dummy"},
                                                                        {"SDL_AUDIODRIVER", "dummy"}};

struct Failure {
    const char* what;
    std::string script;             // "" for --record
    std::vector<std::string> args;  // before the script's name
    long file_size_limit;
    bool closing_pipe;
    const char* file;   // the file the line names
    const char* error;  // and its error
    const char* directory = nullptr;  // made in the player's directory first
};

const Failure failures[] = {
    // The trace outgrows the limit while the game runs.
    {"trace lines past the limit", long_script(), {"--trace", "trace.jsonl"}, 3000, false, "trace.jsonl",
     "File too large"},
    // The whole trace of three flips waits in the stream's buffer until
    // the close, which is where the write fails.
    {"the trace's close", "end 3\n", {"--trace", "trace.jsonl"}, 100, false, "trace.jsonl", "File too large"},
    {"a trace on a closed pipe", long_script(), {"--trace", "/dev/stdout"}, -1, true, "/dev/stdout",
     "Broken pipe"},
    {"a shot past the limit", "shot 1 first.bmp\nend 3\n", {}, 10000, false, "first.bmp", "File too large"},
    {"a shot where a directory stands", "shot 2 first.bmp\nend 3\n", {"--trace", "trace.jsonl"}, -1, false,
     "first.bmp", "File exists", "first.bmp"},
    // Its first lines reach the file before the game starts.
    {"a recorded script past the limit", "", {"--record", "recorded.txt"}, 10, false, "recorded.txt",
     "File too large"},
    // The desktop platform on SDL's dummy drivers, nobody at the keys: the
    // line of the first flip finds the pipe closed.
    {"a recorded script on a closed pipe", "", {"--record", "/dev/stdout"}, -1, true, "/dev/stdout",
     "Broken pipe"},
};

void PrintTo(const Failure& f, std::ostream* out) { *out << f.what; }

class WriteFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(WriteFailures, EndTheRunWithStatus1AndALine)
{
    const Failure& f = GetParam();
    replay::Sandbox box;
    RunSetup s;
    s.dir = box.dir();
    s.argv = {GAPRUNNER_REPLAY};
    s.argv.insert(s.argv.end(), f.args.begin(), f.args.end());
    if (!f.script.empty()) {
        box.write_file("script.txt", f.script);
        s.argv.push_back("script.txt");
    } else {
        s.env = dummy_drivers;
    }
    s.file_size_limit = f.file_size_limit;
    s.closing_pipe = f.closing_pipe;
    if (f.directory)
        mkdir(box.path(f.directory).c_str(), 0755);
    const Ending out = run_replay(s);
    EXPECT_EQ(out.status, 1) << f.what << ": " << out.errors.substr(0, 400);
    const std::vector<std::string> lines = split_lines(out.errors);
    ASSERT_EQ(lines.size(), 1u) << f.what << ": " << out.errors.substr(0, 400);
    EXPECT_EQ(lines[0], std::string("gaprunner-replay: cannot write ") + f.file + ": " + f.error) << f.what;
    // Nothing is left that passes for a whole run.
    const std::string trace = box.exists("trace.jsonl") ? box.read_file("trace.jsonl") : "";
    EXPECT_EQ(trace.find("\"end\""), std::string::npos) << f.what << ": the trace has its end line";
}

INSTANTIATE_TEST_SUITE_P(Replay, WriteFailures, ::testing::ValuesIn(failures),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The same runs with room to spare write what they were asked to: the
// limits above fail the writes and nothing else, and the close case's
// trace is larger than its limit but fits in the stream's buffer.
TEST(WriteFailures, TheSameRunsWithRoomToSpareSucceed)
{
    replay::Sandbox box;
    box.write_file("script.txt", "shot 1 first.bmp\nend 3\n");
    RunSetup s;
    s.dir = box.dir();
    s.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
    s.file_size_limit = 1 << 20;
    const Ending out = run_replay(s);
    EXPECT_EQ(out.status, 0) << out.errors;
    EXPECT_TRUE(out.errors.empty()) << out.errors;
    EXPECT_GT(box.read_file("first.bmp").size(), 10000u);
    const std::string trace = box.read_file("trace.jsonl");
    EXPECT_GT(trace.size(), 100u);
    EXPECT_LT(trace.size(), 4096u);
    for (const std::string& fault : check_trace(trace))
        ADD_FAILURE() << fault;
}

// A shot is a file of its own in the player's directory: a link under its
// name is not followed (it could lead to the best score, the installed
// data or any file of the player's), and a pipe is not waited on: a shot
// makes a new file, and whatever stands under its name is "File exists".
// Each ends the run like any write that fails, and what stood there is left.
TEST(WriteFailures, AShotNeverWritesThroughALinkOrIntoAPipe)
{
    replay::Sandbox box;
    replay::Sandbox elsewhere("");
    box.remove_file("score.sav");
    elsewhere.write_file("victim.txt", "the player's own file\n");
    box.write_file("script.txt", "shot 1 shot.bmp\nend 2\n");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* error;
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [&] { (void)!symlink(elsewhere.path("victim.txt").c_str(), box.path("shot.bmp").c_str()); },
         "File exists"},
        {"a link to the best score",
         [&] {
             box.write_file("score.sav", "1234");
             (void)!symlink("score.sav", box.path("shot.bmp").c_str());
         },
         "File exists"},
        {"a link to a file not made yet",
         [&] { (void)!symlink(elsewhere.path("new.bmp").c_str(), box.path("shot.bmp").c_str()); },
         "File exists"},
        {"a pipe nobody reads", [&] { mkfifo(box.path("shot.bmp").c_str(), 0644); }, "File exists"},
        {"the player's own file", [&] { box.write_file("shot.bmp", "hello"); }, "File exists"},
        {"a picture an earlier run shot", [&] {
             RunSetup first;
             first.dir = box.dir();
             first.argv = {GAPRUNNER_REPLAY, "script.txt"};
             ASSERT_EQ(run_replay(first).status, 0);
             ASSERT_EQ(box.read_file("shot.bmp").compare(0, 2, "BM"), 0);
             box.write_file("shot.bmp", "BM: the player kept this one");
         }, "File exists"},
    };
    for (const Case& c : cases) {
        c.make();
        RunSetup s;
        s.dir = box.dir();
        s.argv = {GAPRUNNER_REPLAY, "script.txt"};
        const Ending out = run_replay(s);
        EXPECT_EQ(out.status, 1) << c.what << ": " << out.errors;
        EXPECT_EQ(out.errors, std::string("gaprunner-replay: cannot write shot.bmp: ") + c.error + "\n")
            << c.what;
        EXPECT_EQ(elsewhere.read_file("victim.txt"), "the player's own file\n") << c.what;
        EXPECT_FALSE(elsewhere.exists("new.bmp")) << c.what;
        if (std::string(c.what).find("own file") != std::string::npos) {
            EXPECT_EQ(box.read_file("shot.bmp"), "hello");
        }
        if (std::string(c.what).find("earlier run") != std::string::npos) {
            EXPECT_EQ(box.read_file("shot.bmp"), "BM: the player kept this one");
        }
        if (box.exists("score.sav"))
            EXPECT_EQ(box.read_file("score.sav"), "1234") << c.what;
        unlink(box.path("shot.bmp").c_str());
    }
}

// The game itself, started as from a shell with every signal's default
// handling, under a file-size limit: it takes the limit's signal as a
// write that fails (its saves and screenshots report that), never as its
// end. The game waits on its title here, where its start-up is done.
TEST(WriteFailures, TheGameIgnoresTheFileSizeSignalItself)
{
    replay::Sandbox box;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        for (int number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM})
            signal(number, SIG_DFL);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", box.path("config").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (chdir(box.dir().c_str()) != 0)
            _exit(126);
        execl(GAPRUNNER_GAME, GAPRUNNER_GAME, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // SigIgn in /proc/PID/status: the ignored signals, a hexadecimal mask.
    const unsigned long long bit = 1ull << (SIGXFSZ - 1);
    bool ignored = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ignored && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const std::string& line : split_lines(read_file("/proc/" + std::to_string(pid) + "/status"))) {
            if (line.compare(0, 7, "SigIgn:") == 0)
                ignored = (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            FAIL() << "the game ended on its own, status " << status;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(ignored) << "the game leaves SIGXFSZ to kill it under a file-size limit";
}

}  // namespace

// The trace and the recorded script keep the rules of a shot: never the best
// score nor a data file's name, wherever the path points (status 2, nothing
// started); and they are opened only once the game has started, so that a
// run that cannot start (no display for --record, no font) leaves the
// player's file as it was.
TEST(WriteFailures, TracesAndRecordingsLeaveTheGamesFilesAndThePlayersAlone)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* file;  // what must stay as it was
        int status;
        const char* says;  // the start of the one line on standard error
    };
    const Case cases[] = {
        {"a trace over the best score", {"--trace", "score.sav", "script.txt"}, "score.sav", 2,
         "gaprunner-replay: will not write score.sav: it is the game's best score"},
        {"a trace over a picture", {"--trace", "ship1.bmp", "script.txt"}, "ship1.bmp", 2,
         "gaprunner-replay: will not write ship1.bmp: it is the name of one of the game's data files"},
        {"a trace over the music, by a longer path", {"--trace", "./level1.wav", "script.txt"}, "level1.wav", 2,
         "gaprunner-replay: will not write ./level1.wav: it is the name of one of the game's data files"},
        {"a recording over the best score", {"--record", "score.sav"}, "score.sav", 2,
         "gaprunner-replay: will not write score.sav: it is the game's best score"},
        {"a recording over the font", {"--record", "evanescent.ttf"}, "evanescent.ttf", 2,
         "gaprunner-replay: will not write evanescent.ttf: it is the name of one of the game's data files"},
        {"a recording without a display", {"--record", "mine.txt"}, "mine.txt", 1, "gaprunner: "},
        {"a trace of a run without its font", {"--trace", "mine.txt", "script.txt"}, "mine.txt", 1,
         "gaprunner: cannot open the font"},
    };
    for (const Case& c : cases) {
        replay::Sandbox box;
        box.write_file("script.txt", "end 3\n");
        box.write_file("score.sav", "1234");
        box.write_file("mine.txt", "the player's own notes\n");
        if (std::string(c.what).find("font") != std::string::npos && c.args[0] == "--trace")
            box.remove_file("evanescent.ttf");
        // A copy of its own: a program that writes over it must not reach
        // through the sandbox's link into the data.
        if (box.exists(c.file))
            box.write_file(c.file, box.read_file(c.file));
        const std::string before = box.read_file(c.file);
        reliability::Command command;
        command.dir = box.dir();
        command.argv = {GAPRUNNER_REPLAY};
        command.argv.insert(command.argv.end(), c.args.begin(), c.args.end());
        command.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        command.timeout_seconds = 60;
        const reliability::Outcome out = reliability::run(command);
        EXPECT_TRUE(out.clean_exit(c.status)) << c.what << ": " << out.describe();
        EXPECT_EQ(out.errors.compare(0, std::strlen(c.says), c.says), 0) << c.what << ": " << out.errors;
        EXPECT_EQ(std::count(out.errors.begin(), out.errors.end(), '\n'), 1) << c.what << ": " << out.errors;
        EXPECT_EQ(box.read_file(c.file), before) << c.what << ": " << c.file << " was written";
    }
}

// A script may take several shots under one name: each writes over the
// picture that the same run made there, and the last one stays.
TEST(WriteFailures, AScriptRetakesItsOwnShotUnderOneName)
{
    replay::Sandbox box;
    box.write_file("script.txt", "shot 1 shot.bmp\nshot 2 other.bmp\nshot 3 shot.bmp\nend 4\n");
    RunSetup s;
    s.dir = box.dir();
    s.argv = {GAPRUNNER_REPLAY, "script.txt"};
    const Ending out = run_replay(s);
    EXPECT_EQ(out.status, 0) << out.errors;
    EXPECT_EQ(out.errors, "");
    EXPECT_EQ(box.read_file("shot.bmp").compare(0, 2, "BM"), 0);
    EXPECT_EQ(box.read_file("shot.bmp").size(), box.read_file("other.bmp").size());
}
