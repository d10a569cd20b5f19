// The replay script's numbers at their limits: what is read, and what a
// refusal says.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "replay/script.h"

namespace {

struct FlipCase {
    const char* name;
    std::string text;
    bool ok;
    std::uint64_t flip;   // the first action's flip, or the end's when there is none
    std::string message;  // the refusal, when refused
    int line = 1;         // and its line
};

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
    ASSERT_EQ(script::parse(c.text, &parsed, &error), c.ok) << error.message;
    if (!c.ok) {
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.line, c.line);
        return;
    }
    if (!parsed.actions.empty()) {
        EXPECT_EQ(parsed.actions[0].flip, c.flip);
    } else {
        EXPECT_EQ(parsed.end, c.flip);
    }
    if (!parsed.shots.empty()) {
        EXPECT_EQ(parsed.shots[0].flip, 18446744073709551615u);
    }
}

INSTANTIATE_TEST_SUITE_P(Script, FlipLimits, ::testing::ValuesIn(flip_cases),
                         [](const ::testing::TestParamInfo<FlipCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
