// Exact conversions between the 80-bit types and MPFR numbers, and the
// rounding of an MPFR number to the 80-bit format, for the tests, whose
// independent oracle MPFR is. Only the bits of the value are used (ext::ToBits /
// ext::FromBits), never a long double, so they are the same on every
// processor.
#pragma once

#include "extended/Extended.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdint.h>  // before mpfr.h: it declares the intmax_t functions then

#include <mpfr.h>

namespace ext {

// MPFR counts exponents for significands in [1/2, 1): the format's largest
// values are below 2^16384 and its smallest subnormal is 2^-16445.
inline constexpr mpfr_exp_t kMpfrEmax = 16384;
inline constexpr mpfr_exp_t kMpfrEmin = -16444;

// MPFR's exponent range narrowed to the format's while it lives, so that
// results overflow and underflow where the format's would.
class TMpfrFormatRange {
public:
    TMpfrFormatRange() : FEmin(mpfr_get_emin()), FEmax(mpfr_get_emax())
    {
        mpfr_set_emin(kMpfrEmin);
        mpfr_set_emax(kMpfrEmax);
    }
    ~TMpfrFormatRange()
    {
        mpfr_set_emin(FEmin);
        mpfr_set_emax(FEmax);
    }
    TMpfrFormatRange(const TMpfrFormatRange&) = delete;
    TMpfrFormatRange& operator=(const TMpfrFormatRange&) = delete;

private:
    mpfr_exp_t FEmin;
    mpfr_exp_t FEmax;
};

// target = v, exactly when target has at least 64 bits.
template <class T> void SetMpfr(mpfr_ptr target, T v)
{
    const TExtendedBits bits = ToBits(v);
    const int sign = (bits.SignExponent & kSignBit) ? -1 : 1;
    const int exponent = bits.SignExponent & kExponentMask;
    if (exponent == kExponentMask)
    {
        if ((bits.Significand << 1) == 0)
            mpfr_set_inf(target, sign);
        else
            mpfr_set_nan(target);
        return;
    }
    if (bits.Significand == 0)
    {
        mpfr_set_zero(target, sign);
        return;
    }
    // Subnormals have the exponent of the smallest normals.
    mpfr_set_uj_2exp(target, bits.Significand, std::max(exponent, 1) - kExponentBias - 63, MPFR_RNDN);
    if (sign < 0)
        mpfr_neg(target, target, MPFR_RNDN);
}

// The value of v as type T. v must be a value of the format: at most 64
// significant bits, within the range, and no finer than the smallest
// subnormal (as RoundToFormat leaves it). A NaN becomes the default NaN.
template <class T = Extended> T GetMpfr(mpfr_srcptr v)
{
    const std::uint16_t sign = mpfr_signbit(v) ? kSignBit : 0;
    if (mpfr_nan_p(v))
        return FromBits<T>({0xc000000000000000, 0xffff});
    if (mpfr_inf_p(v))
        return FromBits<T>({kIntegerBit, std::uint16_t(sign | kExponentMask)});
    if (mpfr_zero_p(v))
        return FromBits<T>({0, sign});
    mpz_t z;
    mpz_init(z);
    mpfr_exp_t power = mpfr_get_z_2exp(z, v);  // v = z·2^power
    // A wide number's trailing zeros go into the exponent.
    const mp_bitcnt_t zeros = mpz_scan1(z, 0);
    mpz_tdiv_q_2exp(z, z, zeros);
    power += static_cast<mpfr_exp_t>(zeros);
    std::uint64_t magnitude = 0;
    mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, z);
    mpz_clear(z);
    const int shift = std::countl_zero(magnitude);
    // The biased exponent of the top bit.
    const long exponent = static_cast<long>(power) + 63 - shift + kExponentBias;
    if (exponent >= 1)
        return FromBits<T>({magnitude << shift, std::uint16_t(sign | exponent)});
    return FromBits<T>({(magnitude << shift) >> (1 - exponent), sign});
}

// v rounded to nearest (ties to even) in the format: 64 bits, subnormals,
// overflow to an infinity, underflow to zero.
template <class T = Extended> T RoundToFormat(mpfr_srcptr v)
{
    mpfr_t target;
    mpfr_init2(target, 64);
    // First to 64 bits in the wide range, then into the narrow one: the
    // ternary value carried along lets MPFR round a subnormal result
    // correctly, without a second rounding error.
    int ternary = mpfr_set(target, v, MPFR_RNDN);
    T result;
    {
        TMpfrFormatRange range;
        ternary = mpfr_check_range(target, ternary, MPFR_RNDN);
        mpfr_subnormalize(target, ternary, MPFR_RNDN);
        result = GetMpfr<T>(target);
    }
    mpfr_clear(target);
    return result;
}

}  // namespace ext
