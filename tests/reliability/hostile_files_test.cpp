// Data files broken on purpose, as a stranger would break them: WAV files
// whose RIFF structure lies about their size, named pipes under the name of
// a picture, a sound or the font, and a player's limit on open files.
//
// A file that the game cannot use is a missing file: the run goes on as the
// run without that file goes, flip for flip, and one line on standard error
// says which file and why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "asset_check.h"
#include "reliability/asset_files.h"
#include "reliability/run.h"
#include "reliability/trace_check.h"
#include "support/replay.h"

namespace {

using namespace reliability;

const char* const story_script = "story-to-credits.txt";

std::string data_file(const std::string& name)
{
    return read_file(std::string(GAPRUNNER_DATA_DIR) + "/" + name);
}

void put_u32(std::string* bytes, size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        (*bytes)[at + k] = static_cast<char>(value >> (8 * k) & 0xff);
}

// The generated WAV with one change to its structure.
enum class Lie { data_past_end, fmt_past_end, fmt_short, no_data, no_fmt };

std::string broken_wave(const std::string& name, Lie lie)
{
    std::string bytes = data_file(name);
    const size_t fmt = bytes.find("fmt ");
    const size_t data = bytes.find("data");
    EXPECT_NE(fmt, std::string::npos) << name;
    EXPECT_NE(data, std::string::npos) << name;
    switch (lie) {
    case Lie::data_past_end: put_u32(&bytes, data + 4, 0xFFFFFFF0u); break;
    case Lie::fmt_past_end: put_u32(&bytes, fmt + 4, 0x7FFFFFF0u); break;
    case Lie::fmt_short:
        // The chunk says 8 bytes, and the rest of the old one reads as a
        // chunk of its own ("\x02\0..." names nothing the reader knows).
        put_u32(&bytes, fmt + 4, 8);
        break;
    case Lie::no_data: std::memcpy(&bytes[data], "junk", 4); break;
    case Lie::no_fmt: std::memcpy(&bytes[fmt], "junk", 4); break;
    }
    return bytes;
}

struct Hostile {
    const char* what;
    const char* file;
    // Breaks the file in the sandbox.
    void (*apply)(const replay::Sandbox& box, const char* file);
    const char* why;  // what the line on standard error says
};

void make_fifo(const replay::Sandbox& box, const char* file)
{
    box.remove_file(file);
    ASSERT_EQ(mkfifo(box.path(file).c_str(), 0644), 0) << file;
}

template <Lie lie>
void lie_about(const replay::Sandbox& box, const char* file)
{
    box.write_file(file, broken_wave(file, lie));
}

const Hostile hostile_files[] = {
    {"music whose data runs past the end", "level1.wav", lie_about<Lie::data_past_end>,
     "its \"data\" chunk runs past the end of the file"},
    {"an effect whose data runs past the end", "death.wav", lie_about<Lie::data_past_end>,
     "its \"data\" chunk runs past the end of the file"},
    {"music whose fmt runs past the end", "level2.wav", lie_about<Lie::fmt_past_end>,
     "its \"fmt \" chunk runs past the end of the file"},
    {"an effect with a short fmt", "win.wav", lie_about<Lie::fmt_short>, "its \"fmt \" chunk is too short"},
    {"music without data", "level3.wav", lie_about<Lie::no_data>, "it has no \"data\" chunk"},
    {"an effect without fmt", "get_item.wav", lie_about<Lie::no_fmt>, "it has no \"fmt \" chunk"},
    {"a picture that is a pipe", "story1.png", make_fifo, "not a regular file"},
    {"a game picture that is a pipe", "ship1.bmp", make_fifo, "not a regular file"},
    {"an effect that is a pipe", "use_item.wav", make_fifo, "not a regular file"},
    {"music that is a pipe", "level4.wav", make_fifo, "not a regular file"},
};

Command story_run(const replay::Sandbox& box)
{
    box.write_file("script.txt", read_file(std::string(RELIABILITY_SCRIPTS_DIR) + "/" + story_script));
    Command c;
    c.argv = {GAPRUNNER_REPLAY, "--trace", "trace.jsonl", "script.txt"};
    c.dir = box.dir();
    c.timeout_seconds = 120;
    return c;
}

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Each file broken, against the same file missing: the same trace, and one
// line that says why the file was not used.
TEST(HostileFiles, AFileTheGameCannotUseIsAMissingFile)
{
    std::vector<std::unique_ptr<replay::Sandbox>> boxes;
    std::vector<Command> commands;
    for (const Hostile& h : hostile_files) {
        boxes.emplace_back(new replay::Sandbox());
        h.apply(*boxes.back(), h.file);
        commands.push_back(story_run(*boxes.back()));
        boxes.emplace_back(new replay::Sandbox());
        break_file(*boxes.back(), h.file, Fault::missing);
        commands.push_back(story_run(*boxes.back()));
    }
    const std::vector<Outcome> outcomes = run_all(commands, worker_count());
    for (size_t k = 0; k < std::size(hostile_files); ++k) {
        const Hostile& h = hostile_files[k];
        const Outcome& broken = outcomes[2 * k];
        const Outcome& missing = outcomes[2 * k + 1];
        ASSERT_TRUE(missing.clean_exit(0)) << h.file << " missing: " << missing.describe();
        EXPECT_TRUE(broken.clean_exit(0)) << h.what << ": " << broken.describe();
        const std::string line = std::string("gaprunner: cannot use ") + h.file + ": " + h.why + "\n";
        EXPECT_EQ(count(broken.errors, line), 1u) << h.what << ", standard error:\n" << broken.errors;
        EXPECT_EQ(count(broken.errors, h.file), 1u) << h.what << ": one line, once\n" << broken.errors;
        const std::string broken_trace = read_file(boxes[2 * k]->path("trace.jsonl"));
        EXPECT_FALSE(broken_trace.empty()) << h.what;
        EXPECT_TRUE(broken_trace == read_file(boxes[2 * k + 1]->path("trace.jsonl")))
            << h.what << ": the trace is not the trace of the run without " << h.file;
    }
}

// The font under a pipe stops the game as a broken font does: status 1, one
// line naming the font and why.
TEST(HostileFiles, AFontThatIsAPipeStopsTheGameWithAMessage)
{
    replay::Sandbox box;
    make_fifo(box, "evanescent.ttf");
    Command c = story_run(box);
    c.timeout_seconds = 60;
    const Outcome out = run(c);
    EXPECT_TRUE(out.clean_exit(1)) << out.describe();
    EXPECT_EQ(out.errors, "gaprunner: cannot open the font \"evanescent.ttf\": not a regular file\n");
}

// A player's limit on open files (ulimit -n), from far too few to enough:
// the font's line gives the system's reason where it blamed the font, and
// a run that goes on names every file it could not open, with the reason.
// How many descriptors the run starts with depends on who starts it, so the
// limits are swept, and both endings must be seen. Not under the
// sanitizers: their checks take descriptors of their own (UndefinedBehavior-
// Sanitizer's check of a virtual call opens a pipe), and at these limits
// they report a fault of their own where the game has none.
#ifndef RELIABILITY_SANITIZED
TEST(HostileFiles, TooManyOpenFilesIsNamed)
{
    const std::string font_line = "gaprunner: cannot open the font \"evanescent.ttf\": Too many open files\n";
    bool font_seen = false;
    bool files_seen = false;
    for (int files = 4; files <= 24 && !(font_seen && files_seen); ++files) {
        replay::Sandbox box;
        Command c = story_run(box);
        c.argv.insert(c.argv.begin(),
                      {"/bin/sh", "-c", "ulimit -n " + std::to_string(files) + " && exec \"$@\"", "sh"});
        const Outcome out = run(c);
        const std::string limit = "ulimit -n " + std::to_string(files) + ": ";
        if (out.clean_exit(1) && out.errors.find("evanescent.ttf") != std::string::npos) {
            EXPECT_EQ(out.errors, font_line) << limit;
            font_seen = true;
            continue;
        }
        if (!out.clean_exit(0))
            continue;  // too few even to start SDL: its own message
        const std::vector<std::string> lines = split_lines(out.errors);
        for (const std::string& line : lines)
            EXPECT_NE(line.find(": Too many open files"), std::string::npos) << limit << line;
        // Every picture that a frame could not show is named.
        const std::string trace = read_file(box.path("trace.jsonl"));
        if (trace.find("\"file\":null") != std::string::npos || !lines.empty()) {
            EXPECT_FALSE(lines.empty()) << limit << "pictures went missing without a word";
            files_seen = files_seen || !lines.empty();
        }
    }
    EXPECT_TRUE(font_seen) << "no limit stopped the game at the font";
    EXPECT_TRUE(files_seen) << "no limit left the game running without some of its files";
}
#endif

// The structure check itself, on the generated sounds and on each lie.
TEST(HostileFiles, WaveProblemReadsTheRiffStructure)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;  // null: usable
    };
    const std::string good = data_file("win.wav");
    std::string odd_chunk = good.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + good.substr(12);
    std::string cut_padding = good.substr(0, 12) + good.substr(12) + std::string("LIST\x03\0\0\0abc", 11);
    const Case cases[] = {
        {"the generated sound", good, nullptr},
        {"an odd chunk with its pad byte before fmt", odd_chunk, nullptr},
        {"an odd last chunk without its pad byte", cut_padding, nullptr},
        {"not RIFF at all: left to the mixer", "OggS and more", nullptr},
        {"data past the end", broken_wave("win.wav", Lie::data_past_end), "its \"data\" chunk runs past the end of the file"},
        {"fmt past the end", broken_wave("win.wav", Lie::fmt_past_end), "its \"fmt \" chunk runs past the end of the file"},
        {"a short fmt", broken_wave("win.wav", Lie::fmt_short), "its \"fmt \" chunk is too short"},
        {"no data", broken_wave("win.wav", Lie::no_data), "it has no \"data\" chunk"},
        {"no fmt", broken_wave("win.wav", Lie::no_fmt), "it has no \"fmt \" chunk"},
        {"the header alone", good.substr(0, 12), "it has no \"fmt \" chunk"},
        {"RIFF of another kind", std::string("RIFF\4\0\0\0AVI "), "a RIFF file that is no WAVE"},
        {"cut inside the header", "RIFF\4\0", "a RIFF file that is no WAVE"},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fflush(file);
        const char* problem = wave_problem(file);
        std::fclose(file);
        EXPECT_EQ(problem ? std::string(problem) : "(none)", c.problem ? c.problem : "(none)") << c.what;
    }
}

}  // namespace
