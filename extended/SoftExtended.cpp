// The software 80-bit type: everything outside the inline common case.
#include "extended/SoftExtended.h"

#include <ostream>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr u64 kQuietBit = ext::kIntegerBit >> 1;

}  // namespace

TSoftExtended::TUnpacked TSoftExtended::Unpack(TSoftExtended v)
{
    const unsigned sign = v.FSignExponent & ext::kSignBit;
    const int exponent = v.FSignExponent & ext::kExponentMask;
    if (exponent != 0)
        return {sign, exponent, v.FSignificand};
    // A subnormal: significand·2^(1 - bias - 63) with leading zeros.
    const int shift = std::countl_zero(v.FSignificand);
    return {sign, 1 - shift, v.FSignificand << shift};
}

TSoftExtended TSoftExtended::RoundPack(unsigned sign, int exponent, u128 significand, bool sticky)
{
    if (exponent >= 1)
    {
        u64 high = static_cast<u64>(significand >> 64);
        const u64 rest = static_cast<u64>(significand) | u64(sticky);
        high += RoundsUp(high, rest);
        if (high == 0)
        {
            high = ext::kIntegerBit;
            ++exponent;
        }
        if (exponent >= ext::kExponentMask)
            return Infinity(sign != 0);  // overflow rounds to the infinity when rounding to nearest
        return Raw(high, sign | unsigned(exponent));
    }
    // Subnormal: the unit of the result is 2^(1 - bias - 63), so the
    // significand moves 65 - exponent places down instead of 64.
    const int shift = 65 - exponent;
    if (shift > 128)
        return Raw(0, sign);  // below half the smallest subnormal
    const u64 kept = shift == 128 ? 0 : static_cast<u64>(significand >> shift);
    const u128 below = shift == 128 ? significand : significand & ((u128(1) << shift) - 1);
    const u128 half = u128(1) << (shift - 1);
    const bool above = below > half || (below == half && sticky);
    const bool tie = below == half && !sticky;
    const u64 result = kept + u64(above || (tie && (kept & 1)));
    // Rounding up to 2^63 gives the smallest normal, whose exponent is 1.
    return Raw(result, sign | unsigned(result >> 63));
}

TSoftExtended TSoftExtended::PropagateNaN(TSoftExtended a, TSoftExtended b)
{
    // The x87 returns the NaN operand made quiet; of two NaNs the quiet one,
    // and of two alike the one with the larger significand. (Between two
    // NaNs with the same significand the x87's choice follows the order in
    // which the compiler happened to load the operands.)
    TSoftExtended result = a;
    if (!a.IsNaN())
        result = b;
    else if (b.IsNaN())
    {
        const bool quietA = (a.FSignificand & kQuietBit) != 0;
        const bool quietB = (b.FSignificand & kQuietBit) != 0;
        if (quietA != quietB ? quietB : b.FSignificand > a.FSignificand)
            result = b;
    }
    result.FSignificand |= kQuietBit;
    return result;
}

TSoftExtended TSoftExtended::AddSlow(TSoftExtended a, TSoftExtended b, unsigned signFlip)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const unsigned signA = a.FSignExponent & ext::kSignBit;
    const unsigned signB = (b.FSignExponent ^ signFlip) & ext::kSignBit;
    if (a.IsInf())
        return b.IsInf() && signA != signB ? DefaultNaN() : a;
    if (b.IsInf())
        return Infinity(signB != 0);
    if (a.IsZero())
    {
        if (b.IsZero())
            return Raw(0, signA & signB);  // -0 only when both are -0
        return Raw(b.FSignificand, signB | (b.FSignExponent & ext::kExponentMask));
    }
    if (b.IsZero())
        return a;

    TUnpacked x = Unpack(a);
    TUnpacked y = Unpack(b);
    y.Sign = signB;
    if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand))
    {
        const TUnpacked t = x;
        x = y;
        y = t;
    }
    // The larger at bit 125: a carry fits, and 62 bits below the result's
    // last place hold the aligned smaller one. Bits shifted out of the frame
    // are folded into its lowest bit, which keeps the rounding right: the
    // difference then never lands exactly on a half or on a whole unit.
    const u128 wideX = static_cast<u128>(x.Significand) << 62;
    u128 wideY = static_cast<u128>(y.Significand) << 62;
    const int shift = x.Exponent - y.Exponent;
    if (shift >= 128)
        wideY = 1;
    else if (shift > 0)
        wideY = (wideY >> shift) | u128((wideY & ((u128(1) << shift) - 1)) != 0);
    u128 sum = x.Sign == y.Sign ? wideX + wideY : wideX - wideY;
    if (sum == 0)
        return TSoftExtended();
    const int zeros = LeadingZeros(sum);
    sum <<= zeros;
    return RoundPack(x.Sign, x.Exponent + 2 - zeros, sum, false);
}

