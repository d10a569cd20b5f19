// Broken data files: every file the game reads, missing, empty, replaced by
// random bytes of its usual size, cut in half or replaced by a directory,
// under two long runs that read them all: a story run to the credits
// (tests/scripts/story-to-credits.txt) and an arcade run through seven themes
// to their results (tests/scripts/arcade-seven-themes.txt).
//
// Whatever is broken, the run ends as the script says, with exit status 0
// and no sanitizer report, and its trace is the trace of the unbroken run but
// for one thing: where a picture screen's picture could not be had, the frame
// says "file": null. A broken file never changes the game.
//
// Here (./check) each run is tried once per fault with all its files broken
// together, and with a sample of files broken one at a time;
// GAPRUNNER_ASSET_FAULTS=all (tests/campaign assets) breaks every file one at
// a time in every way. The font has its own rule: the game stops at once
// with status 1 and a one-line message.
#include <dirent.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "reliability/asset_files.h"
#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/json.h"
#include "support/replay.h"

namespace {

using namespace reliability;

struct Run {
    const char* script;  // in tests/scripts
    bool AssetFile::*reads;
};

const Run story_run = {"story-to-credits.txt", &AssetFile::story};
const Run arcade_run = {"arcade-seven-themes.txt", &AssetFile::arcade};

const char* const rewrite_hint =
    "\n  The script no longer plays as written (the game changed?): write it anew with"
    "\n  `tests/campaign scripts`, check the diff and commit it.";

struct Case {
    std::vector<std::string> files;
    Fault fault;
    std::string label;
};

struct Prepared {
    std::unique_ptr<replay::Sandbox> box;
    Command command;
};

Prepared prepare(const Run& run, const Case* broken)
{
    Prepared p;
    p.box.reset(new replay::Sandbox());
    p.box->write_file("script.txt",
                      read_file(std::string(RELIABILITY_SCRIPTS_DIR) + "/" + run.script));
    if (broken) {
        for (const std::string& name : broken->files)
            break_file(*p.box, name, broken->fault);
    }
    p.command.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
    p.command.dir = p.box->dir();
    p.command.timeout_seconds = 900;
    return p;
}

bool is_picture_frame(const std::string& line)
{
    return line.find("\"screen\":\"picture\"") != std::string::npos ||
           line.find("\"screen\": \"picture\"") != std::string::npos;
}

// The broken run's trace against the unbroken one's: the same lines, but
// picture frames of a broken picture show null. A half file may still give
// part of a picture, so a cut picture may show either.
std::string compare(const std::vector<std::string>& base, const std::vector<std::string>& got,
                    const Case& c)
{
    const std::set<std::string> broken(c.files.begin(), c.files.end());
    if (base.size() != got.size())
        return "the trace has " + std::to_string(got.size()) + " lines, the unbroken run's " +
               std::to_string(base.size());
    for (size_t n = 0; n < base.size(); ++n) {
        const bool picture = is_picture_frame(base[n]);
        if (!picture) {
            if (base[n] != got[n])
                return "line " + std::to_string(n + 1) + " differs:\n    unbroken: " + base[n] +
                       "\n    broken:   " + got[n];
            continue;
        }
        json::Value b;
        json::Value g;
        std::string error;
        if (!json::Value::parse(base[n], &b, &error) || !json::Value::parse(got[n], &g, &error))
            return "line " + std::to_string(n + 1) + " is not JSON";
        const bool was_shown = b["file"].type() == json::Value::string;
        const bool is_broken = was_shown && broken.count(b["file"].s()) > 0;
        const bool null_now = g.has("file") && g["file"].is_null();
        bool file_ok;
        if (!is_broken)
            file_ok = g.has("file") && g["file"].dump() == b["file"].dump();
        else if (c.fault == Fault::truncated)
            file_ok = null_now || g["file"].dump() == b["file"].dump();
        else
            file_ok = null_now;
        if (!file_ok || g["flip"].dump() != b["flip"].dump() || g["t"].dump() != b["t"].dump() ||
            !g.has("texts") || g["texts"].dump() != b["texts"].dump())
            return "picture frame, line " + std::to_string(n + 1) + ":\n    unbroken: " + base[n] +
                   "\n    broken:   " + got[n] +
                   (is_broken ? "\n    (its picture is broken: \"file\" should be null)" : "");
    }
    return "";
}

std::vector<std::string> files_read_by(const Run& run, bool only_by_it)
{
    std::vector<std::string> names;
    for (const AssetFile& f : asset_files()) {
        const bool other = &run == &story_run ? f.arcade : f.story;
        if (f.*run.reads && !(only_by_it && other))
            names.push_back(f.name);
    }
    return names;
}

// All files of the run broken together, once for each fault; then files one
// at a time: for the campaign every file of the run in every way, else a
// sample (every fifth file, the ways taking turns) of the files that the other
// run does not read (the arcade run reads all but the story's pictures).
std::vector<Case> cases_for(const Run& run)
{
    std::vector<Case> cases;
    for (Fault fault : all_faults())
        cases.push_back({files_read_by(run, false), fault, std::string("every file ") + fault_name(fault)});
    const char* size = std::getenv("GAPRUNNER_ASSET_FAULTS");
    const bool all = size && std::string(size) == "all";
    const std::vector<std::string> names = files_read_by(run, !all && &run == &story_run);
    for (size_t k = 0; k < names.size(); ++k) {
        for (size_t f = 0; f < all_faults().size(); ++f) {
            const bool sampled = k % 5 == 0 && (k / 5) % all_faults().size() == f;
            if (all || sampled) {
                const Fault fault = all_faults()[f];
                cases.push_back({{names[k]}, fault, names[k] + " " + fault_name(fault)});
            }
        }
    }
    return cases;
}

void check_run(const Run& run, const std::vector<std::string>& expected_pictures)
{
    // The unbroken run first: it must still play as the script was written.
    Prepared base = prepare(run, nullptr);
    const Outcome base_out = reliability::run(base.command);
    ASSERT_TRUE(base_out.clean_exit(0)) << run.script << ": " << base_out.describe();
    const std::string base_text = read_file(base.box->path("trace.jsonl"));
    const std::vector<std::string> base_lines = split_lines(base_text);
    for (const std::string& fault : check_trace(base_text))
        ADD_FAILURE() << run.script << ": " << fault;
    ASSERT_FALSE(base_lines.empty());
    ASSERT_NE(base_lines.back().find("\"launcher\""), std::string::npos)
        << run.script << " does not end with the main menu's exit" << rewrite_hint;
    std::vector<std::string> pictures;
    for (const std::string& line : base_lines) {
        if (!is_picture_frame(line))
            continue;
        json::Value v;
        std::string error;
        if (json::Value::parse(line, &v, &error) && v["file"].type() == json::Value::string &&
            (pictures.empty() || pictures.back() != v["file"].s()))
            pictures.push_back(v["file"].s());
    }
    ASSERT_EQ(pictures, expected_pictures) << run.script << rewrite_hint;

    // Each case from its sandbox to its verdict on one worker, so that only
    // a few sandboxes and traces exist at a time.
    const std::vector<Case> cases = cases_for(run);
    std::vector<std::string> verdicts(cases.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < worker_count(); ++w) {
        workers.emplace_back([&] {
            for (size_t k = next++; k < cases.size(); k = next++) {
                Prepared p = prepare(run, &cases[k]);
                const Outcome out = reliability::run(p.command);
                if (!out.clean_exit(0))
                    verdicts[k] = out.describe();
                else
                    verdicts[k] = compare(base_lines, split_lines(read_file(p.box->path("trace.jsonl"))),
                                          cases[k]);
            }
        });
    }
    for (std::thread& t : workers)
        t.join();
    int failed = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
        if (!verdicts[k].empty()) {
            ++failed;
            ADD_FAILURE() << run.script << ", " << cases[k].label << ": " << verdicts[k];
        }
    }
    std::printf("%s: %zu broken runs, %d failed\n", run.script, cases.size(), failed);
}

