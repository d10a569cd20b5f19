// Thousands of players mashing buttons: random scripts run to their end, and
// every line of every trace keeps the game's invariants.
//
//   GAPRUNNER_RANDOM_SCRIPTS  how many scripts (300 in the sanitizer build, 150
//                             in the normal one, thousands in the campaign)
//   GAPRUNNER_RANDOM_FLIPS    the longest run after the opening (1500)
//   GAPRUNNER_RANDOM_SEED     the first script's seed; script k has seed + k
//                             (the two builds start from different seeds)
//
// A script that fails is kept under reliability-failures/ in the build
// directory, so that `gaprunner-replay` can run it again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "replay/script.h"
#include "reliability/random_script.h"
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

struct Failure {
    std::uint64_t seed;
    std::string what;
};

std::string keep_failed_script(std::uint64_t seed, const std::string& script)
{
    const std::string dir = std::string(RELIABILITY_BINARY_DIR) + "/reliability-failures";
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/random-" + std::to_string(seed) + ".txt";
    std::ofstream(path) << script;
    return path;
}

// How many runs reached each place of the game: a campaign that never got
// past the menus would prove little.
struct Reached {
    std::atomic<long> arcade{0}, story{0}, pause{0}, results{0}, game_over{0}, left{0};

    void count(const std::string& trace)
    {
        auto has = [&](const char* s) { return trace.find(s) != std::string::npos; };
        arcade += has("\"mode\":1,");
        story += has("\"mode\":0,");
        pause += has("\"screen\":\"pause\"");
        results += has("score.png\"");
        game_over += has("\"game_over.png\"");
        left += has("\"end\":\"launcher\"");
    }
};

// Runs one script; returns what went wrong, or nothing.
std::string try_script(std::uint64_t seed, const RandomShape& shape, Reached* reached)
{
    const std::string script = random_script(seed, shape);
    replay::Sandbox box;
    box.write_file("script.txt", script);
    Command c;
    c.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
    c.dir = box.dir();
    c.timeout_seconds = 300;
    const Outcome out = run(c);
    std::string what;
    if (!out.clean_exit(0)) {
        what = out.describe();
    } else {
        const std::string trace = read_file(box.path("trace.jsonl"));
        for (const std::string& f : check_trace(trace, 5))
            what += "\n  " + f;
        reached->count(trace);
    }
    if (what.empty())
        return what;
    return what + "\n  script kept as " + keep_failed_script(seed, script);
}

TEST(RandomScripts, EveryRunEndsAndEveryFrameKeepsTheInvariants)
{
    const long count = env_number("GAPRUNNER_RANDOM_SCRIPTS", sanitized ? 300 : 150);
    const std::uint64_t first =
        static_cast<std::uint64_t>(env_number("GAPRUNNER_RANDOM_SEED", sanitized ? 1000 : 100000));
    RandomShape shape;
    shape.max_flips = env_number("GAPRUNNER_RANDOM_FLIPS", 1500);

    Reached reached;
    std::atomic<long> next{0};
    std::mutex lock;
    std::vector<Failure> failures;
    std::vector<std::thread> workers;
    for (int w = 0; w < worker_count(); ++w) {
        workers.emplace_back([&] {
            for (long k = next++; k < count; k = next++) {
                const std::uint64_t seed = first + static_cast<std::uint64_t>(k);
                std::string what = try_script(seed, shape, &reached);
                if (!what.empty()) {
                    std::lock_guard<std::mutex> hold(lock);
                    failures.push_back({seed, what});
                }
            }
        });
    }
    for (std::thread& t : workers)
        t.join();

    std::printf("random scripts: %ld run from seed %llu, %zu failed\n", count,
                static_cast<unsigned long long>(first), failures.size());
    std::printf("runs that reached: an arcade game %ld, a story game %ld, the pause screen %ld, "
                "the results %ld, the story's game over %ld, the exit %ld\n",
                reached.arcade.load(), reached.story.load(), reached.pause.load(),
                reached.results.load(), reached.game_over.load(), reached.left.load());
    for (size_t k = 0; k < failures.size() && k < 10; ++k)
        ADD_FAILURE() << "random script " << failures[k].seed << ": " << failures[k].what;
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << count << " scripts failed";
}

// The generator makes what it promises: the same script for the same seed,
// scripts the parser takes, and the variety the campaign counts on.
TEST(RandomScripts, TheGeneratorIsRepeatableValidAndVaried)
{
    RandomShape shape;
    EXPECT_EQ(random_script(7, shape), random_script(7, shape));
    EXPECT_NE(random_script(7, shape), random_script(8, shape));
    bool foreign_button = false;  // beyond the console's 19
    bool burst = false;
    bool time_jump = false;
    bool abandon = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const std::string text = random_script(seed, shape);
        script::Script parsed;
        script::ParseError error;
        ASSERT_TRUE(script::parse(text, &parsed, &error))
            << "seed " << seed << ", line " << error.line << ": " << error.message;
        std::map<std::uint64_t, int> per_flip;
        for (size_t k = 0; k < parsed.actions.size(); ++k) {
            const script::Action& a = parsed.actions[k];
            ++per_flip[a.flip];
            foreign_button = foreign_button || (a.kind != script::Action::time && a.value > 18);
            time_jump = time_jump || a.kind == script::Action::time;
            abandon = abandon || (a.kind == script::Action::press && a.value == 9 && k > 0 &&
                                  parsed.actions[k - 1].value == 8);
        }
        for (const auto& kv : per_flip)
            burst = burst || kv.second >= 10;
    }
    EXPECT_TRUE(foreign_button);
    EXPECT_TRUE(burst);
    EXPECT_TRUE(time_jump);
    EXPECT_TRUE(abandon);
}

}  // namespace
