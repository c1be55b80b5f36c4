/*
 * Checks BuildSeries, which tabulates the fraction, the library logarithm of x + 1 and their
 * difference at 257 equally spaced points, index 0 at xb and index 256 at xe. The tests build
 * through local Series objects, so no points carry over from one test to the next. A logarithm
 * that cannot be computed is reported by a true return and the table is still finished, while
 * evaluator faults and an overflowing interval width arrive as exceptions.
 */
#include "computation/BuildSeries.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace ext::literals;

struct Series {
    TGraphArr Func, Math, Err;
    // Fills the same three arrays on every call; true means that the logarithm failed at some
    // point.
    bool Build(int n, Extended xb, Extended xe) { return BuildSeries(n, xb, xe, Func, Math, Err); }
};

TEST(BuildSeries, DefaultIntervalEndsExactlyAtOneWithoutFailure)
{
    Series s;
    EXPECT_FALSE(s.Build(2, -0.4_ext, 1.0_ext));
    ASSERT_EQ(s.Func.Length(), 257u);
    ASSERT_EQ(s.Math.Length(), 257u);
    ASSERT_EQ(s.Err.Length(), 257u);
    EXPECT_EQ(s.Func[0].X, -0.4_ext);
    EXPECT_EQ(s.Func[256].X, 1.0_ext);
    // -0.4 + 128 * 1.4/256 = 0.3, with a tolerance because -0.4 has no exact binary form.
    EXPECT_NEAR(static_cast<double>(s.Func[128].X), 0.3, 1e-15);
    // At x = 1 with N = 2 the fraction is 3/4 and the library value ln 2.
    EXPECT_EQ(s.Func[256].Y, 0.75_ext);
    EXPECT_NEAR(static_cast<double>(s.Math[256].Y), 0.6931471805599453, 1e-15);
    for (int i = 0; i < 257; ++i)
    {
        EXPECT_EQ(s.Math[i].X, s.Func[i].X);
        EXPECT_EQ(s.Err[i].X, s.Func[i].X);
        EXPECT_EQ(s.Err[i].Y, s.Func[i].Y - s.Math[i].Y);
    }
}

TEST(BuildSeries, SymmetricIntervalHasExactZeroInTheMiddle)
{
    Series s;
    EXPECT_FALSE(s.Build(7, -0.5_ext, 0.5_ext));
    // The width is 1 and the step 2^-8, so the points are exact and -0.5 + 128/256 is a true zero.
    EXPECT_EQ(s.Func[1].X - s.Func[0].X, 1.0_ext / 256);
    EXPECT_EQ(s.Func[128].X, 0.0_ext);
    EXPECT_EQ(s.Func[128].Y, 0.0_ext);
    EXPECT_EQ(s.Math[128].Y, 0.0_ext);
    EXPECT_EQ(s.Err[128].Y, 0.0_ext);
}

TEST(BuildSeries, EqualOrReversedEndsAreTabulatedAsUsual)
{
    Series same;
    EXPECT_FALSE(same.Build(3, 0.25_ext, 0.25_ext));
    for (int i = 0; i < 257; ++i)
        EXPECT_EQ(same.Func[i].X, 0.25_ext);

    Series reversed;
    EXPECT_FALSE(reversed.Build(3, 1.0_ext, 0.0_ext));
    EXPECT_EQ(reversed.Func[0].X, 1.0_ext);
    // The step is negative, -1/256: 1 - 64/256 = 0.75.
    EXPECT_EQ(reversed.Func[64].X, 0.75_ext);
    EXPECT_EQ(reversed.Func[256].X, 0.0_ext);
}

TEST(BuildSeries, LogarithmFailureBelowMinusOneIsFlaggedAndTheFractionIsComplete)
{
    Series s;
    EXPECT_TRUE(s.Build(2, -1.5_ext, 1.0_ext));
    // x(i) = -1.5 + i * 2.5/256 is below -1 exactly for i <= 51.
    EXPECT_LT(s.Func[51].X, -1.0_ext);
    EXPECT_GT(s.Func[52].X, -1.0_ext);
    EXPECT_EQ(s.Func[0].Y, -6.0_ext / 7);  // 2/(x+1) = -4; -1.5/(2-4) = 0.75; -1.5/1.75
    for (int i = 0; i < 257; ++i)
    {
        EXPECT_EQ(s.Math[i].X, s.Func[i].X) << i;  // written before the logarithm fails
        EXPECT_TRUE(ext::IsFinite(s.Func[i].Y)) << i;
    }
    // Points past the failures are computed normally again.
    EXPECT_EQ(s.Math[52].Y, ext::Ln(s.Func[52].X + 1));
    EXPECT_EQ(s.Err[52].Y, s.Func[52].Y - s.Math[52].Y);
}

TEST(BuildSeries, EvaluatorFaultsPassToTheCaller)
{
    Series s;
    // Point 64 of -1.5..0.5 (step 1/128) is exactly -1.
    EXPECT_THROW(s.Build(4, -1.5_ext, 0.5_ext), EZeroDivide);
    // Here -1 is the very first point.
    EXPECT_THROW(s.Build(4, -1.0_ext, 3.0_ext), EZeroDivide);
}

TEST(BuildSeries, OverflowOfTheIntervalWidthRaisesBeforeTouchingTheSeries)
{
    Series s;
    // The width, max - (-max), is twice the largest value. It has to be computed before the arrays
    // get their length, or they would not be empty below.
    EXPECT_THROW(s.Build(2, -std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::max()),
                 EOverflow);
    EXPECT_TRUE(s.Func.Empty());
    EXPECT_TRUE(s.Math.Empty());
    EXPECT_TRUE(s.Err.Empty());
}

TEST(BuildSeries, ArgumentsBelowTwoToTheMinus65GiveLibraryValueZero)
{
    Series s;
    const Extended tiny = 0x1p-70_ext;
    // The step is 256 * tiny / 256 = tiny, so point 128 is 0 and point 129 is tiny itself.
    EXPECT_FALSE(s.Build(2, -128 * tiny, 128 * tiny));
    EXPECT_EQ(s.Func[129].X, tiny);
    EXPECT_EQ(s.Math[129].Y, 0.0_ext);  // 1 + 2^-70 rounds to 1
    EXPECT_NE(s.Func[129].Y, 0.0_ext);
    EXPECT_EQ(s.Err[129].Y, s.Func[129].Y);
}

TEST(BuildSeries, SeriesHeldElsewhereKeepsItsOldPoints)
{
    Series s;
    s.Build(2, 0.0_ext, 1.0_ext);
    const TGraphArr held = s.Func;  // as a plot panel keeps the series it drew
    s.Build(2, -0.5_ext, 0.5_ext);
    // The second Build must detach s.Func from the copy; if they still shared elements, held would
    // now end at 0.5.
    EXPECT_FALSE(held.SharesWith(s.Func));
    EXPECT_EQ(held[256].X, 1.0_ext);
    EXPECT_EQ(held[256].Y, 0.75_ext);
    EXPECT_EQ(s.Func[256].X, 0.5_ext);
}

}  // namespace
