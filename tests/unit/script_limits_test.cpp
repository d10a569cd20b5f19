// The replay script's numbers at their limits: what is read, and what a
// refusal says.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "replay/script.h"

namespace {

// Checks how a replay script's text is read where numbers, shot names and line lengths reach their
// limits. Tables of rows feed parameterized tests: a row's text goes through script::parse, and
// the row says whether it is accepted and, if not, which line is blamed. Shot names are also put
// straight to shot_name_allowed, whose reason must match the parser's message. The line-length
// rows run through parse_file as well, so that both readers are held to the same answers.
struct FlipCase {
    const char* name;
    std::string text;
    bool ok;
    std::uint64_t flip;   // the first action's flip, or the end's when there is none
    std::string message;  // the refusal, when refused
    int line = 1;         // and its line
};

// Refused rows leave flip at 0, which the test does not look at. The form of a count is judged
// before its size: with a plus sign in front, 18446744073709551616 is refused as not a whole
// number, while the bare digits are refused as too large. Thirty digits must give that same "too
// large" message instead of wrapping round to some small count.
const FlipCase flip_cases[] = {
    {"the largest flip", "at 18446744073709551615 press 4\nend 3\n", true, 18446744073709551615u, ""},
    {"the largest flip with leading zeros", "at 00018446744073709551615 press 4\nend 3\n", true,
     18446744073709551615u, ""},
    {"the largest end", "end 18446744073709551615\n", true, 18446744073709551615u, ""},
    {"a flip past two to the sixty-third", "at 9223372036854775807 press 4\nend 3\n", true,
     9223372036854775807u, ""},
    {"the largest shot", "shot 18446744073709551615 a.bmp\nend 3\n", true, 3, ""},
    {"one past the largest flip", "at 18446744073709551616 press 4\nend 3\n", false, 0,
     "flip count too large, at most 18446744073709551615"},
    {"one past the largest end", "end 18446744073709551616\n", false, 0,
     "flip count too large, at most 18446744073709551615"},
    {"one past the largest shot", "end 3\nshot 18446744073709551616 a.bmp\n", false, 0,
     "flip count too large, at most 18446744073709551615", 2},
    {"a count of thirty digits", "at 999999999999999999999999999999 time 5\nend 3\n", false, 0,
     "flip count too large, at most 18446744073709551615"},
    {"a negative flip", "at -1 press 4\nend 3\n", false, 0, "a flip count is a whole number, 0 or more"},
    {"a sign before a large flip", "at +18446744073709551616 press 4\nend 3\n", false, 0,
     "a flip count is a whole number, 0 or more"},
    {"letters after the digits", "end 3x\n", false, 0, "a flip count is a whole number, 0 or more"},
};

void PrintTo(const FlipCase& c, std::ostream* out) { *out << c.name; }

class FlipLimits : public ::testing::TestWithParam<FlipCase> {};

TEST_P(FlipLimits, AreReadOrRefusedWithWhatIsWrong)
{
    const FlipCase& c = GetParam();
    script::Script parsed;
    script::ParseError error;
    // Stops the test on a wrong verdict, because everything below reads either the error or the
    // parsed script according to c.ok.
    ASSERT_EQ(script::parse(c.text, &parsed, &error), c.ok) << error.message;
    if (!c.ok) {
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.line, c.line);
        return;
    }
    // The row "the largest shot" has no action, so its flip of 3 is compared with the end here,
    // and its shot is compared separately below.
    if (!parsed.actions.empty()) {
        EXPECT_EQ(parsed.actions[0].flip, c.flip);
    } else {
        EXPECT_EQ(parsed.end, c.flip);
    }
    // Among the accepted rows only "the largest shot" has a shot, so its count can be written out
    // here instead of taking a field in every row.
    if (!parsed.shots.empty()) {
        EXPECT_EQ(parsed.shots[0].flip, 18446744073709551615u);
    }
}