TEST(AssetFaults, StoryRunToTheCredits)
{
    check_run(story_run,
              {"story1.png", "story_image1.png", "game_over.png", "story1.png", "story_image1.png",
               "story2.png", "story_image3.png", "story_image4.png", "story3.png", "story_image5.png",
               "story_image6.png", "story4.png", "story_image7.png", "story5.png", "story6.png",
               "story_image11.png", "story_image12.png", "story7.png", "story_image13.png",
               "story_image14.png", "conclusion.png", "story_image15.png", "story_image16.png",
               "credits.png"});
}

TEST(AssetFaults, ArcadeRunThroughSevenThemesToTheResults)
{
    // One new best, then six lower scores.
    check_run(arcade_run, {"high_score.png", "score.png"});
}

// Every text needs the font: without it the game stops before it shows
// anything, with status 1 and one line that names the font.
TEST(AssetFaults, ABrokenFontStopsTheGameWithAMessage)
{
    long long next = 0;
    const std::string script = replay::arcade_opening(1, 1, &next) + "end " + std::to_string(next + 10) + "\n";
    std::vector<Prepared> prepared;
    std::vector<Command> commands;
    for (Fault fault : all_faults()) {
        Prepared p;
        p.box.reset(new replay::Sandbox());
        p.box->write_file("script.txt", script);
        break_file(*p.box, "evanescent.ttf", fault);
        p.command.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
        p.command.dir = p.box->dir();
        p.command.timeout_seconds = 120;
        commands.push_back(p.command);
        prepared.push_back(std::move(p));
    }
    const std::vector<Outcome> outcomes = run_all(commands, worker_count());
    for (size_t k = 0; k < outcomes.size(); ++k) {
        const char* fault = fault_name(all_faults()[k]);
        EXPECT_TRUE(outcomes[k].clean_exit(1)) << "font " << fault << ": " << outcomes[k].describe();
        EXPECT_EQ(split_lines(outcomes[k].errors).size(), 1u) << "font " << fault << ": " << outcomes[k].errors;
        EXPECT_NE(outcomes[k].errors.find("evanescent.ttf"), std::string::npos) << outcomes[k].errors;
        // Nothing was shown.
        const std::string trace = read_file(prepared[k].box->path("trace.jsonl"));
        EXPECT_EQ(trace.find("\"screen\""), std::string::npos) << "font " << fault;
    }
}

// The table above is the whole of the data: a file the game reads that the
// table forgot would escape every broken-file run.
TEST(AssetFaults, TheTableHoldsEveryDataFile)
{
    std::set<std::string> table = {"evanescent.ttf", "evanescent-LICENSE.txt"};
    for (const AssetFile& f : asset_files()) {
        EXPECT_TRUE(f.story || f.arcade) << f.name << " is read by neither run";
        table.insert(f.name);
    }
    std::set<std::string> data;
    DIR* d = opendir(GAPRUNNER_DATA_DIR);
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            data.insert(name);
    }
    closedir(d);
    EXPECT_EQ(table, data);
}

}  // namespace
