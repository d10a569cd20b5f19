/*
 * Runs gaprunner-replay as a child process inside a scratch directory and turns the trace it
 * writes into JSON values that tests can query. Sandbox builds the directory of links; run()
 * writes the script there, starts the program and parses its trace line by line; the Trace methods
 * then pick lines by the keys they carry. The opening functions make the script text that leads to
 * the first game step. Line pointers returned by Trace lead into its own vector, so they hold only
 * while that is unchanged.
 */
#include "support/replay.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "reliability/run.h"

namespace replay {

std::vector<const json::Value*> Trace::frames(const std::string& screen) const
{
    std::vector<const json::Value*> out;
    for (const json::Value& line : lines)
        if (line.has("screen") && line["screen"].s() == screen)
            out.push_back(&line);
    return out;
}

std::vector<const json::Value*> Trace::all_frames() const
{
    std::vector<const json::Value*> out;
    for (const json::Value& line : lines)
        if (line.has("screen"))
            out.push_back(&line);
    return out;
}

std::vector<const json::Value*> Trace::sounds() const
{
    std::vector<const json::Value*> out;
    for (const json::Value& line : lines)
        if (line.has("sound"))
            out.push_back(&line);
    return out;
}

std::vector<std::string> Trace::sound_names() const
{
    std::vector<std::string> out;
    for (const json::Value* line : sounds())
        out.push_back((*line)["sound"].s());
    return out;
}

// Sound lines carry a flip too, so only lines with a screen are compared.
const json::Value* Trace::frame_at(long long flip) const
{
    for (const json::Value& line : lines)
        if (line.has("screen") && line["flip"].i() == flip)
            return &line;
    return nullptr;
}

// Only the last line counts, so a trace cut short before its end line gives null.
const json::Value* Trace::end() const
{
    if (!lines.empty() && lines.back().has("end"))
        return &lines.back();
    return nullptr;
}

Sandbox::Sandbox(const std::string& data_dir)
{
    char templ[] = "/tmp/gaprunner-test-XXXXXX";
    const char* made = mkdtemp(templ);
    if (!made) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return;
    }
    dir_ = made;
    if (data_dir.empty())
        return;
    DIR* d = opendir(data_dir.c_str());
    if (!d) {
        ADD_FAILURE() << "no data directory " << data_dir;
        return;
    }
    while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // A link stores its target as text and resolves it from the sandbox, so data_dir has to be
        // an absolute path.
        if (symlink((data_dir + "/" + name).c_str(), path(name).c_str()) != 0)
            ADD_FAILURE() << "cannot link " << name;
    }
    closedir(d);
}

Sandbox::~Sandbox()
{
    if (dir_.empty())
        return;
    if (std::getenv("GAPRUNNER_KEEP_SANDBOX"))
        return;
    // Permissions are restored first, since a directory without them would stop rm. rm deletes the
    // links, not the files they point to.
    const std::string command = "chmod -R u+rwx '" + dir_ + "' 2>/dev/null; rm -rf '" + dir_ + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", dir_.c_str());
}

void Sandbox::write_file(const std::string& name, const std::string& contents) const
{
    unlink(path(name).c_str());  // never write through a link into the data
    std::ofstream out(path(name), std::ios::binary);
    out << contents;
    if (!out)
        ADD_FAILURE() << "cannot write " << name;
}

// A missing file reads as an empty string; exists() tells it from an empty one.
std::string Sandbox::read_file(const std::string& name) const
{
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// lstat() looks at the link itself, so a link whose target is gone still exists.
bool Sandbox::exists(const std::string& name) const
{
    struct stat st;
    return lstat(path(name).c_str(), &st) == 0;
}

void Sandbox::remove_file(const std::string& name) const { unlink(path(name).c_str()); }

Result Sandbox::run(const std::string& script, const std::vector<std::string>& extra_args,
                    const std::vector<std::pair<std::string, std::string>>& env) const
{
    Result result;
    write_file("test-script.txt", script);
    // One sandbox can serve several runs, and a run that dies early must not be credited with the
    // trace of the one before.
    unlink(path("trace.jsonl").c_str());
    reliability::Command c;
    c.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl"};
    c.argv.insert(c.argv.end(), extra_args.begin(), extra_args.end());
    c.argv.push_back("test-script.txt");
    c.dir = dir_;
    c.env = env;
    c.timeout_seconds = time_limit_;
    const reliability::Outcome out = reliability::run(c);
    // A run ended by a signal or the time limit has no exit status of its own, so it gets -1, and
    // describe() replaces its standard error text below.
    result.status = out.signal == 0 && !out.timed_out ? out.status : -1;
    result.timed_out = out.timed_out;
    result.errors = out.errors;
    if (out.signal != 0 || out.timed_out)
        result.errors = out.describe();
    std::ifstream in(path("trace.jsonl"));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        json::Value value;
        std::string error;
        if (!json::Value::parse(line, &value, &error)) {
            // A killed run may leave its last line cut short; its status says why.
            if (result.status != -1)
                ADD_FAILURE() << "trace line " << number << " is not JSON (" << error << "): " << line;
            continue;
        }
        result.trace.lines.push_back(std::move(value));
    }
    return result;
}

// The splash takes its press at flip 0 and goes on taking the presses that
// arrive after its "Loading..." flip (flip 2), so the main menu sees events
// from flip 3 on. Each selection screen takes one event a pass.
std::string arcade_opening(int ship, int theme, long long* next)
{
    std::ostringstream s;
    // f is the next free flip. For ship 2 and theme 1 the presses are 4 at flip 3, 15 at 4, 4 at
    // 5, 15 at 6 and 15 at 7, so *next becomes 8; the first choice of a list needs no press of 4.
    long long f = 3;
    s << "at 0 press 15\n";
    s << "at " << f++ << " press 4\n";  // main menu: arcade
    s << "at " << f++ << " press 15\n";
    for (int k = 1; k < ship; ++k)
        s << "at " << f++ << " press 4\n";
    s << "at " << f++ << " press 15\n";
    for (int k = 1; k < theme; ++k)
        s << "at " << f++ << " press 4\n";
    s << "at " << f++ << " press 15\n";
    *next = f;
    return s.str();
}

// Story mode: the set-up's two pictures are shown draw first, each ending on
// its own press.
std::string story_opening(long long* next)
{
    std::ostringstream s;
    s << "at 0 press 15\n";
    s << "at 3 press 15\n";  // main menu: story
    s << "at 5 press 15\n";  // "story1.png", drawn before it looks at flip 4's events
    s << "at 6 press 15\n";  // "story_image1.png"
    *next = 7;
    return s.str();
}

// The closing newline lets calls be joined by plain concatenation: at(7, "press", 4) gives "at 7
// press 4" as a full line.
std::string at(long long flip, const char* what, int button)
{
    return "at " + std::to_string(flip) + " " + what + " " + std::to_string(button) + "\n";
}

}  // namespace replay
