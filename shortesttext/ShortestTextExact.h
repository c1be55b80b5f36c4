// The exact integer arithmetic under the shortest texts (ShortestText.h), on
// TBigNatural: the powers of ten that scale the fast path, and a value's
// decimal digits rounded down, up and to nearest for the exact conversions.
// Declared apart from ShortestText.h, and defined in ShortestText.cpp, so that
// the tests can hold them against MPFR.
#pragma once

#include "extended/ExtendedBits.h"

namespace shortest {

// The powers 10^-k the fast path scales by: m·2^e takes k = floor(e·log10 2)
// - 1, which for the format's exponents (-16445 for the subnormals to 16384
// - 64) lies within these bounds.
inline constexpr int kMinK = -4953;
inline constexpr int kMaxK = 4913;
inline constexpr int kPowerBits = 126;

// 10^-k = Significand·2^Exponent when Exact, else Significand·2^Exponent is
// 10^-k rounded down to kPowerBits bits. Either way Significand has its top
// bit, 2^(kPowerBits - 1), set.
struct TPowerOfTen {
    unsigned __int128 Significand = 0;
    int Exponent = 0;
    bool Exact = false;
};

// For k from kMinK to kMaxK: worked out on first use and kept, each thread
// its own, so a run makes only the few powers its values need and needs no
// lock.
const TPowerOfTen& PowerOfTen(int k);

// Digits·10^Exponent.
struct TDecimal {
    unsigned __int128 Digits = 0;
    int Exponent = 0;
};

// A finite, non-zero magnitude rounded at 1 to kMaxCount significant decimal
// digits, each way, from its leading digits worked out once. Digits has
// exactly count digits, the last of them in the place 10^Exponent; a carry
// out of the top (9.99… up to 10.0…) moves to the exponent. The same digits
// and exponent as mpfr_get_str gives with MPFR_RNDD, MPFR_RNDU and MPFR_RNDN
// (its exponent is that of the first digit plus one).
class TDecimalRounding {
public:
    static constexpr int kMaxCount = 21;

    // The sign of the bits is left aside.
    explicit TDecimalRounding(TExtendedBits bits);

    TDecimal Down(int count) const;
    TDecimal Up(int count) const;
    // Ties to the even last digit.
    TDecimal Nearest(int count) const;
    // Whether the magnitude has more than count significant digits (and Down
    // and Up differ).
    bool Inexact(int count) const;

private:
    TDecimal Rounded(int count, bool up) const;

    // The first kMaxCount + 1 digits, rounded toward zero, and whether the
    // digits after them are not all zeros: enough to round at kMaxCount
    // digits and fewer.
    unsigned __int128 FLeading = 0;
    bool FInexact = false;
    // Of the first digit.
    int FExponent = 0;
};

}  // namespace shortest
