#include "computation/LnChainFrac.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using namespace ext::literals;

// The exact fraction p/q rounded once to extended: both are small integers,
// so the quotient is the correctly rounded value of the fraction.
Extended Fraction(long p, long q) { return static_cast<Extended>(p) / static_cast<Extended>(q); }

// True when a and b are at most one unit in the last place apart.
bool WithinOneUlp(Extended a, Extended b)
{
    return a == b || ext::NextAfter(a, b) == b;
}

struct FractionRow {
    int N;
    Extended X;
    long p, q;
};

class LnChainFracValues : public ::testing::TestWithParam<FractionRow> {};

TEST_P(LnChainFracValues, MatchTheExactFraction)
{
    const FractionRow& row = GetParam();
    const Extended expected = Fraction(row.p, row.q);
    const Extended got = LnChainFrac(row.N, row.X);
    EXPECT_TRUE(WithinOneUlp(got, expected))
        << "N=" << row.N << " X=" << static_cast<double>(row.X) << " got "
        << static_cast<double>(got) << " expected " << row.p << "/" << row.q;
}

// Worked by hand from the fraction X / (1 + X / (2 + 4X / (3 + ...(N + N/(X+1))))).
INSTANTIATE_TEST_SUITE_P(HandWorked, LnChainFracValues,
                         ::testing::Values(FractionRow{2, 1, 3, 4}, FractionRow{3, 1, 26, 35},
                                           FractionRow{7, 1, 30606, 40571}, FractionRow{8, 1, 470, 623},
                                           FractionRow{2, 3, 15, 11}, FractionRow{2, -0.4_ext, -16, 37},
                                           FractionRow{7, -0.4_ext, -1077, 1900},
                                           FractionRow{2, -1.5_ext, -6, 7}));

TEST(LnChainFrac, ZeroGivesExactlyZeroForEveryN)
{
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(LnChainFrac(n, 0.0_ext), 0.0_ext) << "N=" << n;
}

TEST(LnChainFrac, MinusOneAndMinusTwoDivideByZeroForEveryN)
{
    for (int n = 1; n <= 8; ++n)
    {
        EXPECT_THROW(LnChainFrac(n, -1.0_ext), EZeroDivide) << "N=" << n;
        EXPECT_THROW(LnChainFrac(n, -2.0_ext), EZeroDivide) << "N=" << n;
    }
}

TEST(LnChainFrac, EnormousArgumentOverflows)
{
    // 16 * 1e4931 is beyond the largest extended value (about 1.19e4932);
    // with k squared at most 1 (N = 2) the same argument stays in range.
    EXPECT_THROW(LnChainFrac(8, 1e4931_ext), EOverflow);
    EXPECT_THROW(LnChainFrac(7, -1e4931_ext), EOverflow);
    EXPECT_NO_THROW(LnChainFrac(2, 1e4931_ext));
}

}  // namespace
