// The numbers of the SVG documents: rounded to a ten thousandth, written as
// briefly as that allows, in integer arithmetic.
#include "svg/SvgWriter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace {

TEST(SvgNumber, HandWorkedTexts)
{
    struct Case {
        double Value;
        const char* Text;
    };
    const Case cases[] = {
        {0, "0"},
        {826, "826"},
        {0.25 / 1.25, "0.2"},      // a quarter pixel of a drawing at 1.25
        {1.0 / 3, "0.3333"},       // cut at the ten thousandth
        {2.0 / 3, "0.6667"},       // rounded there
        {0.00005, "0.0001"},       // a half away from zero
        {-0.00005, "-0.0001"},
        {-0.00004, "0"},           // never "-0"
        {0.0102, "0.0102"},        // zeros inside the fraction kept
        {-12.5, "-12.5"},          // trailing zeros dropped
        {413.00004999, "413"},
        {1e9 + 0.5, "1000000000.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SvgNumber(c.Value), c.Text) << c.Value;
}

// The same texts as the shortest fixed form of the standard library (where
// it has one for doubles) gives for the value rounded to a ten thousandth,
// over lengths a drawing has and well beyond.
TEST(SvgNumber, SameAsTheShortestFixedFormOfTheRoundedValue)
{
    std::mt19937_64 random(20261218);
    for (const double range : {1.0, 1000.0, 1e7})
    {
        std::uniform_real_distribution<double> value(-range, range);
        for (int i = 0; i < 100000; ++i)
        {
            const double v = value(random);
            double rounded = std::round(v * 1e4) / 1e4;
            if (rounded == 0)
                rounded = 0;
            char digits[64];
            const auto end = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed);
            ASSERT_EQ(SvgNumber(v), std::string(digits, end.ptr)) << v;
        }
    }
}

}  // namespace
