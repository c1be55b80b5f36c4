#include "reference/LogConstants.h"

#include "reference/ExactLog1p.h"
#include "extended/BigNatural.h"

#include <cstdint>

namespace ref {

namespace {

using u64 = std::uint64_t;

// Every constant is first rounded to nearest at 256 bits, far more than the
// two words of 64 bits that are kept, and split from there exactly.
constexpr int kWorkBits = 256;
constexpr int kFormatBits = 64;

// An exact value of at most 64 significant bits, in the normal range (every
// constant here is), as the fast path's type.
TReal ToReal(const TBinaryNumber& v)
{
    const int length = v.Magnitude.BitLength();
    if (length == 0)
        return v.Negative ? -TReal(0) : TReal(0);
    const u64 significand = (v.Magnitude << (64 - length)).Low64();
    const int exponent = v.Exponent + length - 1;
    const auto sign = static_cast<std::uint16_t>(v.Negative ? ext::kSignBit : 0);
    return ext::FromBits<TReal>({significand, static_cast<std::uint16_t>(sign | (exponent + kExponentBias))});
}

// a - b exactly, for b the leading part of a (b's exponent at least a's).
TBinaryNumber Rest(const TBinaryNumber& a, const TBinaryNumber& b)
{
    const TBigNatural bScaled = b.Magnitude << (b.Exponent - a.Exponent);
    if (a.Negative == b.Negative && a.Magnitude < bScaled)
        return {bScaled - a.Magnitude, a.Exponent, !a.Negative};
    if (a.Negative == b.Negative)
        return {a.Magnitude - bScaled, a.Exponent, a.Negative};
    return {a.Magnitude + bScaled, a.Exponent, a.Negative};
}

// hi = the value rounded to 64 bits, lo = the rest rounded to 64 bits: the
// pair is within 2^-64·|lo| + 2^-256·|value| ≤ 1.01·2^-128·|value|.
TDoubleWord Pair(const TBinaryNumber& value)
{
    const TBinaryNumber hi = RoundedTo(value, kFormatBits);
    return {ToReal(hi), ToReal(RoundedTo(Rest(value, hi), kFormatBits))};
}

enum class TRounding { Nearest, Down, Up };

// numerator / denominator (both positive) rounded to `bits` bits.
TBinaryNumber Quotient(const TBigNatural& numerator, const TBigNatural& denominator, int bits,
                       TRounding rounding)
{
    // Two bits beyond `bits` and a sticky remainder decide every rounding.
    const int shift = bits + 2 + denominator.BitLength() - numerator.BitLength();
    TBigNatural q;
    TBigNatural remainder;
    TBigNatural::DivMod(shift >= 0 ? numerator << shift : numerator >> -shift, denominator, q, remainder);
    // Shifting right is exact here: the numerators are powers of two.
    const int length = q.BitLength();
    const int dropped = length - bits;  // 2 or 3
    const bool inexact = !remainder.IsZero() || q.LowestSetBit() < dropped;
    TBinaryNumber result{q >> dropped, dropped - shift, false};
    if (rounding == TRounding::Nearest)
    {
        // The nearest with the rest (q's dropped bits and the remainder).
        q.KeepLowBits(dropped);
        const TBigNatural half = TBigNatural(u64(1)) << (dropped - 1);
        const bool up =
            q > half || (q == half && (!remainder.IsZero() || (result.Magnitude.Low64() & 1) != 0));
        if (up)
            result.Magnitude.AddSmall(1);
    }
    else if (rounding == TRounding::Up && inexact)
    {
        result.Magnitude.AddSmall(1);
    }
    return RoundedTo(result, bits);  // renormalises a carry out of the top
}

TLogConstants Make()
{
    TLogConstants c;
    const TBigNatural one(u64(1));
    for (int i = kFirstIndex; i <= kLastIndex; ++i)
    {
        TLogTableEntry& entry = c.Table[i - kFirstIndex];
        // 1/c = 256/(256 + i) to 32 bits; -ln of it = ln(1/r), r = R·2^e.
        const TBinaryNumber reciprocal =
            Quotient(TBigNatural(u64(1) << kTableBits), TBigNatural(u64((1 << kTableBits) + i)), 32,
                     TRounding::Nearest);
        entry.Reciprocal = ToReal(reciprocal);
        if (i == 0)
            continue;  // r = 1: -ln r = 0
        TBinaryNumber log = RoundedLn(reciprocal.Magnitude, -reciprocal.Exponent, kWorkBits);
        log.Negative = !log.Negative;
        entry.MinusLogReciprocal = Pair(log);
    }

    const TBinaryNumber ln2 = RoundedLn(TBigNatural(u64(2)), 0, kWorkBits);
    const TBinaryNumber head = RoundedTo(ln2, 48);
    const TBinaryNumber rest = Rest(ln2, head);
    const TBinaryNumber middle = RoundedTo(rest, 48);
    c.Ln2Head = ToReal(head);
    c.Ln2Middle = ToReal(middle);
    c.Ln2Tail = ToReal(RoundedTo(Rest(rest, middle), kFormatBits));

    for (int k = 1; k <= kTaylorTerms; ++k)
    {
        TBinaryNumber coefficient = Quotient(one, TBigNatural(u64(k)), kWorkBits, TRounding::Nearest);
        coefficient.Negative = k % 2 == 0;
        c.Taylor[k] = Pair(coefficient);
    }

    for (int j = 0; j < static_cast<int>(c.TenthPowerBelow.size()); ++j)
    {
        const TBigNatural power = TBigNatural::Pow10(static_cast<unsigned>(j));
        c.TenthPowerBelow[j] = ToReal(Quotient(one, power, kFormatBits, TRounding::Down));
        c.TenthPowerAbove[j] = ToReal(Quotient(one, power, kFormatBits, TRounding::Up));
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
