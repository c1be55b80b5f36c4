// The 80-bit extended floating-point type and the checked operations on it.
//
// Every arithmetic step of the program goes through these functions so that an
// invalid operation, a division by zero and an overflow end the computation at
// the step where they happen, as a typed exception. Underflow, subnormal
// results and inexact rounding pass silently, as they do on the x87 with its
// default masks.
//
// The checks look at the result first (one well-predicted branch on the hot
// path) and only on the rare non-finite result work out which fault it was.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::is_iec559);

// Base of the three floating-point faults; what() is the user-visible message.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

namespace ext {

// Out-of-line, cold: they only run when a fault is raised.
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Classifies a non-finite result of an arithmetic step: a NaN is an invalid
// operation; an infinity made from finite operands is an overflow; an infinity
// carried over from an infinite operand is no fault and is returned as it is.
Extended ClassifyNonFinite(Extended result, Extended a, Extended b);

inline bool IsFinite(Extended v) { return std::isfinite(v); }

inline Extended Checked(Extended result, Extended a, Extended b)
{
    if (__builtin_expect(!IsFinite(result), 0))
        return ClassifyNonFinite(result, a, b);
    return result;
}

inline Extended Add(Extended a, Extended b) { return Checked(a + b, a, b); }
inline Extended Sub(Extended a, Extended b) { return Checked(a - b, a, b); }
inline Extended Mul(Extended a, Extended b) { return Checked(a * b, a, b); }

// x/0 is a division by zero, 0/0 (and inf/inf) an invalid operation.
Extended DivFault(Extended a, Extended b);
inline Extended Div(Extended a, Extended b)
{
    const Extended q = a / b;
    if (__builtin_expect(!IsFinite(q), 0))
        return DivFault(a, b);
    return q;
}

// Natural logarithm: negative or NaN argument is invalid, zero divides by zero.
Extended Ln(Extended x);

// Ordered comparisons: an unordered pair (a NaN on either side) is invalid.
inline void CheckOrdered(Extended a, Extended b)
{
    if (__builtin_expect(std::isunordered(a, b), 0))
        RaiseInvalidOp();
}
inline bool Less(Extended a, Extended b) { CheckOrdered(a, b); return a < b; }
inline bool LessEq(Extended a, Extended b) { CheckOrdered(a, b); return a <= b; }
inline bool Greater(Extended a, Extended b) { CheckOrdered(a, b); return a > b; }
inline bool GreaterEq(Extended a, Extended b) { CheckOrdered(a, b); return a >= b; }

inline Extended Abs(Extended v) { return std::fabs(v); }

// Conversions to a 64-bit integer. A value outside the 64-bit range, or NaN,
// is an invalid operation (as the x87's integer store reports it).
inline std::int64_t IntegralToInt64(Extended integral)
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
inline std::int64_t Round(Extended v) { return IntegralToInt64(std::rint(v)); }
inline std::int64_t Trunc(Extended v) { return IntegralToInt64(std::trunc(v)); }  // toward zero

// The exact bits of an extended value, in the x87 memory layout: the 64-bit
// significand with its explicit integer bit, then the sign and the exponent
// (bias 16383; 0 for zeros and subnormals, 32767 for infinities and NaN).
struct TExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0;
};

inline TExtendedBits ToBits(Extended v)
{
    TExtendedBits bits;
    std::memcpy(&bits.Significand, &v, sizeof bits.Significand);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&v) + sizeof bits.Significand,
                sizeof bits.SignExponent);
    return bits;
}

inline Extended FromBits(TExtendedBits bits)
{
    Extended v = 0;  // the padding bytes of the type stay zero
    std::memcpy(&v, &bits.Significand, sizeof bits.Significand);
    std::memcpy(reinterpret_cast<char*>(&v) + sizeof bits.Significand, &bits.SignExponent,
                sizeof bits.SignExponent);
    return v;
}

}  // namespace ext
