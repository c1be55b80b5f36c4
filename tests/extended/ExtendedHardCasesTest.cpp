// The hard cases of each arithmetic operation, for both 80-bit types: ties,
// results just above and below a half unit, the subnormal boundary, overflow
// to the fault, cancellation and quotients just below a power of two.
//
// Every expected value is worked out by hand from the exact rational result
// (written beside it) and, in a test of its own, checked against MPFR's
// correctly rounded result in the same format: 64 bits, the format's
// exponent range and its subnormals.
#include "ExtendedTypes.h"

#include "ExtendedMpfr.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using u64 = std::uint64_t;

// The operator a row applies, carried as data so that one table drives all three tests: the
// checked calls, the plain operators and the MPFR calls. A new enumerator needs a case in both
// wrappers and in the MPFR switch; without one the wrappers would hand back their first operand as
// if it were the result.
enum class TOp { Add, Sub, Mul, Div };
// How a row must end. Each test turns this into its own check: an exception for the checked calls,
// a NaN or an infinity for the plain operators, a special value, with its flag where there is one,
// for MPFR.
enum class TFault { None, InvalidOp, ZeroDivide, Overflow };

// One row, with the operands held as bit patterns rather than as values of either type, so that
// each typed test can convert the same row with FromBits.
struct THardCase {
    const char* Name;
    TOp Op;
    TExtendedBits A;
    TExtendedBits B;
    // Rows with a fault leave this as {}, and none of the tests read it there.
    TExtendedBits Expected;  // when no fault
    // The default lets rows that end in a value leave the last initializer out.
    TFault Fault = TFault::None;
};

// The leading bit of a 64-bit significand. kTop | 1 scaled by 2^-63 is 1 + 2^-63, the next value
// after 1, so 2^-64 is half a unit there and 1 + 2^-64 is a tie; kTop has the even significand,
// which sends that tie back to 1.
constexpr u64 kTop = u64(1) << 63;
// The largest significand, and an odd one: (2^64 - 1) + 1/2 lies halfway to 2^64 and so goes up.
// Scaled by 2^-64 it is 1 - 2^-64, the value just below 1, where the spacing is half of that above
// 1. Shifted right by one, at 2^-16445, it is the largest subnormal.
constexpr u64 kOnes = ~u64(0);
constexpr TExtendedBits kOne = Exact(1, 0);

