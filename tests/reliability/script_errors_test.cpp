// Malformed replay scripts: gaprunner-replay says on one line where the first
// fault is (`line N: ...`), exits with status 2, and starts nothing. The
// fuzzer (tests/fuzz) tries the parser on everything else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/replay.h"

namespace {

using namespace reliability;

struct Malformed {
    const char* what;
    std::string script;
    int line;  // where the fault is
};

std::string repeated(const std::string& s, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += s;
    return out;
}

const Malformed malformed[] = {
    {"nothing at all", "", 1},
    {"no end", "at 1 press 4\n", 1},
    {"end without a flip", "end\n", 1},
    {"two ends", "end 5\nend 6\n", 2},
    {"tick beyond a second", "tick 1001\nend 1\n", 1},
    {"tick twice", "tick 5\ntick 6\nend 1\n", 2},
    {"button 256", "at 1 press 256\nend 3\n", 1},
    {"a negative flip", "at -1 press 1\nend 3\n", 1},
    {"a flip past any run", "at 99999999999999999999999 press 1\nend 3\n", 1},
    {"an end past any run", "end 18446744073709551616\n", 1},
    {"a time past 2^31 - 1", "at 1 time 2147483648\nend 3\n", 1},
    {"an unknown action", "at 1 push 3\nend 3\n", 1},
    {"a shot before the first flip", "shot 0 a.bmp\nend 3\n", 1},
    {"a shot without a file", "shot 3\nend 3\n", 1},
    {"an unknown directive", "foo\nend 3\n", 1},
    {"the fault after comments and blank lines", "# x\n\n   \t\n# y\nat 1 press x\nend 3\n", 5},
    {"binary bytes", std::string("\xff\xfe\x00\x01 binary\nend 3\n", 17), 1},
    {"a NUL inside a number", std::string("end 3\0 junk\n", 12), 1},
    {"a line of a megabyte", std::string(1 << 20, 'x') + "\nend 3\n", 1},
    {"the fault after a hundred thousand lines", repeated("# comment\n", 100000) + "at 1 release\nend 3\n",
     100001},
    {"a carriage return alone ends no line", "end 3\rat 1 press 1\n", 1},
    // A shot is a new picture file in the current directory, never the
    // data's or the best score's, and a script takes a bounded number.
    {"a shot into another directory", "shot 2 missing/first.bmp\nend 3\n", 1},
    {"a shot up a directory", "end 3\nshot 2 ../first.bmp\n", 2},
    {"a shot by a full path", "shot 2 /tmp/first.bmp\nend 3\n", 1},
    {"a shot over the best score", "shot 2 score.sav\nend 3\n", 1},
    {"a shot over a data picture", "shot 2 menu_background.png\nend 3\n", 1},
    {"a shot over the font", "shot 2 evanescent.ttf\nend 3\n", 1},
    {"a shot named ..", "shot 2 ..\nend 3\n", 1},
    {"a shot that is no picture", "shot 2 notes.txt\nend 3\n", 1},
    {"one shot too many", repeated("shot 2 a.bmp\n", 100) + "shot 2 b.bmp\nend 3\n", 101},
    // Lines are bounded.
    {"a line one byte too long", std::string(4097, '#') + "\nend 3\n", 1},
    {"a long line after good ones", "end 3\n# fine\n" + std::string(5000, ' ') + "\n", 3},
};

TEST(ScriptErrors, EveryMalformedScriptGetsItsLineAndStatus2)
{
    std::vector<std::unique_ptr<replay::Sandbox>> boxes;
    std::vector<Command> commands;
    for (const Malformed& m : malformed) {
        boxes.emplace_back(new replay::Sandbox(""));
        boxes.back()->write_file("script.txt", m.script);
        Command c;
        c.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
        c.dir = boxes.back()->dir();
        c.timeout_seconds = 120;
        commands.push_back(c);
    }
    const std::vector<Outcome> outcomes = run_all(commands, worker_count());
    for (size_t k = 0; k < outcomes.size(); ++k) {
        const Malformed& m = malformed[k];
        const Outcome& out = outcomes[k];
        EXPECT_TRUE(out.clean_exit(2)) << m.what << ": " << out.describe();
        const std::vector<std::string> lines = split_lines(out.errors);
        ASSERT_EQ(lines.size(), 1u) << m.what << ": " << out.errors.substr(0, 300);
        const std::string prefix = "line " + std::to_string(m.line) + ": ";
        EXPECT_EQ(lines[0].compare(0, prefix.size(), prefix), 0) << m.what << ": " << lines[0];
        EXPECT_GT(lines[0].size(), prefix.size()) << m.what;
        EXPECT_LE(lines[0].size(), 200u) << m.what;
        for (char c : lines[0])
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << m.what << ": " << lines[0];
        // Nothing started: not even the trace was opened.
        EXPECT_FALSE(boxes[k]->exists("trace.jsonl")) << m.what;
    }
}

// What looks odd but is well formed runs.
TEST(ScriptErrors, OddButWellFormedScriptsRun)
{
    const std::string scripts[] = {
        "end 3\r\n",
        "\t end \t 3 # the end\n",
        "at 50 press 1\nend 3\n",  // after the end: never reached
        "at 18446744073709551615 press 4\nend 3\n",  // the largest flip count
        "end 0\n",
        "at 0 press 255\nat 0 release 255\nat 1 time 2147483647\ntick 0\nend 5",  // no final line feed
        "shot 2 " + std::string(200, 'a') + ".bmp\nat 0 press 15\nend 3\n",
        "shot 2 frame.png\nend 3\n",
        "# " + std::string(4094, '-') + "\r\nend 3\n",  // the longest line
    };
    for (const std::string& s : scripts) {
        replay::Sandbox box;
        box.write_file("script.txt", s);
        Command c;
        c.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
        c.dir = box.dir();
        c.timeout_seconds = 120;
        const Outcome out = run(c);
        EXPECT_TRUE(out.clean_exit(0)) << s << ": " << out.describe();
        for (const std::string& fault : check_trace(read_file(box.path("trace.jsonl"))))
            ADD_FAILURE() << s << ": " << fault;
    }
}

// A script that never ends, such as a device of zeros, is refused at its
// first long line: the reader holds one line at most.
TEST(ScriptErrors, AFileWithoutEndIsRefusedAtItsFirstLongLine)
{
    replay::Sandbox box("");
    Command c;
    c.argv = {GAPRUNNER_REPLAY, "/dev/zero"};
    c.dir = box.dir();
    c.timeout_seconds = 60;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(2)) << out.describe();
    EXPECT_EQ(out.errors.compare(0, 17, "line 1: too long,"), 0) << out.errors;
}

