#include "reference/LogConstants.h"

#include "extendedmpfr/ExtendedMpfr.h"

namespace ref {

namespace {

// Far more than the two words of 64 bits that are kept.
constexpr mpfr_prec_t kWorkBits = 256;
// The 80-bit format's significand.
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

// hi = the value rounded to 64 bits, lo = the rest rounded to 64 bits: the
// pair is within 2^-64·|lo| + 2^-256·|value| ≤ 1.01·2^-128·|value|.
TDoubleWord Pair(mpfr_ptr value)
{
    TNumber rest(kWorkBits);
    const TReal hi = ext::RoundToFormat<TReal>(value);
    TNumber hiExact(kFormatBits);
    ext::SetMpfr(*hiExact, hi);
    mpfr_sub(*rest, value, *hiExact, MPFR_RNDN);  // exact: hi is the leading part of value
    return {hi, ext::RoundToFormat<TReal>(*rest)};
}

// value rounded to `bits` significant bits, then the rest of it.
TReal Rounded(mpfr_ptr value, mpfr_prec_t bits, mpfr_ptr rest)
{
    TNumber head(bits);
    mpfr_set(*head, value, MPFR_RNDN);
    mpfr_sub(rest, value, *head, MPFR_RNDN);
    return ext::RoundToFormat<TReal>(*head);  // exact: at most 64 bits
}

TLogConstants Make()
{
    TLogConstants c;
    for (int i = kFirstIndex; i <= kLastIndex; ++i)
    {
        TLogTableEntry& entry = c.Table[i - kFirstIndex];
        TNumber center(kFormatBits);
        mpfr_set_si_2exp(*center, i, -kTableBits, MPFR_RNDN);
        mpfr_add_ui(*center, *center, 1, MPFR_RNDN);  // exact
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
        mpfr_ui_pow_ui(*power, 10, static_cast<unsigned long>(j), MPFR_RNDN);  // exact
        mpfr_ui_div(*bound, 1, *power, MPFR_RNDD);
        c.TenthPowerBelow[j] = ext::RoundToFormat<TReal>(*bound);
        mpfr_ui_div(*bound, 1, *power, MPFR_RNDU);
        c.TenthPowerAbove[j] = ext::RoundToFormat<TReal>(*bound);
    }
    return c;
}

}  // namespace

const TLogConstants& LogConstants()
{
    static const TLogConstants constants = Make();
    return constants;
}

}  // namespace ref