// clang-format off
const THardCase kHardCases[] = {
    // Addition and subtraction.
    {"(2^64 - 1) + 1/2 is a tie: to the even 2^64", TOp::Add, Exact(kOnes, 0), Exact(1, -1), Exact(1, 64)},
    {"(2^64 - 2) + 1/2 is a tie: to the even 2^64 - 2", TOp::Add, Exact(kOnes - 1, 0), Exact(1, -1), Exact(kOnes - 1, 0)},
    {"1 + 2^-64 is a tie: to the even 1", TOp::Add, kOne, Exact(1, -64), kOne},
    {"1 + 2^-64 + 2^-127 is past the tie: up to 1 + 2^-63", TOp::Add, kOne, Exact(kTop | 1, -127), Exact(kTop | 1, -63)},
    {"1 + the smallest subnormal is 1", TOp::Add, kOne, kMinSubnormalBits, kOne},
    {"1 - 2^-65 is a tie between 1 - 2^-64 and the even 1", TOp::Sub, kOne, Exact(1, -65), kOne},
    {"1 - 3·2^-66 is nearest to 1 - 2^-64", TOp::Sub, kOne, Exact(3, -66), Exact(kOnes, -64)},
    {"1 - (1/4 + 2^-65) is a tie: to the even 3/4", TOp::Sub, kOne, Exact(kTop | 1, -65), Exact(3, -2)},
    {"2^64 - (1 + 2^-63): the lost bits round to 2^64 - 1", TOp::Sub, Exact(1, 64), Exact(kTop | 1, -63), Exact(kOnes, 0)},
    {"(1 + 2^-63) - 1 cancels exactly to 2^-63", TOp::Sub, Exact(kTop | 1, -63), kOne, Exact(1, -63)},
    {"x - x is +0", TOp::Sub, Exact(3, -1), Exact(3, -1), kZeroBits},
    {"x + (-x) is +0", TOp::Add, Negative(Exact(3, -1)), Exact(3, -1), kZeroBits},
    {"-0 + -0 is -0", TOp::Add, kNegativeZeroBits, kNegativeZeroBits, kNegativeZeroBits},
    {"smallest normal - smallest subnormal is the largest subnormal", TOp::Sub, kMinNormalBits, kMinSubnormalBits, Exact(kOnes >> 1, -16445)},
    {"largest subnormal + smallest subnormal is the smallest normal", TOp::Add, Exact(kOnes >> 1, -16445), kMinSubnormalBits, kMinNormalBits},
    {"largest + a quarter of its last unit stays the largest", TOp::Add, kMaxBits, Exact(1, 16383 - 65), kMaxBits},
    {"largest + half its last unit is a tie that rounds (to even) to overflow", TOp::Add, kMaxBits, Exact(1, 16383 - 64), {}, TFault::Overflow},
    {"largest + largest overflows", TOp::Add, kMaxBits, kMaxBits, {}, TFault::Overflow},
    {"-largest - largest overflows", TOp::Sub, Negative(kMaxBits), kMaxBits, {}, TFault::Overflow},
    {"infinity - infinity is invalid", TOp::Sub, kInfinityBits, kInfinityBits, {}, TFault::InvalidOp},
    {"infinity + 1 is the infinity, no fault", TOp::Add, kInfinityBits, kOne, kInfinityBits},
    {"a NaN operand is invalid", TOp::Add, kDefaultNaNBits, kOne, {}, TFault::InvalidOp},

    // Multiplication.
    {"274177 · 67280421310721 = 2^64 + 1, a tie: to the even 2^64", TOp::Mul, Exact(274177, 0), Exact(67280421310721, 0), Exact(1, 64)},
    {"21 · 878416384462359601 = 2^64 + 5, a tie: to the even 2^64 + 4", TOp::Mul, Exact(21, 0), Exact(878416384462359601, 0), Exact(kTop + 2, 1)},
    {"2881943 · 6400801151761 = 2^64 + 7, a tie: to the even 2^64 + 8", TOp::Mul, Exact(2881943, 0), Exact(6400801151761, 0), Exact(kTop + 4, 1)},
    {"3 · 0xaaaaaaaaaaaaaaab·2^-65 = 1 + 2^-65 rounds to 1", TOp::Mul, Exact(3, 0), Exact(0xaaaaaaaaaaaaaaab, -65), kOne},
    {"2^-8222 · 3·2^-8224 = 1.5 smallest subnormals, a tie: to the even 2", TOp::Mul, Exact(1, -8222), Exact(3, -8224), Exact(1, -16444)},
    {"2^-8223 · 2^-8223, half the smallest subnormal, a tie: to the even 0", TOp::Mul, Exact(1, -8223), Exact(1, -8223), kZeroBits},
    {"2^-8223 · (2^-8223 + 2^-8286), past the half: the smallest subnormal", TOp::Mul, Exact(1, -8223), Exact(kTop | 1, -8286), kMinSubnormalBits},
    {"-2^-8223 · 2^-8224 underflows to -0", TOp::Mul, Negative(Exact(1, -8223)), Exact(1, -8224), kNegativeZeroBits},
    {"smallest normal · (1 - 2^-64) rounds up to the smallest normal", TOp::Mul, kMinNormalBits, Exact(kOnes, -64), kMinNormalBits},
    {"2^8192 · 2^8192 overflows", TOp::Mul, Exact(1, 8192), Exact(1, 8192), {}, TFault::Overflow},
    {"0 · infinity is invalid", TOp::Mul, kZeroBits, kInfinityBits, {}, TFault::InvalidOp},

    // Division.
    {"1/3 rounds up", TOp::Div, kOne, Exact(3, 0), Exact(0xaaaaaaaaaaaaaaab, -65)},
    {"1/(1 + 2^-63) = 1 - 2^-63 + 2^-126 - ..., just below 1", TOp::Div, kOne, Exact(kTop | 1, -63), Exact(kOnes - 1, -64)},
    {"2/(1 + 2^-63), just below 2", TOp::Div, Exact(1, 1), Exact(kTop | 1, -63), Exact(kOnes - 1, -63)},
    {"(2^64 - 1)/(2^63 + 1) = 2 - 3·2^-63 + ..., just below 2", TOp::Div, Exact(kOnes, 0), Exact(kTop | 1, 0), Exact(kOnes - 2, -63)},
    {"1/(1 - 2^-64) = 1 + 2^-64 + 2^-128 + ..., past the half: 1 + 2^-63", TOp::Div, kOne, Exact(kOnes, -64), Exact(kTop | 1, -63)},
    {"(2^64 - 1)/(2^64 - 1) is exactly 1", TOp::Div, Exact(kOnes, 0), Exact(kOnes, 0), kOne},
    {"3 smallest subnormals / 2, a tie: to the even 2", TOp::Div, Exact(3, -16445), Exact(1, 1), Exact(1, -16444)},
    {"smallest normal / 2^64, half the smallest subnormal: to the even 0", TOp::Div, kMinNormalBits, Exact(1, 64), kZeroBits},
    {"smallest normal / 3 into the subnormals", TOp::Div, kMinNormalBits, Exact(3, 0), Exact(0x2aaaaaaaaaaaaaab, -16445)},
    {"1/infinity is +0", TOp::Div, kOne, kInfinityBits, kZeroBits},
    {"-1/infinity is -0", TOp::Div, Negative(kOne), kInfinityBits, kNegativeZeroBits},
    {"1/0 divides by zero", TOp::Div, kOne, kZeroBits, {}, TFault::ZeroDivide},
    {"-3/-0 divides by zero", TOp::Div, Negative(Exact(3, 0)), kNegativeZeroBits, {}, TFault::ZeroDivide},
    {"0/0 is invalid", TOp::Div, kZeroBits, kZeroBits, {}, TFault::InvalidOp},
    {"infinity/infinity is invalid", TOp::Div, kInfinityBits, kInfinityBits, {}, TFault::InvalidOp},
    {"largest / (1/2) overflows", TOp::Div, kMaxBits, Exact(1, -1), {}, TFault::Overflow},
};
// clang-format on

