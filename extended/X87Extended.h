// The checked operations on the x87's own 80-bit type, long double on x86
// processors. Elsewhere long double is another format, and nothing here is
// declared.
//
// The checks look at the result first (one well-predicted branch on the hot
// path) and only on the rare non-finite result work out which fault it was.
#pragma once

#include "extended/ExtendedBits.h"
#include "extended/MathFaults.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define LNCHAIN_HAS_X87 1
#endif

namespace ext {

#ifdef LNCHAIN_HAS_X87

inline constexpr bool kHasX87 = true;

// The bytes of a long double are the x87 memory layout: eight bytes of
// significand, two of sign and exponent, then padding.
inline TExtendedBits ToBits(long double v)
{
    TExtendedBits bits;
    std::memcpy(&bits.Significand, &v, 8);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return bits;
}

template <> inline long double FromBits<long double>(TExtendedBits bits)
{
    long double v = 0;
    std::memcpy(&v, &bits.Significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &bits.SignExponent, 2);
    return v;
}

// Classifies a non-finite result of an arithmetic step: a NaN is an invalid
// operation; an infinity made from finite operands is an overflow; an infinity
// carried over from an infinite operand is no fault and is returned as it is.
long double ClassifyNonFinite(long double result, long double a, long double b);

inline bool IsFinite(long double v)
{
    return std::isfinite(v);
}
inline bool IsNaN(long double v)
{
    return std::isnan(v);
}
inline bool IsInf(long double v)
{
    return std::isinf(v);
}
inline bool SignBit(long double v)
{
    return std::signbit(v);
}

inline long double Checked(long double result, long double a, long double b)
{
    if (__builtin_expect(!IsFinite(result), 0))
        return ClassifyNonFinite(result, a, b);
    return result;
}

inline long double Add(long double a, long double b)
{
    return Checked(a + b, a, b);
}
inline long double Sub(long double a, long double b)
{
    return Checked(a - b, a, b);
}
inline long double Mul(long double a, long double b)
{
    return Checked(a * b, a, b);
}

// x/0 is a division by zero, 0/0 (and inf/inf) an invalid operation.
long double DivFault(long double a, long double b);
inline long double Div(long double a, long double b)
{
    const long double q = a / b;
    if (__builtin_expect(!IsFinite(q), 0))
        return DivFault(a, b);
    return q;
}

// Natural logarithm from the C library (not correctly rounded: within one
// unit in the last place): negative or NaN argument is invalid, zero divides
// by zero.
// Out of line: the compiler must not work a constant argument out with its
// own, correctly rounded, logarithm where the program would call logl.
long double Ln(long double x);

// Ordered comparisons: an unordered pair (a NaN on either side) is invalid.
inline void CheckOrdered(long double a, long double b)
{
    if (__builtin_expect(std::isunordered(a, b), 0))
        RaiseInvalidOp();
}
inline bool Less(long double a, long double b)
{
    CheckOrdered(a, b);
    return a < b;
}
inline bool LessEq(long double a, long double b)
{
    CheckOrdered(a, b);
    return a <= b;
}
inline bool Greater(long double a, long double b)
{
    CheckOrdered(a, b);
    return a > b;
}
inline bool GreaterEq(long double a, long double b)
{
    CheckOrdered(a, b);
    return a >= b;
}

inline long double Abs(long double v)
{
    return std::fabs(v);
}
inline long double NextAfter(long double from, long double toward)
{
    return std::nextafter(from, toward);
}

// Conversions to a 64-bit integer. A value outside the 64-bit range, or NaN,
// is an invalid operation (as the x87's integer store reports it).
inline std::int64_t IntegralToInt64(long double integral)
{
    // NaN fails both tests; the range is [-2^63, 2^63).
    if (__builtin_expect(!(integral >= -0x1p63L && integral < 0x1p63L), 0))
        RaiseInvalidOp();
    return std::llrint(integral);  // exact: the value is already an integer
}

// To nearest, ties to even. rint follows the current rounding mode, which the
// program never changes from the default; unlike nearbyint it need not save
// and restore the floating-point environment, which matters for a call made
// for every point of every curve.
inline std::int64_t Round(long double v)
{
    return IntegralToInt64(std::rint(v));
}
inline std::int64_t Trunc(long double v)
{
    return IntegralToInt64(std::trunc(v));
}  // toward zero

// The magnitude (finite, not zero) rounded to nearest, ties to even, at
// `count` (1 to 40) significant decimal digits, written to digits[0..count);
// returns the decimal exponent of the first digit. The C library prints long
// doubles exactly rounded.
int DecimalDigits(long double magnitude, int count, char* digits);

// Reads a whole C-locale number text ("-12.5e-3", "0x1p-70"), correctly
// rounded to nearest, subnormals included; false when the text is not one
// number or the value is beyond the range.
bool ReadNumber(const char* text, long double& value);

#else

inline constexpr bool kHasX87 = false;

#endif

}  // namespace ext