TSoftExtended TSoftExtended::MulSlow(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const unsigned sign = (a.FSignExponent ^ b.FSignExponent) & ext::kSignBit;
    if (a.IsInf() || b.IsInf())
        return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(sign != 0);
    if (a.IsZero() || b.IsZero())
        return Raw(0, sign);
    const TUnpacked x = Unpack(a);
    const TUnpacked y = Unpack(b);
    u128 product = static_cast<u128>(x.Significand) * y.Significand;
    const int low = static_cast<int>(static_cast<u64>(product >> 127) ^ 1);
    product <<= low;
    return RoundPack(sign, x.Exponent + y.Exponent - ext::kExponentBias + 1 - low, product, false);
}

TSoftExtended TSoftExtended::DivSlow(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    const unsigned sign = (a.FSignExponent ^ b.FSignExponent) & ext::kSignBit;
    if (a.IsInf())
        return b.IsInf() ? DefaultNaN() : Infinity(sign != 0);
    if (b.IsInf())
        return Raw(0, sign);
    if (b.IsZero())
        return a.IsZero() ? DefaultNaN() : Infinity(sign != 0);
    if (a.IsZero())
        return Raw(0, sign);
    const TUnpacked x = Unpack(a);
    const TUnpacked y = Unpack(b);
    // floor(x·2^128 / y) in two quotient steps, and whether a remainder is
    // left: enough for any rounding position, subnormal ones included.
    const bool notLess = x.Significand >= y.Significand;
    const u64 first = notLess ? x.Significand - y.Significand : x.Significand;
    u64 high;
    u64 low;
    u64 remainder;
    DivideWide(first, 0, y.Significand, high, remainder);
    DivideWide(remainder, 0, y.Significand, low, remainder);
    if (notLess)
    {
        const u128 quotient = (u128(1) << 127) | (static_cast<u128>(high) << 63) | (low >> 1);
        return RoundPack(sign, x.Exponent - y.Exponent + ext::kExponentBias, quotient,
                         (low & 1) != 0 || remainder != 0);
    }
    const u128 quotient = (static_cast<u128>(high) << 64) | low;
    return RoundPack(sign, x.Exponent - y.Exponent + ext::kExponentBias - 1, quotient, remainder != 0);
}

std::int64_t TSoftExtended::ToInt64(bool towardZero, bool& inRange) const
{
    inRange = IsFinite();
    if (!inRange)
        return 0;
    if (IsZero())
        return 0;
    const TUnpacked v = Unpack(*this);
    const int power = v.Exponent - ext::kExponentBias;  // of the top bit
    const bool negative = v.Sign != 0;
    if (power < 0)
    {
        // |v| < 1: a half goes to the even 0, more than a half to ±1.
        if (towardZero || power < -1 || v.Significand == ext::kIntegerBit)
            return 0;
        return negative ? -1 : 1;
    }
    if (power >= 63)
    {
        inRange = negative && power == 63 && v.Significand == ext::kIntegerBit;
        return inRange ? INT64_MIN : 0;
    }
    u64 integer = v.Significand >> (63 - power);
    if (!towardZero)
        integer += RoundsUp(integer, v.Significand << (power + 1));
    if (integer > u64(INT64_MAX))
    {
        inRange = negative && integer == u64(INT64_MAX) + 1;
        return inRange ? INT64_MIN : 0;
    }
    const auto magnitude = static_cast<std::int64_t>(integer);
    return negative ? -magnitude : magnitude;
}

