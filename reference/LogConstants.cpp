#include "reference/LogConstants.h"

#include <mpfr.h>

#include <cfloat>

namespace ref {

namespace {

// Far more than the two words of 64 bits that are kept.
constexpr mpfr_prec_t kWorkBits = 256;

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
    const Extended hi = mpfr_get_ld(value, MPFR_RNDN);
    TNumber hiExact(LDBL_MANT_DIG);
    mpfr_set_ld(*hiExact, hi, MPFR_RNDN);
    mpfr_sub(*rest, value, *hiExact, MPFR_RNDN);  // exact: hi is the leading part of value
    return {hi, mpfr_get_ld(*rest, MPFR_RNDN)};
}

// value rounded to `bits` significant bits, then the rest of it.
Extended Rounded(mpfr_ptr value, mpfr_prec_t bits, mpfr_ptr rest)
{
    TNumber head(bits);
    mpfr_set(*head, value, MPFR_RNDN);
    mpfr_sub(rest, value, *head, MPFR_RNDN);
    return mpfr_get_ld(*head, MPFR_RNDN);  // exact: at most 64 bits
}

TLogConstants Make()
{
    TLogConstants c;
    for (int i = kFirstIndex; i <= kLastIndex; ++i)
    {
        TLogTableEntry& entry = c.Table[i - kFirstIndex];
        TNumber center(LDBL_MANT_DIG);
        mpfr_set_si_2exp(*center, i, -kTableBits, MPFR_RNDN);
        mpfr_add_ui(*center, *center, 1, MPFR_RNDN);  // exact
        TNumber reciprocal(32);
        mpfr_ui_div(*reciprocal, 1, *center, MPFR_RNDN);
        entry.Reciprocal = mpfr_get_ld(*reciprocal, MPFR_RNDN);
        TNumber log(kWorkBits);
        mpfr_log(*log, *reciprocal, MPFR_RNDN);
        mpfr_neg(*log, *log, MPFR_RNDN);
        entry.MinusLogReciprocal = Pair(*log);
    }

    TNumber ln2(kWorkBits), rest(kWorkBits), rest2(kWorkBits);
    mpfr_const_log2(*ln2, MPFR_RNDN);
    c.Ln2Head = Rounded(*ln2, 48, *rest);
    c.Ln2Middle = Rounded(*rest, 48, *rest2);
    c.Ln2Tail = mpfr_get_ld(*rest2, MPFR_RNDN);

    for (int k = 1; k <= kTaylorTerms; ++k)
    {
        TNumber coefficient(kWorkBits);
        mpfr_set_si(*coefficient, k % 2 != 0 ? 1 : -1, MPFR_RNDN);
        mpfr_div_ui(*coefficient, *coefficient, static_cast<unsigned long>(k), MPFR_RNDN);
        c.Taylor[k] = Pair(*coefficient);
    }

    for (int j = 0; j < static_cast<int>(c.TenthPowerBelow.size()); ++j)
    {
        TNumber power(kWorkBits), bound(LDBL_MANT_DIG);
        mpfr_ui_pow_ui(*power, 10, static_cast<unsigned long>(j), MPFR_RNDN);  // exact
        mpfr_ui_div(*bound, 1, *power, MPFR_RNDD);
        c.TenthPowerBelow[j] = mpfr_get_ld(*bound, MPFR_RNDN);
        mpfr_ui_div(*bound, 1, *power, MPFR_RNDU);
        c.TenthPowerAbove[j] = mpfr_get_ld(*bound, MPFR_RNDN);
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