// A script that is valid line after line but never ends (`yes 'at 1 press
// 1'` into a pipe) is refused at its directive past the limit, and costs no
// more memory than that many: here within a player's limit on memory
// (ulimit -v, 1 GiB) that it would otherwise exhaust. The sanitizers reserve
// more address space than that, so their build runs without the limit.
TEST(ScriptErrors, AValidScriptWithoutEndIsRefusedPastTheDirectiveLimit)
{
    replay::Sandbox box("");
    Command c;
#ifdef RELIABILITY_SANITIZED
    const std::string limit = "";
#else
    const std::string limit = "ulimit -v 1048576 && ";
#endif
    c.argv = {"/bin/sh", "-c", "yes 'at 1 press 1' | (" + limit + "exec \"$0\" /dev/stdin)", GAPRUNNER_REPLAY};
    c.dir = box.dir();
    c.timeout_seconds = 120;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(2)) << out.describe();
    EXPECT_EQ(out.errors, "line 2000001: too many directives, at most 2000000\n");
}

// As many directives as a script may hold is still a script.
TEST(ScriptErrors, AScriptAtTheDirectiveLimitRuns)
{
    replay::Sandbox box;
    box.write_file("script.txt", repeated("at 1 press 1\n", 1999999) + "end 3\n");
    Command c;
    c.argv = {GAPRUNNER_REPLAY, "script.txt"};
    c.dir = box.dir();
    c.timeout_seconds = 300;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(0)) << out.describe();
}

#ifndef RELIABILITY_SANITIZED
// Memory that runs out (a player's ulimit -v, from far too little to
// enough for a script at the limit) ends the run with a word: one line and
// status 1, or the run itself; never an abort.
TEST(ScriptErrors, MemoryThatRunsOutIsOneLineAndStatus1)
{
    replay::Sandbox box;
    box.write_file("script.txt", repeated("at 1 press 1\n", 1999999) + "end 3\n");
    bool out_of_memory = false;
    for (int mib : {40, 80, 120, 160, 240, 400}) {
        Command c;
        c.argv = {"/bin/sh", "-c", "ulimit -v " + std::to_string(mib * 1024) + " && exec \"$@\"", "sh",
                  GAPRUNNER_REPLAY, "script.txt"};
        c.dir = box.dir();
        c.timeout_seconds = 300;
        const Outcome out = run(c);
        const std::string limit = "ulimit -v " + std::to_string(mib) + " MiB: ";
        EXPECT_TRUE(out.clean_exit(0) || out.clean_exit(1)) << limit << out.describe();
        if (out.clean_exit(1)) {
            EXPECT_EQ(split_lines(out.errors).size(), 1u) << limit << out.errors;
            out_of_memory = out_of_memory || out.errors == "gaprunner-replay: out of memory\n";
        }
    }
    EXPECT_TRUE(out_of_memory) << "no limit ran the replay out of memory";
}
#endif

// Bad arguments and unreadable scripts: status 2 and a message, nothing started.
TEST(ScriptErrors, BadArgumentsAndUnreadableScriptsGetStatus2)
{
    replay::Sandbox box("");
    box.write_file("script.txt", "end 3\n");
    mkdir(box.path("a-directory").c_str(), 0755);
    const std::vector<std::vector<std::string>> calls = {
        {GAPRUNNER_REPLAY},
        {GAPRUNNER_REPLAY, "--no-such-option", "script.txt"},
        {GAPRUNNER_REPLAY, "script.txt", "script.txt"},
        {GAPRUNNER_REPLAY, "--trace"},
        {GAPRUNNER_REPLAY, "no-such-script.txt"},
        {GAPRUNNER_REPLAY, "a-directory"},
        {GAPRUNNER_REPLAY, "--trace", "no-such-dir/trace.jsonl", "script.txt"},
    };
    for (const std::vector<std::string>& argv : calls) {
        Command c;
        c.argv = argv;
        c.dir = box.dir();
        c.timeout_seconds = 120;
        const Outcome out = run(c);
        std::string shown;
        for (const std::string& a : argv)
            shown += a + " ";
        EXPECT_TRUE(out.clean_exit(2)) << shown << ": " << out.describe();
        EXPECT_FALSE(out.errors.empty()) << shown;
    }
}

}  // namespace
