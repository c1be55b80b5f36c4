// The checked operations of both 80-bit types: the faults, comparisons,
// conversions to integers, and which type Extended is in this build.
#include "ExtendedTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

using namespace ext;

constexpr std::uint64_t kOnes = ~std::uint64_t(0);
constexpr std::uint64_t kTop = std::uint64_t(1) << 63;

TEST(Extended, FaultMessages)
{
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    // One base class for all three, so a handler can catch them together.
    EXPECT_THROW(throw EOverflow(), EMathError);
}

// The build says whether it asked for the software type
// (LNCHAIN_BUILD_ASKS_SOFT_EXTENDED, from the CMake option, or forced where
// long double is not the x87 format); Extended must follow, and behave as
// the software type: its logarithm is correctly rounded, where the x87 C
// library's is one unit away from zero at this point.
TEST(Extended, IsTheSoftwareTypeExactlyWhenTheBuildAsksForIt)
{
    constexpr bool software = std::is_same_v<Extended, TSoftExtended>;
    EXPECT_EQ(software, LNCHAIN_BUILD_ASKS_SOFT_EXTENDED != 0);
    EXPECT_EQ(kSoftware, software);
    const Extended ln = Ln(Add(Extended(1), Extended(-0.48828125)));
    const TExtendedBits correctlyRounded = Negative(Exact(0xab83d135dc633301, -64));
    if (software)
        EXPECT_EQ(Hex(ln), Hex(correctlyRounded));
    else
        EXPECT_EQ(Hex(ln), Hex(Negative(Exact(0xab83d135dc633302, -64))));
}

template <class T> class ExtendedOps : public ::testing::Test {
protected:
    static T Of(TExtendedBits bits) { return FromBits<T>(bits); }
    static T NaN() { return std::numeric_limits<T>::quiet_NaN(); }
    static T Inf() { return std::numeric_limits<T>::infinity(); }
    static T Max() { return std::numeric_limits<T>::max(); }
};
TYPED_TEST_SUITE(ExtendedOps, TExtendedTypes, TExtendedTypeNames);

TYPED_TEST(ExtendedOps, LimitsAreTheFormatsOwn)
{
    using T = TypeParam;
    using L = std::numeric_limits<T>;
    EXPECT_EQ(L::digits, 64);
    EXPECT_EQ(L::max_exponent, 16384);
    EXPECT_EQ(L::min_exponent, -16381);
    EXPECT_EQ(Hex(L::max()), Hex(kMaxBits));
    EXPECT_EQ(Hex(L::min()), Hex(kMinNormalBits));
    EXPECT_EQ(Hex(L::denorm_min()), Hex(kMinSubnormalBits));
    EXPECT_EQ(Hex(L::epsilon()), Hex(Exact(1, -63)));
    EXPECT_EQ(Hex(L::infinity()), Hex(kInfinityBits));
    EXPECT_TRUE(IsNaN(L::quiet_NaN()));
}

TYPED_TEST(ExtendedOps, UnderflowAndInfiniteOperandsPassSilently)
{
    using T = TypeParam;
    const T minNormal = this->Of(kMinNormalBits);
    EXPECT_EQ(Hex(Mul(minNormal, minNormal)), Hex(kZeroBits));
    const T sub = Div(minNormal, T(4));
    EXPECT_EQ(Hex(sub), Hex(Exact(1, -16384)));
    EXPECT_EQ(Hex(Add(this->Inf(), T(1))), Hex(kInfinityBits));
    EXPECT_EQ(Hex(Mul(-this->Inf(), T(-2))), Hex(kInfinityBits));
    EXPECT_EQ(Hex(Div(T(1), T(3))), Hex(Exact(0xaaaaaaaaaaaaaaab, -65)));
}

