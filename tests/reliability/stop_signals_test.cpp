// gaprunner-replay stopped as a command is stopped: by SIGTERM (timeout,
// kill) or SIGINT (Ctrl-C), run with the signals' default handling as a
// shell starts it. It ends promptly, killed by that signal, so that the
// caller sees a stopped command and not a finished run; its trace is whole
// up to its last line, without the end line of a finished run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "reliability/trace_check.h"
#include "support/json.h"
#include "support/replay.h"

namespace {

using namespace reliability;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Past this the run is taken for one that ignores the signal.
const auto hang_limit = 20s;

// The replay in `dir`, its standard error into errors.txt there, with the
// default handling of every signal a shell would give it.
pid_t start_replay(const std::string& dir, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {GAPRUNNER_REPLAY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(&a[0]);
    pointers.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (chdir(dir.c_str()) != 0)
        _exit(126);
    const int null = open("/dev/null", O_RDWR);
    const int errors = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(null, 1);
    dup2(errors, 2);
    for (int number : {SIGINT, SIGTERM, SIGPIPE, SIGXFSZ})
        signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(pointers[0], pointers.data());
    _exit(127);
}

bool ended_within(pid_t pid, Clock::duration limit, int* status)
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(2ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return false;
}

size_t line_count(const std::string& path)
{
    size_t n = 0;
    for (char c : read_file(path))
        n += c == '\n';
    return n;
}

struct StopCase {
    const char* name;
    int signal;
    bool in_game;  // the run goes on into an arcade game, else it waits on the title
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheRunAsKilledWithItsTraceWhole)
{
    const StopCase& c = GetParam();
    replay::Sandbox box;
    // Either way it runs far longer than the test.
    long long next = 0;
    box.write_file("script.txt",
                   (c.in_game ? replay::arcade_opening(1, 1, &next) : std::string()) + "end 100000000\n");
    const pid_t pid = start_replay(box.dir(), {"--trace", "trace.jsonl", "script.txt"});
    ASSERT_GT(pid, 0);
    // Running: its trace has grown past what the stream's buffer holds.
    const auto deadline = Clock::now() + 60s;
    while (line_count(box.path("trace.jsonl")) < 200 && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(line_count(box.path("trace.jsonl")), 200u) << "the run did not get going";

    const auto start = Clock::now();
    kill(pid, c.signal);
    int status = 0;
    ASSERT_TRUE(ended_within(pid, hang_limit, &status))
        << c.name << ": the run outlived the signal by " << hang_limit.count() << " s";
    std::printf("  %s: the run ended %.3f s after the signal\n", c.name,
                std::chrono::duration<double>(Clock::now() - start).count());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
        << c.name << ": status " << status << ", " << box.read_file("errors.txt");
    EXPECT_EQ(box.read_file("errors.txt"), "");

    const std::string trace = box.read_file("trace.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n') << c.name << ": the trace ends inside a line";
    long long flip = -1;
    for (const std::string& line : split_lines(trace)) {
        json::Value v;
        std::string error;
        ASSERT_TRUE(json::Value::parse(line, &v, &error)) << c.name << ": " << error << " in " << line;
        EXPECT_FALSE(v.has("end")) << c.name << ": a stopped run has no end line";
        EXPECT_GE(v["flip"].i(), flip);
        flip = v["flip"].i();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replay, StopSignal,
    ::testing::Values(StopCase{"SIGTERM on the title", SIGTERM, false},
                      StopCase{"SIGINT on the title", SIGINT, false},
                      StopCase{"SIGTERM in a game", SIGTERM, true},
                      StopCase{"SIGINT in a game", SIGINT, true}),
    [](const ::testing::TestParamInfo<StopCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Stopped before the run starts, while its script is still being read from
// a pipe that nobody writes to: it ends at once, killed by the signal.
TEST(StopSignal, EndsARunThatWaitsForItsScript)
{
    replay::Sandbox box("");
    ASSERT_EQ(mkfifo(box.path("script.fifo").c_str(), 0600), 0);
    for (int number : {SIGTERM, SIGINT}) {
        const pid_t pid = start_replay(box.dir(), {"script.fifo"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(300ms);
        kill(pid, number);
        int status = 0;
        ASSERT_TRUE(ended_within(pid, hang_limit, &status)) << strsignal(number);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << strsignal(number) << ": " << status;
    }
}

}  // namespace
