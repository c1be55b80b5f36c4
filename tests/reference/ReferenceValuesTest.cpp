// Both references, MPFR alone (the oracle) and the fast one, against
// constants worked out independently (bc -l with 45 digits, checked again
// with Python's decimal module); the oracle's rounding in the extended
// exponent range; the definition of correct digits.
#include "ReadBack.h"

#include "reference/Reference.h"
#include "ReferenceOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace ext::literals;

Extended Decimal(const char* text)
{
    return *ReadBack(text);
}

// The reference with an infinite bound: its exact path answers everything.
class TExactReference : public TReference {
public:
    TExactReference() : TReference(kExactOnly) {}
};

template <typename T>
class BothReferences : public testing::Test {};
using ReferenceKinds = testing::Types<TReferenceOracle, TReference, TExactReference>;
TYPED_TEST_SUITE(BothReferences, ReferenceKinds);

TYPED_TEST(BothReferences, CorrectlyRoundedAgainstIndependentConstants)
{
    const struct {
        Extended x;
        const char* ln;
    } rows[] = {
        {1.0_ext, "0.6931471805599453094172321214581765680755"},     // ln 2
        {0.5_ext, "0.4054651081081643819780131154643491365720"},     // ln 1.5
        {-0.25_ext, "-0.2876820724517809274392190059938274315035"},  // ln 0.75
        // -0.4 is not exact in binary: the stored x is -0.40000000000000000000542,
        // whose logarithm lies 0.40 ulp from the extended value nearest to
        // ln 0.6 (ln 0.6 itself 0.23 ulp), so both round to the same value.
        {-0.4_ext, "-0.5108256237659906832055140963036619348781"},  // ln 0.6
        // The largest extended: ln(1 + x) = 16384 ln 2 + ln(1 - 2^-64), the
        // second term far below the half ulp (0.79 ulp above the lower neighbour).
        {std::numeric_limits<Extended>::max(), "11356.52340629414394949193107797076489135"},
        // The smallest subnormal: ln(1 + x) = x - x²/2 + ... rounds to x.
        {std::numeric_limits<Extended>::denorm_min(), "3.6451995318824746025e-4951"},
        {0.0_ext, "0"},
    };
    TypeParam reference;
    for (const auto& row : rows)
    {
        ASSERT_TRUE(reference.Set(row.x));
        EXPECT_TRUE(SameBits(reference.Rounded(), Decimal(row.ln))) << row.ln;
    }
}

TYPED_TEST(BothReferences, UndefinedAtAndBelowMinusOne)
{
    TypeParam reference;
    EXPECT_FALSE(reference.Set(-1.0_ext));
    EXPECT_FALSE(reference.Defined());
    EXPECT_FALSE(reference.Set(-1.5_ext));
    EXPECT_FALSE(reference.Set(std::numeric_limits<Extended>::infinity()));
    EXPECT_TRUE(reference.Set(ext::NextAfter(-1.0_ext, 0.0_ext)));
}

TYPED_TEST(BothReferences, ErrorIsTheExactDifferenceRounded)
{
    TypeParam reference;
    ASSERT_TRUE(reference.Set(1.0_ext));
    // 3/4 - ln 2, by hand from the 45-digit ln 2.
    EXPECT_TRUE(
        SameBits(reference.ErrorOf(0.75_ext), Decimal("0.05685281944005469058276787854182343192450")));
    // The extended value nearest to ln 2 differs from it by less than half
    // an ulp (2^-65 ~ 2.7e-20), and the error shows by how much.
    const Extended nearest = Decimal("0.6931471805599453094172321214581765680755");
    const Extended error = reference.ErrorOf(nearest);
    EXPECT_NE(error, 0.0_ext);
    EXPECT_LE(ext::Abs(error), 0x1p-65_ext);
}

// Near 0 an approximation equal to x errs by x²/2 - x³/3 + ..., which is
// |x|/2 of ln(1 + x): far below 2^-320 of it for these x. These x have one or
// two significant bits, so x·x/2 is exact, and the next term, 2^-399 of it
// or less, cannot move its rounding.
TYPED_TEST(BothReferences, TheErrorOfXItselfNearZero)
{
    TypeParam reference;
    for (const Extended x : {0x1p-400_ext, -0x1p-400_ext, 0x1.8p-5000_ext, -0x1p-7999_ext})
    {
        ASSERT_TRUE(reference.Set(x));
        EXPECT_TRUE(SameBits(reference.Rounded(), x));
        EXPECT_TRUE(SameBits(reference.ErrorOf(x), x * x / 2)) << static_cast<double>(x);
        EXPECT_EQ(reference.DigitsOf(x).Text(), "19");
    }
}

TEST(ReferenceOracle, RoundsSubnormalsOnceWithTheExtendedRange)
{
    const Extended smallest = std::numeric_limits<Extended>::denorm_min();  // 2^-16445
    const struct {
        const char* value;  // multiples of 2^-16445
        Extended expected;
    } rows[] = {
        {"1.25", smallest},
        {"1.5", 2 * smallest},  // a tie: to the even significand
        {"2.5", 2 * smallest},
        // Just above a tie: rounding first to 64 bits would make it one.
        {"2.5000000000000000000000001", 3 * smallest},
        // Just above half the smallest subnormal: rounding first to 64 bits
        // would make it an exact half and then round it to zero.
        {"0.5000000000000000000000001", smallest},
        {"0.5", 0.0_ext},
    };
    for (const auto& row : rows)
    {
        mpfr_t value;
        mpfr_init2(value, 200);
        mpfr_set_str(value, row.value, 10, MPFR_RNDN);
        mpfr_mul_2si(value, value, -16445, MPFR_RNDN);
        EXPECT_TRUE(SameBits(RoundToExtended(value), row.expected)) << row.value;
        mpfr_clear(value);
    }
}

TYPED_TEST(BothReferences, CorrectDigits)
{
    TypeParam reference;
    ASSERT_TRUE(reference.Set(1.0_ext));
    const auto digits = [&](Extended approx) { return reference.DigitsOf(approx).Text(); };
    // |3/4 - ln 2| / ln 2 = 0.082: one digit; 52/75 (0.000268): three.
    EXPECT_EQ(digits(0.75_ext), "1");
    EXPECT_EQ(digits(52.0_ext / 75), "3");
    EXPECT_EQ(digits(-0.75_ext), "0");
    // The nearest extended value scores the cap.
    EXPECT_EQ(digits(Decimal("0.6931471805599453094172321214581765680755")), "19");
    ASSERT_TRUE(reference.Set(0.0_ext));
    EXPECT_EQ(digits(0.0_ext), "exact");
    EXPECT_EQ(digits(1e-30_ext), "0");
}

}  // namespace