// Kept out of line so that no operation is worked out by the compiler.
template <class T> [[gnu::noinline]] T Checked(TOp op, T a, T b)
{
    // Each case returns directly, so an exception from the operation passes straight through to
    // the EXPECT_THROW around the call.
    switch (op)
    {
    case TOp::Add:
        return ext::Add(a, b);
    case TOp::Sub:
        return ext::Sub(a, b);
    case TOp::Mul:
        return ext::Mul(a, b);
    case TOp::Div:
        return ext::Div(a, b);
    }
    // Reached with a value that matches none of the cases; it gives the function a result on that
    // path too.
    return a;
}

// The same dispatch through the plain operators, which leave a special value where the checked
// functions throw. It is kept out of line for the same reason as Checked.
template <class T> [[gnu::noinline]] T Unchecked(TOp op, T a, T b)
{
    switch (op)
    {
    case TOp::Add:
        return a + b;
    case TOp::Sub:
        return a - b;
    case TOp::Mul:
        return a * b;
    case TOp::Div:
        return a / b;
    }
    return a;
}

// Holds no state: it exists so that the typed tests below are instantiated once for each type in
// TExtendedTypes.
template <class T> class ExtendedHardCases : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedHardCases, TExtendedTypes, TExtendedTypeNames);

TYPED_TEST(ExtendedHardCases, CheckedOperationsRoundTheExactResultOrRaiseTheFault)
{
    using T = TypeParam;
    for (const THardCase& c : kHardCases)
    {
        // All rows share the same few assertions, so a failure is told apart by the row's name.
        SCOPED_TRACE(c.Name);
        const T a = ext::FromBits<T>(c.A);
        const T b = ext::FromBits<T>(c.B);
        switch (c.Fault)
        {
        case TFault::None:
            // The comparison is of texts, because == takes -0 and +0 as equal while their
            // hexadecimal forms differ. Rows such as -1/infinity depend on this.
            EXPECT_EQ(Hex(Checked(c.Op, a, b)), Hex(c.Expected));
            break;
        case TFault::InvalidOp:
            // The fault classes share the base EMathError, so the exact class is named to keep one
            // fault from passing for another.
            EXPECT_THROW(Checked(c.Op, a, b), EInvalidOp);
            break;
        case TFault::ZeroDivide:
            EXPECT_THROW(Checked(c.Op, a, b), EZeroDivide);
            break;
        case TFault::Overflow:
            EXPECT_THROW(Checked(c.Op, a, b), EOverflow);
            break;
        }
    }
}

