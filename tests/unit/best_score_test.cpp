// The best-score file: what is read from what a file may hold, and what a
// new best leaves in it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "best_score.h"
#include "support/replay.h"

namespace {

// No file contents below hold this number, so finding it after a load shows that the load did not
// write to its output.
const std::uint32_t untouched = 777;

struct ReadCase {
    const char* name;
    std::string contents;
    bool ok;
    // Rows that fail expect `untouched` here, which checks the output as well as the return value.
    std::uint32_t value;  // what the best score holds afterwards
};

// The range is tested on both sides of its edge: 4294967295 is 2^32 - 1 and fits in 32 bits, while
// 4294967296 is one more and must be refused rather than wrap to 0. Once a digit has been read,
// whatever follows the number is ignored, so "42abc" gives 42, but "+-5" fails because no digit
// follows the first sign.
const ReadCase read_cases[] = {
    {"white space and a line end around the number", "  42\n", true, 42},
    {"plus sign", "+42", true, 42},
    {"letters after the number", "42abc", true, 42},
    {"leading zeros", "007", true, 7},
    {"tabs and line ends before the number", "\t\n \r\n42", true, 42},
    {"zero", "0", true, 0},
    {"largest value", "4294967295", true, 4294967295u},
    {"a second number is ignored", "12 34", true, 12},
    {"empty file", "", false, untouched},
    {"white space only", " \n\t\n", false, untouched},
    {"letters", "abc", false, untouched},
    {"minus sign", "-5", false, untouched},
    {"plus sign alone", "+", false, untouched},
    {"two signs", "+-5", false, untouched},
    {"one past the largest value", "4294967296", false, untouched},
    {"far too many digits", "99999999999999999999999999", false, untouched},
};

class BestScoreRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BestScoreRead, ReadsTheNumberOrKeepsTheOldValue)
{
    const ReadCase& c = GetParam();
    replay::Sandbox dir("");
    dir.write_file("score.sav", c.contents);
    std::uint32_t best = untouched;
    EXPECT_EQ(load_best_score(dir.path("score.sav").c_str(), &best), c.ok);
    EXPECT_EQ(best, c.value);
}

INSTANTIATE_TEST_SUITE_P(Contents, BestScoreRead, ::testing::ValuesIn(read_cases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "plus sign alone" becomes "plus_sign_alone". Row names
                             // must still differ after this replacement, since duplicate test
                             // names are rejected.
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char
                             // other than EOF.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(BestScoreFile, AMissingFileKeepsTheOldValue)
{
    replay::Sandbox dir("");
    std::uint32_t best = untouched;
    EXPECT_FALSE(load_best_score(dir.path("score.sav").c_str(), &best));
    EXPECT_EQ(best, untouched);
}

TEST(BestScoreFile, ADirectoryInPlaceOfTheFileKeepsTheOldValue)
{
    replay::Sandbox dir("");
    // Asserted, because without the directory this would merely repeat the missing file case. On
    // Linux fopen can open a directory for reading and the failure comes at the read, so this may
    // take another path than a missing file.
    ASSERT_EQ(mkdir(dir.path("score.sav").c_str(), 0755), 0);
    std::uint32_t best = untouched;
    EXPECT_FALSE(load_best_score(dir.path("score.sav").c_str(), &best));
    EXPECT_EQ(best, untouched);
}

// Lists a directory's entries in the order readdir gives them, which is unspecified; a caller
// expecting several names would have to sort them. A directory that cannot be opened gives an
// empty list, which fails the comparisons below instead of passing unnoticed.
std::vector<std::string> names_in(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // readdir also reports the directory itself and its parent.
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

TEST(BestScoreFile, ANewBestLeavesExactlyItsDigits)
{
    replay::Sandbox dir("");
    ASSERT_TRUE(save_best_score(dir.path("score.sav").c_str(), 1234));
    EXPECT_EQ(dir.read_file("score.sav"), "1234");
    // The listing would reveal a helper file left behind by the save, which reading score.sav
    // alone cannot show.
    EXPECT_EQ(names_in(dir.dir()), std::vector<std::string>{"score.sav"}) << "no file left beside it";
}

// A longer old file leaves nothing behind the new digits.
TEST(BestScoreFile, ANewBestReplacesALongerFileWhole)
{
    replay::Sandbox dir("");
    // Writing over the start without cutting the file would leave "5294967295" and the old text,
    // and a load would then read a wrong but valid number.
    dir.write_file("score.sav", "4294967295\n\nold stuff");
    ASSERT_TRUE(save_best_score(dir.path("score.sav").c_str(), 5));
    EXPECT_EQ(dir.read_file("score.sav"), "5");
    // Now the other way, from one digit to ten.
    ASSERT_TRUE(save_best_score(dir.path("score.sav").c_str(), 4294967295u));
    EXPECT_EQ(dir.read_file("score.sav"), "4294967295");
    EXPECT_EQ(names_in(dir.dir()), std::vector<std::string>{"score.sav"});
}

TEST(BestScoreFile, WhatIsWrittenReadsBackTheSame)
{
    replay::Sandbox dir("");
    const std::string path = dir.path("score.sav");
    // 2147483648 is 2^31, the first value that a signed 32-bit conversion would spoil. Every round
    // saves over the file of the round before.
    for (std::uint32_t value : {0u, 1u, 10u, 1234u, 2147483648u, 4294967295u}) {
        ASSERT_TRUE(save_best_score(path.c_str(), value));
        // Reset in each round, so a load that stores nothing cannot pass on an earlier value.
        std::uint32_t read = untouched;
        EXPECT_TRUE(load_best_score(path.c_str(), &read));
        EXPECT_EQ(read, value);
    }
}

// Nothing is stored where the file cannot be made, and nothing is left over.
TEST(BestScoreFile, AFileThatCannotBeWrittenFailsQuietly)
{
    replay::Sandbox dir("");
    // Here the parent directory does not exist; below, the target name itself is taken by a
    // directory.
    EXPECT_FALSE(save_best_score(dir.path("no-such-directory/score.sav").c_str(), 1234));
    ASSERT_EQ(mkdir(dir.path("score.sav").c_str(), 0755), 0);
    EXPECT_FALSE(save_best_score(dir.path("score.sav").c_str(), 1234));
    // One entry remains, the directory made above: neither failed save left a partial file, and
    // the first did not create the missing parent.
    EXPECT_EQ(names_in(dir.dir()), std::vector<std::string>{"score.sav"});
}

}  // namespace