TSoftExtended::operator double() const
{
    const u64 sign = u64(SignBit()) << 63;
    if (IsNaN())
        return ext::BitCast<double>(sign | 0x7ff8000000000000 | ((FSignificand << 1) >> 12));
    if (IsInf())
        return ext::BitCast<double>(sign | 0x7ff0000000000000);
    if (IsZero())
        return ext::BitCast<double>(sign);
    const TUnpacked v = Unpack(*this);
    int power = v.Exponent - ext::kExponentBias;  // of the top bit
    if (power > 1023)
        return ext::BitCast<double>(sign | 0x7ff0000000000000);
    // Bits kept: 53, fewer for the double's subnormals (whose unit is 2^-1074).
    const int kept = power >= -1022 ? 53 : 1075 + power;
    if (kept < 0)
        return ext::BitCast<double>(sign);
    const int dropped = 64 - kept;  // 11 to 64
    const u64 integer = dropped == 64 ? 0 : v.Significand >> dropped;
    const u64 below = dropped == 64 ? v.Significand : v.Significand & ((u64(1) << dropped) - 1);
    const u64 half = u64(1) << (dropped - 1);
    u64 rounded = integer + u64(below > half || (below == half && (integer & 1)));
    if (kept < 53)
        return ext::BitCast<double>(sign | rounded);  // 2^52 here is the smallest normal's encoding
    if (rounded >> 53)
    {
        rounded >>= 1;
        ++power;
    }
    if (power > 1023)
        return ext::BitCast<double>(sign | 0x7ff0000000000000);
    return ext::BitCast<double>(sign | (u64(power + 1023) << 52) | (rounded & ((u64(1) << 52) - 1)));
}

TSoftExtended TSoftExtended::NextAfter(TSoftExtended toward) const
{
    if (IsNaN() || toward.IsNaN())
        return PropagateNaN(*this, toward);
    if (*this == toward)
        return toward;
    if (IsZero())
        return Raw(1, toward.SignBit() ? ext::kSignBit : 0);
    const bool awayFromZero = (toward > *this) == !SignBit();
    const unsigned sign = FSignExponent & ext::kSignBit;
    unsigned exponent = FSignExponent & ext::kExponentMask;
    u64 significand = FSignificand;
    if (awayFromZero)
    {
        ++significand;
        if (significand == 0)  // past the top of the binade (the largest value: to the infinity)
        {
            significand = ext::kIntegerBit;
            ++exponent;
        }
        else if (exponent == 0 && significand == ext::kIntegerBit)
        {
            exponent = 1;  // from the largest subnormal to the smallest normal
        }
    }
    else if (significand == ext::kIntegerBit && exponent > 1)
    {
        significand = ~u64(0);  // down into the binade below (the infinity: to the largest value)
        --exponent;
    }
    else
    {
        --significand;
        if (exponent == 1 && significand < ext::kIntegerBit)
            exponent = 0;  // from the smallest normal to the largest subnormal
    }
    return Raw(significand, sign | exponent);
}

std::ostream& operator<<(std::ostream& out, TSoftExtended value)
{
    char text[ext::kMaxHexText];
    return out.write(text, ext::PutHex(text, value.Bits()) - text);
}

namespace ext {

TSoftExtended ClassifyNonFinite(TSoftExtended result, TSoftExtended a, TSoftExtended b)
{
    if (result.IsNaN())
        RaiseInvalidOp();
    if (a.IsFinite() && b.IsFinite())
        RaiseOverflow();
    return result;
}

TSoftExtended DivFault(TSoftExtended a, TSoftExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        RaiseInvalidOp();
    if (b.IsZero())
    {
        if (a.IsZero())
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return ClassifyNonFinite(a / b, a, b);
}

}  // namespace ext
