// Numbers on the command line: the window's rules for typed text, with the
// full stop always and the user's separator as well; whole numbers in a range.
#include "cli/ArgumentText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ext::literals;

struct NumberCase {
    const char* text;
    char userSeparator;
    std::optional<Extended> value;  // empty: not a number
};

TEST(ArgumentText, NumbersFollowTheWindowsRulesWithBothSeparators)
{
    // The same text is tried under both separators: "-0.4" is read either way, while "-0,4" is a
    // number only when the user's separator is the comma. The last two rows straddle the top of
    // the 80-bit range, about 1.19e4932, so 1e4933 must be refused and not turned into infinity.
    const NumberCase rows[] = {
        {"-0.4", '.', -0.4_ext},      {"-0.4", ',', -0.4_ext},        {"-0,4", ',', -0.4_ext},
        {"-0,4", '.', std::nullopt},  {"  +1.5e3 ", ',', 1500.0_ext}, {"1,5E-3", ',', 0.0015_ext},
        {".5", '.', 0.5_ext},         {"5.", ',', 5.0_ext},           {"1.5.3", ',', std::nullopt},
        {"1,5.3", ',', std::nullopt}, {"1 000", ',', std::nullopt},   {"0x10", '.', std::nullopt},
        {"inf", '.', std::nullopt},   {"", '.', std::nullopt},        {"-", '.', std::nullopt},
        {"1e4932", '.', 1e4932_ext},  {"1e4933", '.', std::nullopt},  // beyond the extended range
    };
    for (const NumberCase& row : rows)
    {
        // Fresh for each row, so an accepted number is also checked to leave no message.
        std::string problem;
        const std::optional<Extended> value = ReadNumberText(row.text, char32_t(row.userSeparator), problem);
        EXPECT_EQ(value.has_value(), row.value.has_value()) << row.text << " with " << row.userSeparator;
        // A mismatch is already reported above; this guard keeps an empty optional from being
        // dereferenced.
        if (value && row.value)
        {
            EXPECT_EQ(*value, *row.value) << row.text;
        }
        std::string expected;
        if (!value)
            expected.append("\"").append(row.text).append("\" is not a number");
        EXPECT_EQ(problem, expected);
    }
}

TEST(ArgumentText, WholeNumbersInARange)
{
    std::string problem;
    // Blanks around the number and a leading plus are accepted, and the lower bound itself is in
    // range.
    EXPECT_EQ(ReadWholeText(" 257 ", 2, 10000000, problem), 257);
    EXPECT_EQ(ReadWholeText("+2", 2, 10000000, problem), 2);
    EXPECT_EQ(problem, "");
    // Digits too many for 64 bits still count as out of range, whereas "1e3", though its value
    // 1000 would fit, is refused for its form.
    const struct {
        const char* text;
        const char* problem;
    } bad[] = {
        {"1", "\"1\" is outside 2 to 10000000"},
        {"-5", "\"-5\" is outside 2 to 10000000"},
        {"10000001", "\"10000001\" is outside 2 to 10000000"},
        {"99999999999999999999999", "\"99999999999999999999999\" is outside 2 to 10000000"},
        {"2.5", "\"2.5\" is not a whole number"},
        {"1e3", "\"1e3\" is not a whole number"},
        {"", "\"\" is not a whole number"},
    };
    for (const auto& row : bad)
    {
        // Keeps the previous row's message from being compared with this row's.
        problem.clear();
        EXPECT_EQ(ReadWholeText(row.text, 2, 10000000, problem), std::nullopt) << row.text;
        EXPECT_EQ(problem, row.problem);
    }
}

}  // namespace
