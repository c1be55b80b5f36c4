// The bits of an 80-bit extended value, in the x87 memory layout, whichever
// type holds the value: a 64-bit significand with an explicit integer bit
// and a 16-bit word of sign and biased exponent (bias 16383).
//
// Tests, benchmarks and the command line's hexadecimal texts see and make
// exact values through these bits (ext::ToBits / ext::FromBits in
// extended/Extended.h), never through printf("%La") or a copy of a type's
// memory, so that the hardware type and the software type are compared
// by the same means.
#pragma once

#include <cstdint>

struct TExtendedBits {
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0;

    friend constexpr bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

namespace ext {

inline constexpr int kExponentBias = 16383;
inline constexpr std::uint16_t kExponentMask = 0x7fff;  // all ones: infinities and NaNs
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;

// The value of the bits as type T, one of the two 80-bit types (the
// definitions are beside each type). Extended is the default, see
// extended/Extended.h.
template <class T> T FromBits(TExtendedBits bits);

// Room for the longest hexadecimal text, terminating zero not included:
// "-0x" + 16 digits + "." + "p-16385".
inline constexpr int kMaxHexText = 32;

// The exact hexadecimal form with its "0x" prefix, as strtold reads it and as
// the C++ library's std::to_chars writes the x87 long double: the sixteen hex
// digits of the significand, the first before the point, trailing zeros
// dropped, and the power of two of that first digit: "0xc.ccccccccccccccdp-7"
// (0.1), "-0x8p-3" (-1), "0x0.000000000000001p-16385" (the smallest
// subnormal), "0x0p+0", "inf", "-nan". Returns the end of the text.
char* PutHex(char* out, TExtendedBits bits);

}  // namespace ext
