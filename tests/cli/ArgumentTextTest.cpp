// Numbers on the command line: the window's rules for typed text, with the
// full stop always and the user's separator as well.
#include "cli/ArgumentText.h"
#include "cli/CommandErrors.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct NumberCase {
    const char* text;
    char userSeparator;
    std::optional<Extended> value;  // empty: a usage error
};

std::optional<Extended> Parse(const NumberCase& row)
{
    try
    {
        return ParseNumberArgument("--from", row.text, QLatin1Char(row.userSeparator));
    }
    catch (const TUsageError& error)
    {
        EXPECT_EQ(error.what(), "--from: \"" + std::string(row.text) + "\" is not a number");
        return std::nullopt;
    }
}

TEST(ArgumentText, NumbersFollowTheWindowsRulesWithBothSeparators)
{
    const NumberCase rows[] = {
        {"-0.4", '.', -0.4L},
        {"-0.4", ',', -0.4L},
        {"-0,4", ',', -0.4L},
        {"-0,4", '.', std::nullopt},
        {"  +1.5e3 ", ',', 1500.0L},
        {"1,5E-3", ',', 0.0015L},
        {".5", '.', 0.5L},
        {"5.", ',', 5.0L},
        {"1.5.3", ',', std::nullopt},
        {"1,5.3", ',', std::nullopt},
        {"1 000", ',', std::nullopt},
        {"0x10", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {"1e4932", '.', 1e4932L},
        {"1e4933", '.', std::nullopt},  // beyond the extended range
    };
    for (const NumberCase& row : rows)
    {
        const std::optional<Extended> value = Parse(row);
        EXPECT_EQ(value.has_value(), row.value.has_value()) << row.text << " with " << row.userSeparator;
        if (value && row.value)
        {
            EXPECT_EQ(*value, *row.value) << row.text;
        }
    }
}

TEST(ArgumentText, WholeNumbersAndChoices)
{
    EXPECT_EQ(ParseWholeArgument("--points", " 257 ", 2, 10000000), 257);
    EXPECT_EQ(ParseWholeArgument("--points", "+2", 2, 10000000), 2);
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"1", "--points: \"1\" is outside 2 to 10000000"},
        {"-5", "--points: \"-5\" is outside 2 to 10000000"},
        {"10000001", "--points: \"10000001\" is outside 2 to 10000000"},
        {"99999999999999999999999", "--points: \"99999999999999999999999\" is outside 2 to 10000000"},
        {"2.5", "--points: \"2.5\" is not a whole number"},
        {"1e3", "--points: \"1e3\" is not a whole number"},
        {"", "--points: \"\" is not a whole number"},
    };
    for (const auto& row : bad)
    {
        try
        {
            ParseWholeArgument("--points", row.text, 2, 10000000);
            ADD_FAILURE() << row.text << " was accepted";
        }
        catch (const TUsageError& error)
        {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    EXPECT_EQ(ParseChoiceArgument("--format", "tsv", {"csv", "tsv"}), "tsv");
    EXPECT_THROW(ParseChoiceArgument("--format", "CSV", {"csv", "tsv"}), TUsageError);
}

}  // namespace
