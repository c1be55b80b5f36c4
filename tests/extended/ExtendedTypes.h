// What the tests of the extended arithmetic share: the two 80-bit types as a
// list for typed tests, and exact values written as m·2^p.
#pragma once

#include "extended/Extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

// Both types side by side wherever the x87 exists, the software type alone
// elsewhere.
#ifdef LNCHAIN_HAS_X87
using TExtendedTypes = ::testing::Types<long double, TSoftExtended>;
#else
using TExtendedTypes = ::testing::Types<TSoftExtended>;
#endif

struct TExtendedTypeNames {
    template <class T> static std::string GetName(int)
    {
        return std::is_same_v<T, TSoftExtended> ? "Soft" : "X87";
    }
};

// The bits of m·2^power (m not zero), which must be a value of the format:
// a normal number, or a subnormal whose bits all lie at or above 2^-16445.
constexpr TExtendedBits Exact(std::uint64_t m, int power)
{
    const int shift = std::countl_zero(m);
    const int exponent = power + 63 - shift + ext::kExponentBias;  // of the top bit
    if (exponent >= ext::kExponentMask)
        throw std::logic_error("beyond the extended range");
    if (exponent >= 1)
        return {m << shift, static_cast<std::uint16_t>(exponent)};
    const int down = 1 - exponent;
    if (down > 63 || ((m << shift) & ((std::uint64_t(1) << down) - 1)) != 0)
        throw std::logic_error("below the smallest subnormal");
    return {(m << shift) >> down, 0};
}
constexpr TExtendedBits Negative(TExtendedBits bits)
{
    return {bits.Significand, static_cast<std::uint16_t>(bits.SignExponent ^ ext::kSignBit)};
}

inline constexpr TExtendedBits kZeroBits{0, 0};
inline constexpr TExtendedBits kNegativeZeroBits{0, ext::kSignBit};
inline constexpr TExtendedBits kInfinityBits{ext::kIntegerBit, ext::kExponentMask};
inline constexpr TExtendedBits kMaxBits{~std::uint64_t(0), 0x7ffe};
inline constexpr TExtendedBits kMinNormalBits{ext::kIntegerBit, 1};
inline constexpr TExtendedBits kMinSubnormalBits{1, 0};
// What every invalid operation gives on the x87: the negative quiet NaN
// with only the two top bits of the significand set.
inline constexpr TExtendedBits kDefaultNaNBits{0xc000000000000000, 0xffff};

inline std::string Hex(TExtendedBits bits)
{
    char text[ext::kMaxHexText];
    return std::string(text, ext::PutHex(text, bits));
}
template <class T> std::string Hex(T value)
{
    return Hex(ext::ToBits(value));
}