// Without the checks a fault leaves what the x87 leaves with its faults
// masked: an infinity of the right sign, or its default NaN.
TYPED_TEST(ExtendedHardCases, PlainOperationsLeaveTheMaskedResults)
{
    using T = TypeParam;
    for (const THardCase& c : kHardCases)
    {
        SCOPED_TRACE(c.Name);
        const T result = Unchecked(c.Op, ext::FromBits<T>(c.A), ext::FromBits<T>(c.B));
        // The sign rule of products and quotients: for -3/-0 both sign bits are set, the exclusive
        // or is 0 and the infinity is positive. It does not hold for sums, since two negative
        // operands also give 0, so the overflow case below takes its sign elsewhere.
        const bool negative = ((c.A.SignExponent ^ c.B.SignExponent) & ext::kSignBit) != 0;
        switch (c.Fault)
        {
        case TFault::None:
            EXPECT_EQ(Hex(result), Hex(c.Expected));
            break;
        // The default NaN is written as "-nan", so this compares the sign of the NaN as well.
        case TFault::InvalidOp:
            // A NaN operand comes through as itself (here the default NaN too).
            EXPECT_EQ(Hex(result), Hex(kDefaultNaNBits));
            break;
        case TFault::ZeroDivide:
            EXPECT_EQ(Hex(result), Hex(negative ? Negative(kInfinityBits) : kInfinityBits));
            break;
        case TFault::Overflow:
            // The table's overflows have the sign of their first operand.
            EXPECT_EQ(Hex(result),
                      Hex((c.A.SignExponent & ext::kSignBit) ? Negative(kInfinityBits) : kInfinityBits));
            break;
        }
    }
}

// The hand-worked values against MPFR: the exact result rounded once to
// nearest with ties to even, in the format's precision, range and subnormals.
TEST(ExtendedHardCases, ExpectedValuesAreMpfrsCorrectlyRoundedResults)
{
    mpfr_t a;
    mpfr_t b;
    mpfr_t r;
    // 64 bits is the format's full significand, so operands are held without rounding. The
    // argument list is variadic and ends at a null pointer, which needs the cast to be passed as a
    // pointer.
    mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
    for (const THardCase& c : kHardCases)
    {
        SCOPED_TRACE(c.Name);
        // Must be in place before the operation: in MPFR's much wider default range 2^8192 ·
        // 2^8192 would be the finite 2^16384, and the overflow rows would see neither an infinity
        // nor the flag.
        ext::TMpfrFormatRange range;
        ext::SetMpfr(a, ext::FromBits<TSoftExtended>(c.A));
        ext::SetMpfr(b, ext::FromBits<TSoftExtended>(c.B));
        // MPFR's flags are global and stay set until cleared. Without this, a division by zero or
        // an overflow in an earlier row could satisfy the flag checks of a later one.
        mpfr_clear_flags();
        // The sign of the rounding error of the operation: positive when r is above the exact
        // result, negative when below, zero when exact.
        int ternary = 0;
        switch (c.Op)
        {
        case TOp::Add:
            ternary = mpfr_add(r, a, b, MPFR_RNDN);
            break;
        case TOp::Sub:
            ternary = mpfr_sub(r, a, b, MPFR_RNDN);
            break;
        case TOp::Mul:
            ternary = mpfr_mul(r, a, b, MPFR_RNDN);
            break;
        case TOp::Div:
            ternary = mpfr_div(r, a, b, MPFR_RNDN);
            break;
        }
        // MPFR has no subnormals of its own, so r still has 64 bits here and is cut to the fewer
        // bits a subnormal has. The ternary value prevents a double rounding, where a result first
        // rounded onto a tie would be taken for a true tie. Smallest normal / 3 is first
        // 0xaaaaaaaaaaaaaaab·2^-16447; dropping two bits leaves 0x2aaaaaaaaaaaaaaa and three
        // quarters, which goes up to 0x2aaaaaaaaaaaaaab.
        mpfr_subnormalize(r, ternary, MPFR_RNDN);
        switch (c.Fault)
        {
        case TFault::None:
            EXPECT_EQ(Hex(ext::GetMpfr<TSoftExtended>(r)), Hex(c.Expected));
            break;
        case TFault::InvalidOp:
            EXPECT_TRUE(mpfr_nan_p(r));
            break;
        case TFault::ZeroDivide:
            // An infinity alone could also come from an overflow or an infinite operand; the flag
            // shows that it came from the zero divisor.
            EXPECT_TRUE(mpfr_inf_p(r) && mpfr_divby0_p());
            break;
        case TFault::Overflow:
            // Here too the flag gives the cause. Largest + half its last unit rounds to 2^16384,
            // past the range, and so becomes an infinity with this flag set.
            EXPECT_TRUE(mpfr_inf_p(r) && mpfr_overflow_p());
            break;
        }
    }
    // EXPECT checks do not leave the test, so the variables are released after failed rows too.
    // The list ends in a null pointer as in mpfr_inits2.
    mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
