// The fast path's constants, made by the exact path, against the same
// constants made with MPFR the way the reference once made them itself: each
// rounded to nearest at 256 bits, then split into 64-bit (or 48-bit) pieces;
// the powers of ten rounded down and up. Bit for bit, every one of them.
#include "reference/LogConstants.h"

#include "ExtendedMpfr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace ref;

constexpr mpfr_prec_t kWorkBits = 256;
constexpr mpfr_prec_t kFormatBits = 64;

// An MPFR number for the scope of a block.
class TNumber {
public:
    explicit TNumber(mpfr_prec_t bits) { mpfr_init2(FValue, bits); }
    ~TNumber() { mpfr_clear(FValue); }
    TNumber(const TNumber&) = delete;
    TNumber& operator=(const TNumber&) = delete;
    mpfr_ptr operator*() { return FValue; }

private:
    mpfr_t FValue;
};

TDoubleWord Pair(mpfr_ptr value)
{
    TNumber rest(kWorkBits);
    const TReal hi = ext::RoundToFormat<TReal>(value);
    TNumber hiExact(kFormatBits);
    ext::SetMpfr(*hiExact, hi);
    mpfr_sub(*rest, value, *hiExact, MPFR_RNDN);
    return {hi, ext::RoundToFormat<TReal>(*rest)};
}

TReal Rounded(mpfr_ptr value, mpfr_prec_t bits, mpfr_ptr rest)
{
    TNumber head(bits);
    mpfr_set(*head, value, MPFR_RNDN);
    mpfr_sub(rest, value, *head, MPFR_RNDN);
    return ext::RoundToFormat<TReal>(*head);
}

