// A natural number of any size, for exact conversions between decimal and
// the 80-bit format (up to 10^±4951 and 2^±16445, with the digits of a long
// text on top) and for fixed-point work that needs more than 128 bits.
//
// The value is held as 64-bit limbs, least significant first, with no zero
// limb at the top (zero has none). Everything is plain integer arithmetic on
// the limbs, so the results are the same on every processor, whatever its
// byte order or its long double. Schoolbook algorithms: the numbers the
// conversions need are at most a few hundred limbs long.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

class TBigNatural {
public:
    TBigNatural() = default;
    TBigNatural(std::uint64_t value);
    TBigNatural(unsigned __int128 value);

    bool IsZero() const { return FLimbs.empty(); }
    // The number of bits up to the highest set one (0 for zero).
    int BitLength() const;
    // The place of the lowest set bit, -1 for zero: x has no bits below
    // place n exactly when LowestSetBit() >= n or x is zero.
    int LowestSetBit() const;
    std::uint64_t Low64() const { return Limb(0); }
    // Bits 64·index to 64·index + 63 (0 above the top).
    std::uint64_t Limb(std::size_t index) const { return index < FLimbs.size() ? FLimbs[index] : 0; }

    friend TBigNatural operator+(const TBigNatural& a, const TBigNatural& b);
    // a - b for a >= b (the difference must be natural).
    friend TBigNatural operator-(const TBigNatural& a, const TBigNatural& b);
    friend TBigNatural operator*(const TBigNatural& a, const TBigNatural& b);
    TBigNatural& operator+=(const TBigNatural& b) { return *this = *this + b; }
    TBigNatural& operator-=(const TBigNatural& b) { return *this = *this - b; }
    TBigNatural& operator*=(const TBigNatural& b) { return *this = *this * b; }

    // In place, by one limb.
    TBigNatural& MulSmall(std::uint64_t factor);
    TBigNatural& AddSmall(std::uint64_t term);
    // Divides in place by divisor (not zero) and returns the remainder.
    std::uint64_t DivSmall(std::uint64_t divisor);
    // In place, the remainder modulo 2^count (count >= 0).
    TBigNatural& KeepLowBits(int count);

    friend TBigNatural operator<<(const TBigNatural& a, int places);
    // Rounded down.
    friend TBigNatural operator>>(const TBigNatural& a, int places);
    TBigNatural& operator<<=(int places) { return *this = *this << places; }
    TBigNatural& operator>>=(int places) { return *this = *this >> places; }

    friend std::strong_ordering operator<=>(const TBigNatural& a, const TBigNatural& b);
    friend bool operator==(const TBigNatural& a, const TBigNatural& b) = default;

    static TBigNatural Pow(std::uint64_t base, unsigned exponent);
    static TBigNatural Pow10(unsigned exponent) { return Pow(10, exponent); }

    // a = quotient·b + remainder with remainder < b; b must not be zero.
    static void DivMod(const TBigNatural& a, const TBigNatural& b, TBigNatural& quotient,
                       TBigNatural& remainder);

private:
    void Trim();
    TBigNatural Square() const;

    std::vector<std::uint64_t> FLimbs;
};
