/*
 * Pins down when arithmetic, logarithms, comparisons and rounding on extended values throw and
 * when they return. A pole gives EZeroDivide, a finite result too large gives EOverflow, and a NaN
 * operand, an undefined result or one outside int64 gives EInvalidOp.
 */
#include "platform/Extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using namespace ext;
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

TEST(Extended, FaultMessages)
{
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    // One base class for all three, so a handler can catch them together.
    EXPECT_THROW(throw EOverflow(), EMathError);
}

TEST(Extended, ArithmeticFaults)
{
    EXPECT_THROW(Mul(LDBL_MAX, 2.0L), EOverflow);
    EXPECT_THROW(Add(LDBL_MAX, LDBL_MAX), EOverflow);
    EXPECT_THROW(Sub(-LDBL_MAX, LDBL_MAX), EOverflow);
    EXPECT_THROW(Div(LDBL_MAX, 0.5L), EOverflow);
    EXPECT_THROW(Div(1.0L, 0.0L), EZeroDivide);
    EXPECT_THROW(Div(-3.0L, -0.0L), EZeroDivide);
    // Zero over zero is invalid, not a division by zero, so a zero divisor alone does not decide
    // the fault.
    EXPECT_THROW(Div(0.0L, 0.0L), EInvalidOp);
    EXPECT_THROW(Sub(kInf, kInf), EInvalidOp);
    EXPECT_THROW(Add(kNaN, 1.0L), EInvalidOp);
}

TEST(Extended, UnderflowAndInfiniteOperandsPassSilently)
{
    EXPECT_EQ(Mul(LDBL_MIN, LDBL_MIN), 0.0L);
    // A quarter of the smallest normal value is still representable, as a subnormal, so it must
    // not be flushed to zero.
    const Extended sub = Div(LDBL_MIN, 4.0L);
    EXPECT_GT(sub, 0.0L);
    EXPECT_EQ(std::fpclassify(sub), FP_SUBNORMAL);
    EXPECT_EQ(Add(kInf, 1.0L), kInf);
    EXPECT_EQ(Div(1.0L, 3.0L), 1.0L / 3);
}

TEST(Extended, Logarithm)
{
    EXPECT_EQ(Ln(1.0L), 0.0L);
    // Doubles near 0.69 lie about 1.1e-16 apart, so this tolerance accepts only the very double of
    // the literal.
    EXPECT_NEAR(static_cast<double>(Ln(2.0L)), 0.6931471805599453, 1e-16);
    EXPECT_THROW(Ln(-0.5L), EInvalidOp);
    EXPECT_THROW(Ln(0.0L), EZeroDivide);
    EXPECT_THROW(Ln(kNaN), EInvalidOp);
}

TEST(Extended, ComparisonsWithNaNAreInvalid)
{
    EXPECT_TRUE(Less(1.0L, 2.0L));
    EXPECT_TRUE(LessEq(2.0L, 2.0L));
    EXPECT_FALSE(Greater(1.0L, kInf));
    EXPECT_TRUE(GreaterEq(kInf, LDBL_MAX));
    EXPECT_THROW(Less(kNaN, 1.0L), EInvalidOp);
    EXPECT_THROW(LessEq(1.0L, kNaN), EInvalidOp);
    EXPECT_THROW(Greater(kNaN, kNaN), EInvalidOp);
    EXPECT_THROW(GreaterEq(0.0L, kNaN), EInvalidOp);
}

TEST(Extended, RoundingToIntegers)
{
    struct Row { Extended v; std::int64_t round, trunc; };
    // Round takes ties to the even neighbour (2.5 to 2, 3.5 to 4); Trunc drops the fraction
    // towards zero (-2.7 to -2).
    const Row rows[] = {
        {2.5L, 2, 2}, {3.5L, 4, 3}, {-2.5L, -2, -2}, {-2.7L, -3, -2},
        {0.49999999999999999989L, 0, 0}, {1e18L, 1000000000000000000, 1000000000000000000},
        {-0x1p63L, INT64_MIN, INT64_MIN},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(Round(r.v), r.round) << static_cast<double>(r.v);
        EXPECT_EQ(Trunc(r.v), r.trunc) << static_cast<double>(r.v);
    }
    // 2^63 is one more than INT64_MAX, while -2^63 in the table above is INT64_MIN itself and
    // fits.
    EXPECT_THROW(Round(0x1p63L), EInvalidOp);
    EXPECT_THROW(Trunc(0x1p63L), EInvalidOp);
    // -2^63 - 1 needs all 64 significand bits; narrowed to double it would become -2^63 and pass
    // as in range.
    EXPECT_THROW(Round(-0x1p63L - 1), EInvalidOp);
    EXPECT_THROW(Round(kNaN), EInvalidOp);
    EXPECT_THROW(Trunc(-kInf), EInvalidOp);
}

}  // namespace