INSTANTIATE_TEST_SUITE_P(Script, FlipLimits, ::testing::ValuesIn(flip_cases),
                         [](const ::testing::TestParamInfo<FlipCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test's
                             // name, so "the largest flip" becomes "the_largest_flip". Two rows
                             // must still differ after this replacement, as duplicate names are
                             // rejected.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// --- Shots: a plain new file in the current directory -----------------------

struct ShotName {
    const char* name;
    bool allowed;
};

const ShotName shot_names[] = {
    {"a.bmp", true},
    {"after-down.bmp", true},
    {"frame.png", true},
    {".bmp", true},
    {"score.sav", false},
    {"../a.bmp", false},
    {"/tmp/a.bmp", false},
    {"shots/a.bmp", false},
    {"a.bmp/", false},
    {".", false},
    {"..", false},
    {"a.txt", false},
    {"a.BMP", false},
    {"a.bmp.sav", false},
    {"pause.png", false},
    {"ship1.bmp", false},
    {"evanescent.ttf", false},
};

TEST(ShotNames, OnlyPlainNewPictureFilesInTheCurrentDirectory)
{
    for (const ShotName& c : shot_names) {
        std::string why;
        EXPECT_EQ(script::shot_name_allowed(c.name, &why), c.allowed) << c.name;
        if (!c.allowed)
            EXPECT_FALSE(why.empty()) << c.name;
        script::Script parsed;
        script::ParseError error;
        const std::string text = std::string("shot 1 ") + c.name + "\nend 3\n";
        EXPECT_EQ(script::parse(text, &parsed, &error), c.allowed) << c.name;
        if (!c.allowed) {
            EXPECT_EQ(error.line, 1) << c.name;
            EXPECT_EQ(error.message, why) << c.name;
        }
    }
}

// Whatever the build's data holds: no shot takes the name of one of its
// files, so a script cannot overwrite the data in a copy of it.
TEST(ShotNames, NoneIsTheNameOfADataFile)
{
    std::ifstream list(std::string(GAPRUNNER_DATA_DIR) + "/../data-files.txt");
    ASSERT_TRUE(list) << "no data-files.txt beside the data";
    int names = 0;
    for (std::string name; std::getline(list, name);) {
        if (name.empty())
            continue;
        ++names;
        std::string why;
        EXPECT_FALSE(script::shot_name_allowed(name, &why)) << name << " is a data file";
    }
    // Without this, an empty or cut-off list would let the loop pass having checked little or
    // nothing.
    EXPECT_GT(names, 50);
}

TEST(ShotNames, AtMostMaxShotsInAScript)
{
    std::string text;
    // Flips and names differ from shot to shot, from "shot 1 shot-0.bmp" upward, so the count is
    // the only limit this text can meet.
    for (size_t k = 0; k < script::max_shots; ++k)
        text += "shot " + std::to_string(k + 1) + " shot-" + std::to_string(k) + ".bmp\n";
    script::Script parsed;
    script::ParseError error;
    ASSERT_TRUE(script::parse(text + "end 3\n", &parsed, &error)) << error.message;
    EXPECT_EQ(parsed.shots.size(), script::max_shots);
    ASSERT_FALSE(script::parse(text + "shot 1 one-more.bmp\nend 3\n", &parsed, &error));
    // The text already holds max_shots lines, so the extra shot stands on the next one, and the
    // fault is placed there and not at the end of the script.
    EXPECT_EQ(error.line, static_cast<int>(script::max_shots) + 1);
    EXPECT_EQ(error.message, "too many shots, at most " + std::to_string(script::max_shots));
}

// --- Lines: at most max_line_length bytes, read a line at a time -------------

struct LineCase {
    const char* name;
    std::string text;
    bool ok;
    int line;  // of the fault
};

// Must stay above line_cases, which copies it while being initialized; within one source file such
// objects are built in order of definition. A line beginning with '#' is accepted without effect,
// which leaves its length as the only thing tested.
const std::string longest(script::max_line_length, '#');

const LineCase line_cases[] = {
    {"the longest line", longest + "\nend 3\n", true, 0},
    {"the longest line with a carriage return", longest + "\r\nend 3\n", true, 0},
    {"the longest line, last, without a line feed", "end 3\n" + longest, true, 0},
    {"one byte more", longest + "#\nend 3\n", false, 1},
    {"one byte more, last, without a line feed", "end 3\n" + longest + "#", false, 2},
    {"a megabyte after good lines", "end 3\n# a\n" + std::string(1 << 20, 'x') + "\n", false, 3},
    {"a megabyte of zeros", std::string(1 << 20, '\0'), false, 1},
    {"an earlier fault", "end 3\nfoo\n" + std::string(1 << 20, 'x'), false, 2},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineLimits : public ::testing::TestWithParam<LineCase> {};

// The text and the file reader agree, line and message.
TEST_P(LineLimits, AreHeldByBothReaders)
{
    const LineCase& c = GetParam();
    script::Script from_text, from_file;
    script::ParseError text_error, file_error;
    // EXPECT instead of ASSERT, so that the file reader is still tried when the text reader gives
    // the wrong verdict.
    EXPECT_EQ(script::parse(c.text, &from_text, &text_error), c.ok) << text_error.message;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Written by size, not as a C string, so the megabyte of zeros reaches the file whole. The
    // rewind is needed between writing and reading the same stream, and it puts the reader at the
    // first byte.
    std::fwrite(c.text.data(), 1, c.text.size(), file);
    std::rewind(file);
    EXPECT_EQ(script::parse_file(file, &from_file, &file_error), c.ok) << file_error.message;
    std::fclose(file);
    if (c.ok) {
        // Every accepted row has "end 3" before or after its long line, so a 3 here shows that the
        // long line did not swallow or displace its neighbour.
        EXPECT_EQ(from_text.end, 3u);
        EXPECT_EQ(from_file.end, 3u);
        return;
    }
    EXPECT_EQ(text_error.line, c.line);
    EXPECT_EQ(file_error.line, c.line);
    EXPECT_EQ(text_error.message, file_error.message);
    // The earlier fault is about "foo" and not about length, so it is left out. For the others
    // only the first eight characters, "too long", are compared.
    if (c.line > 0 && std::string(c.name) != "an earlier fault")
        EXPECT_EQ(text_error.message.compare(0, 8, "too long"), 0) << text_error.message;
}

INSTANTIATE_TEST_SUITE_P(Script, LineLimits, ::testing::ValuesIn(line_cases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