TYPED_TEST(ExtendedOps, ComparisonsAreIeeeAndANaNIsInvalid)
{
    using T = TypeParam;
    const T zero = this->Of(kZeroBits);
    const T negativeZero = this->Of(kNegativeZeroBits);
    const T tiny = this->Of(kMinSubnormalBits);
    EXPECT_TRUE(Less(T(1), T(2)));
    EXPECT_TRUE(LessEq(T(2), T(2)));
    EXPECT_FALSE(Greater(T(1), this->Inf()));
    EXPECT_TRUE(GreaterEq(this->Inf(), this->Max()));
    EXPECT_TRUE(Less(-this->Max(), this->Max()));
    EXPECT_TRUE(Less(-this->Inf(), -this->Max()));
    EXPECT_TRUE(negativeZero == zero);
    EXPECT_FALSE(Less(negativeZero, zero));
    EXPECT_TRUE(Less(zero, tiny));
    EXPECT_TRUE(Less(-tiny, negativeZero));
    EXPECT_TRUE(Less(this->Of(Exact(kOnes >> 1, -16445)), this->Of(kMinNormalBits)));
    EXPECT_TRUE(Greater(this->Of(Exact(3, 0)), this->Of(Exact(0xbfffffffffffffff, -62))));
    EXPECT_TRUE(Less(T(-3), T(-2.9999999999999996)));
    // Plain comparisons with a NaN are false, != true; the checked ones raise.
    const T nan = this->NaN();
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < T(1) || nan <= T(1) || nan > T(1) || nan >= T(1));
    EXPECT_THROW(Less(nan, T(1)), EInvalidOp);
    EXPECT_THROW(LessEq(T(1), nan), EInvalidOp);
    EXPECT_THROW(Greater(nan, nan), EInvalidOp);
    EXPECT_THROW(GreaterEq(T(0), nan), EInvalidOp);
}

TYPED_TEST(ExtendedOps, RoundingToIntegersIsToNearestEvenOrTowardZero)
{
    struct Row {
        TExtendedBits v;
        std::int64_t round, trunc;
    };
    const Row rows[] = {
        {Exact(5, -1), 2, 2},               // 2.5
        {Exact(7, -1), 4, 3},               // 3.5
        {Negative(Exact(5, -1)), -2, -2},   // -2.5
        {Negative(Exact(11, -2)), -3, -2},  // -2.75
        {Exact(1, -1), 0, 0},               // 0.5
        {Exact(3, -2), 1, 0},               // 0.75
        {Negative(Exact(3, -2)), -1, 0},    // -0.75
        {Exact(kOnes >> 1, -64), 0, 0},     // 0.5 - 2^-64
        {kMinSubnormalBits, 0, 0},
        {kNegativeZeroBits, 0, 0},
        {Exact(1000000000000000000, 0), 1000000000000000000, 1000000000000000000},
        {Exact(kOnes >> 1, -1), std::int64_t(1) << 62, (std::int64_t(1) << 62) - 1},  // 2^62 - 1/2
        {Negative(Exact(1, 63)), INT64_MIN, INT64_MIN},
        {Negative(Exact(kOnes, -1)), INT64_MIN, -INT64_MAX},  // -(2^63 - 1/2): a tie, to the even -2^63
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(Hex(r.v));
        EXPECT_EQ(Round(this->Of(r.v)), r.round);
        EXPECT_EQ(Trunc(this->Of(r.v)), r.trunc);
    }
    EXPECT_THROW(Round(this->Of(Exact(1, 63))), EInvalidOp);
    EXPECT_THROW(Round(this->Of(Exact(kOnes, -1))), EInvalidOp);  // 2^63 - 1/2 rounds to the even 2^63
    EXPECT_EQ(Trunc(this->Of(Exact(kOnes, -1))), INT64_MAX);
    EXPECT_THROW(Trunc(this->Of(Exact(1, 63))), EInvalidOp);
    EXPECT_THROW(Round(this->Of(Negative(Exact(kTop | 1, 0)))), EInvalidOp);  // -2^63 - 1
    EXPECT_THROW(Round(this->NaN()), EInvalidOp);
    EXPECT_THROW(Trunc(-this->Inf()), EInvalidOp);
}

}  // namespace