TLogConstants MpfrConstants()
{
    TLogConstants c;
    for (int i = kFirstIndex; i <= kLastIndex; ++i)
    {
        TLogTableEntry& entry = c.Table[i - kFirstIndex];
        TNumber center(kFormatBits);
        mpfr_set_si_2exp(*center, i, -kTableBits, MPFR_RNDN);
        mpfr_add_ui(*center, *center, 1, MPFR_RNDN);
        TNumber reciprocal(32);
        mpfr_ui_div(*reciprocal, 1, *center, MPFR_RNDN);
        entry.Reciprocal = ext::RoundToFormat<TReal>(*reciprocal);
        TNumber log(kWorkBits);
        mpfr_log(*log, *reciprocal, MPFR_RNDN);
        mpfr_neg(*log, *log, MPFR_RNDN);
        entry.MinusLogReciprocal = Pair(*log);
    }
    TNumber ln2(kWorkBits), rest(kWorkBits), rest2(kWorkBits);
    mpfr_const_log2(*ln2, MPFR_RNDN);
    c.Ln2Head = Rounded(*ln2, 48, *rest);
    c.Ln2Middle = Rounded(*rest, 48, *rest2);
    c.Ln2Tail = ext::RoundToFormat<TReal>(*rest2);
    for (int k = 1; k <= kTaylorTerms; ++k)
    {
        TNumber coefficient(kWorkBits);
        mpfr_set_si(*coefficient, k % 2 != 0 ? 1 : -1, MPFR_RNDN);
        mpfr_div_ui(*coefficient, *coefficient, static_cast<unsigned long>(k), MPFR_RNDN);
        c.Taylor[k] = Pair(*coefficient);
    }
    for (int j = 0; j < static_cast<int>(c.TenthPowerBelow.size()); ++j)
    {
        TNumber power(kWorkBits), bound(kFormatBits);
        mpfr_ui_pow_ui(*power, 10, static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_ui_div(*bound, 1, *power, MPFR_RNDD);
        c.TenthPowerBelow[j] = ext::RoundToFormat<TReal>(*bound);
        mpfr_ui_div(*bound, 1, *power, MPFR_RNDU);
        c.TenthPowerAbove[j] = ext::RoundToFormat<TReal>(*bound);
    }
    return c;
}

std::string Hex(TReal v)
{
    char text[ext::kMaxHexText + 1] = {};
    ext::PutHex(text, ext::ToBits(v));
    return text;
}

// Equal values with equal bits; a zero's sign is the one thing allowed to
// differ (the table's ln 1 and the low words of exact Taylor coefficients
// such as -1/2, zeros that never decide a sum's sign).
void ExpectSame(TReal made, TReal mpfr, const std::string& what)
{
    if (made == 0 && mpfr == 0)
        return;
    EXPECT_EQ(Hex(made), Hex(mpfr)) << what;
}

TEST(LogConstants, EqualMpfrBitForBit)
{
    const TLogConstants& made = LogConstants();
    const TLogConstants mpfr = MpfrConstants();
    for (int i = kFirstIndex; i <= kLastIndex; ++i)
    {
        const std::string what = "table entry " + std::to_string(i);
        const TLogTableEntry& a = made.Table[i - kFirstIndex];
        const TLogTableEntry& b = mpfr.Table[i - kFirstIndex];
        ExpectSame(a.Reciprocal, b.Reciprocal, what + ", reciprocal");
        ExpectSame(a.MinusLogReciprocal.Hi, b.MinusLogReciprocal.Hi, what + ", high word");
        ExpectSame(a.MinusLogReciprocal.Lo, b.MinusLogReciprocal.Lo, what + ", low word");
    }
    ExpectSame(made.Ln2Head, mpfr.Ln2Head, "ln 2, head");
    ExpectSame(made.Ln2Middle, mpfr.Ln2Middle, "ln 2, middle");
    ExpectSame(made.Ln2Tail, mpfr.Ln2Tail, "ln 2, tail");
    for (int k = 1; k <= kTaylorTerms; ++k)
    {
        ExpectSame(made.Taylor[k].Hi, mpfr.Taylor[k].Hi, "1/" + std::to_string(k) + ", high word");
        ExpectSame(made.Taylor[k].Lo, mpfr.Taylor[k].Lo, "1/" + std::to_string(k) + ", low word");
    }
    for (std::size_t j = 0; j < made.TenthPowerBelow.size(); ++j)
    {
        ExpectSame(made.TenthPowerBelow[j], mpfr.TenthPowerBelow[j], "10^-" + std::to_string(j) + " below");
        ExpectSame(made.TenthPowerAbove[j], mpfr.TenthPowerAbove[j], "10^-" + std::to_string(j) + " above");
    }
}

// The checks above are not vacuous: the pieces are what they claim to be.
TEST(LogConstants, PiecesHaveTheirShapes)
{
    const TLogConstants& c = LogConstants();
#ifdef LNCHAIN_HAS_X87  // the values written as long double literals
    // ln 2 = 0x0.b17217f7d1cf79abc9e3...: to 48 bits the next digit, 7, rounds down.
    EXPECT_EQ(c.Ln2Head, 0xb.17217f7d1cfp-4L);
    EXPECT_EQ(c.Taylor[3].Hi, 1.0L / 3);
    EXPECT_EQ(c.Taylor[2].Hi, -0.5L);
    EXPECT_EQ(c.Taylor[2].Lo, 0.0L);
    EXPECT_EQ(c.TenthPowerBelow[0], 1.0L);
    EXPECT_EQ(c.TenthPowerAbove[0], 1.0L);
    for (int j = 1; j <= 19; ++j)
        EXPECT_LT(c.TenthPowerBelow[j], std::pow(10.0L, -j) * (1 + 0x1p-62L));
#endif
    // 10^-j is never a binary fraction: the two bounds are neighbours.
    for (int j = 1; j <= 19; ++j)
        EXPECT_EQ(ext::ToBits(ext::NextAfter(c.TenthPowerBelow[j], TReal(1))), ext::ToBits(c.TenthPowerAbove[j])) << j;
}

}  // namespace
