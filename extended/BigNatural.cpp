/*
 * Carries out the arithmetic on the limb vector, with unsigned 128-bit intermediates that hold a
 * limb product or sum together with its carry. Results are built at their largest possible length
 * and then cut back by Trim, because the comparison, the zero test and the bit length all rely on
 * the top limb being nonzero. Pow is built from Square and MulSmall. DivMod leaves one-limb
 * divisors to DivSmall and scales longer ones with the shifts before its long division.
 */
#include "extended/BigNatural.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <stdexcept>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

}  // namespace

TBigNatural::TBigNatural(u64 value)
{
    if (value != 0)
        FLimbs.push_back(value);
}

TBigNatural::TBigNatural(u128 value)
{
    // Both limbs go in even when the high one is zero: 5 is first {5, 0}, and Trim makes it {5}.
    FLimbs = {static_cast<u64>(value), static_cast<u64>(value >> 64)};
    Trim();
}

void TBigNatural::Trim()
{
    while (!FLimbs.empty() && FLimbs.back() == 0)
        FLimbs.pop_back();
}

int TBigNatural::BitLength() const
{
    if (FLimbs.empty())
        return 0;
    // The top limb is nonzero, so only its own leading zeros are taken off: {0, 1} gives 128 - 63
    // = 65.
    return static_cast<int>(FLimbs.size()) * 64 - std::countl_zero(FLimbs.back());
}

int TBigNatural::LowestSetBit() const
{
    for (std::size_t i = 0; i < FLimbs.size(); ++i)
    {
        // Low limbs may well be zero, unlike the top one: {0, 8} gives 64 + 3 = 67.
        if (FLimbs[i] != 0)
            return static_cast<int>(i) * 64 + std::countr_zero(FLimbs[i]);
    }
    return -1;
}

TBigNatural operator+(const TBigNatural& a, const TBigNatural& b)
{
    const TBigNatural& longer = a.FLimbs.size() >= b.FLimbs.size() ? a : b;
    const TBigNatural& shorter = a.FLimbs.size() >= b.FLimbs.size() ? b : a;
    TBigNatural sum;
    // One limb more than the longer operand, for the last carry.
    sum.FLimbs.resize(longer.FLimbs.size() + 1);
    u64 carry = 0;
    for (std::size_t i = 0; i < longer.FLimbs.size(); ++i)
    {
        // At most 2·(2^64 - 1) + 1, so the carry is 0 or 1.
        const u128 s = u128(longer.FLimbs[i]) + (i < shorter.FLimbs.size() ? shorter.FLimbs[i] : 0) + carry;
        sum.FLimbs[i] = static_cast<u64>(s);
        carry = static_cast<u64>(s >> 64);
    }
    sum.FLimbs.back() = carry;
    sum.Trim();
    return sum;
}

TBigNatural operator-(const TBigNatural& a, const TBigNatural& b)
{
    if (a < b)
        throw std::domain_error("TBigNatural: difference below zero");
    TBigNatural difference = a;
    u64 borrow = 0;
    for (std::size_t i = 0; i < a.FLimbs.size(); ++i)
    {
        const u64 subtrahend = i < b.FLimbs.size() ? b.FLimbs[i] : 0;
        // Past the end of b with nothing borrowed, the limbs left are already right, as difference
        // began as a copy of a.
        if (subtrahend == 0 && borrow == 0 && i >= b.FLimbs.size())
            break;
        const u128 d = u128(a.FLimbs[i]) - subtrahend - borrow;
        difference.FLimbs[i] = static_cast<u64>(d);
        // A negative d wraps modulo 2^128 and its upper half is all ones; one bit of that is the
        // borrow.
        borrow = static_cast<u64>(d >> 64) & 1;
    }
    difference.Trim();
    return difference;
}

TBigNatural operator*(const TBigNatural& a, const TBigNatural& b)
{
    TBigNatural product;
    if (a.IsZero() || b.IsZero())
        return product;
    product.FLimbs.assign(a.FLimbs.size() + b.FLimbs.size(), 0);
    for (std::size_t i = 0; i < a.FLimbs.size(); ++i)
    {
        const u64 factor = a.FLimbs[i];
        u64 carry = 0;
        u64* row = product.FLimbs.data() + i;
        for (std::size_t j = 0; j < b.FLimbs.size(); ++j)
        {
            // This cannot overflow: (2^64 - 1)² + 2·(2^64 - 1) is exactly 2^128 - 1.
            const u128 t = u128(factor) * b.FLimbs[j] + row[j] + carry;
            row[j] = static_cast<u64>(t);
            carry = static_cast<u64>(t >> 64);
        }
        // Plain assignment is enough, since the earlier rows ended one limb lower and this one is
        // still zero.
        row[b.FLimbs.size()] = carry;
    }
    product.Trim();
    return product;
}

TBigNatural& TBigNatural::MulSmall(u64 factor)
{
    u64 carry = 0;
    for (u64& limb : FLimbs)
    {
        const u128 t = u128(limb) * factor + carry;
        limb = static_cast<u64>(t);
        carry = static_cast<u64>(t >> 64);
    }
    if (carry != 0)
        FLimbs.push_back(carry);
    // A zero factor leaves every limb zero with no carry, which must become the empty vector. Any
    // other factor keeps the top nonzero.
    if (factor == 0)
        FLimbs.clear();
    return *this;
}

TBigNatural& TBigNatural::AddSmall(u64 term)
{
    for (std::size_t i = 0; i < FLimbs.size() && term != 0; ++i)
    {
        FLimbs[i] += term;
        // An unsigned sum that wrapped is smaller than the term added. From here on term is 0 or
        // 1, and the loop ends as soon as no carry is left.
        term = FLimbs[i] < term;  // the carry
    }
    // Reached with a carry out of the top limb, or with the whole term when the number was zero.
    if (term != 0)
        FLimbs.push_back(term);
    return *this;
}

u64 TBigNatural::DivSmall(u64 divisor)
{
    if (divisor == 0)
        throw std::domain_error("TBigNatural: division by zero");
    u64 remainder = 0;
    for (std::size_t i = FLimbs.size(); i-- > 0;)
    {
        // The remainder is below the divisor, so each quotient fits one limb. For {0, 1} divided
        // by 10, the top limb gives 0 and leaves 1, then 2^64 / 10 leaves 6.
        const u128 dividend = (u128(remainder) << 64) | FLimbs[i];
        FLimbs[i] = static_cast<u64>(dividend / divisor);
        remainder = static_cast<u64>(dividend % divisor);
    }
    Trim();
    return remainder;
}

TBigNatural& TBigNatural::KeepLowBits(int count)
{
    const std::size_t limbs = static_cast<std::size_t>(count) / 64;
    // With no more than count / 64 limbs the value is already below 2^count and stays as it is.
    if (limbs < FLimbs.size())
    {
        FLimbs.resize(limbs + 1);
        // When count is a multiple of 64 the mask is zero, and Trim removes the extra limb kept by
        // the resize.
        FLimbs.back() &= (u64(1) << (count % 64)) - 1;
        Trim();
    }
    return *this;
}

TBigNatural operator<<(const TBigNatural& a, int places)
{
    if (places < 0)
        return a >> -places;
    if (a.IsZero())
        return a;
    const std::size_t limbs = static_cast<std::size_t>(places) / 64;
    const int bits = places % 64;
    TBigNatural shifted;
    shifted.FLimbs.assign(limbs + a.FLimbs.size() + 1, 0);
    for (std::size_t i = 0; i < a.FLimbs.size(); ++i)
    {
        // Or-ed in, because the previous step has put its spilled high bits in this limb. For 70
        // places, limbs is 1 and bits is 6.
        shifted.FLimbs[limbs + i] |= a.FLimbs[i] << bits;
        // Two steps, so that a shift by 64 never happens.
        shifted.FLimbs[limbs + i + 1] = a.FLimbs[i] >> (63 - bits) >> 1;
    }
    shifted.Trim();
    return shifted;
}

TBigNatural operator>>(const TBigNatural& a, int places)
{
    if (places < 0)
        return a << -places;
    const std::size_t limbs = static_cast<std::size_t>(places) / 64;
    if (limbs >= a.FLimbs.size())
        return TBigNatural();
    const int bits = places % 64;
    TBigNatural shifted;
    shifted.FLimbs.resize(a.FLimbs.size() - limbs);
    for (std::size_t i = 0; i < shifted.FLimbs.size(); ++i)
    {
        const u64 above = limbs + i + 1 < a.FLimbs.size() ? a.FLimbs[limbs + i + 1] : 0;
        // The upper neighbour fills the vacated high bits, again in two shifts: with bits zero it
        // must contribute nothing, and one shift by 64 would be undefined.
        shifted.FLimbs[i] = (a.FLimbs[limbs + i] >> bits) | (above << (63 - bits) << 1);
    }
    shifted.Trim();
    return shifted;
}

std::strong_ordering operator<=>(const TBigNatural& a, const TBigNatural& b)
{
    // More limbs means a larger number only because no operand has a zero limb at the top.
    if (a.FLimbs.size() != b.FLimbs.size())
        return a.FLimbs.size() <=> b.FLimbs.size();
    for (std::size_t i = a.FLimbs.size(); i-- > 0;)
    {
        if (a.FLimbs[i] != b.FLimbs[i])
            return a.FLimbs[i] <=> b.FLimbs[i];
    }
    return std::strong_ordering::equal;
}

TBigNatural TBigNatural::Square() const
{
    // Each product of two different limbs appears twice in the square: it
    // is worked out once and doubled, and the squares of the limbs added.
    const std::size_t n = FLimbs.size();
    TBigNatural square;
    if (n == 0)
        return square;
    std::vector<u64>& r = square.FLimbs;
    r.assign(2 * n, 0);
    // First the products of different limbs, each pair once; the last limb has no partner above
    // it.
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        const u64 factor = FLimbs[i];
        u64 carry = 0;
        for (std::size_t j = i + 1; j < n; ++j)
        {
            const u128 t = u128(factor) * FLimbs[j] + r[i + j] + carry;
            r[i + j] = static_cast<u64>(t);
            carry = static_cast<u64>(t >> 64);
        }
        r[i + n] = carry;
    }
    u64 high = 0;  // the bit shifted out of the previous limb
    u64 carry = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const u128 diagonal = u128(FLimbs[i]) * FLimbs[i];
        const u64 low = r[2 * i];
        const u64 top = r[2 * i + 1];
        // Doubling happens here, limb by limb, along with adding the diagonal. The doubled-out bit
        // and the carry are kept apart because both can be set at once.
        const u128 s0 = u128((low << 1) | high) + static_cast<u64>(diagonal) + carry;
        const u128 s1 =
            u128((top << 1) | (low >> 63)) + static_cast<u64>(diagonal >> 64) + static_cast<u64>(s0 >> 64);
        r[2 * i] = static_cast<u64>(s0);
        r[2 * i + 1] = static_cast<u64>(s1);
        high = top >> 63;
        carry = static_cast<u64>(s1 >> 64);
    }
    square.Trim();
    return square;
}

TBigNatural TBigNatural::Pow(u64 base, unsigned exponent)
{
    // From the top bit of the exponent down: square, and multiply by the
    // base (one limb, cheap) where the bit is set.
    TBigNatural result(u64(1));
    // An exponent of zero starts at bit -1 and returns 1, for a zero base too. For 10 (binary
    // 1010) the powers reached are 1, 2, 5 and 10.
    for (int bit = 31 - std::countl_zero(exponent); bit >= 0; --bit)
    {
        result = result.Square();
        if ((exponent >> bit) & 1)
            result.MulSmall(base);
    }
    return result;
}

// The outputs may be the same objects as a or b, since the work is done on local copies, but
// quotient and remainder must be two different objects.
void TBigNatural::DivMod(const TBigNatural& a, const TBigNatural& b, TBigNatural& quotient,
                         TBigNatural& remainder)
{
    if (b.IsZero())
        throw std::domain_error("TBigNatural: division by zero");
    if (a < b)
    {
        remainder = a;
        quotient = TBigNatural();
        return;
    }
    if (b.FLimbs.size() == 1)
    {
        TBigNatural q = a;
        remainder = TBigNatural(q.DivSmall(b.FLimbs[0]));
        quotient = std::move(q);
        return;
    }
    // Long division (Knuth's algorithm D): with the divisor shifted so that
    // its top limb has its top bit set, a quotient limb estimated from the
    // top two limbs of the remainder and the top limb of the divisor is at
    // most two too large, and the next limb of the divisor nearly always
    // tells.
    const int shift = std::countl_zero(b.FLimbs.back());
    // Scaling both operands alike leaves the quotient unchanged and multiplies the remainder by
    // 2^shift. The divisor keeps its length, at least two limbs here, so v[n - 2] exists.
    const std::vector<u64> v = (b << shift).FLimbs;
    std::vector<u64> u = (a << shift).FLimbs;
    // The shifted dividend may have been trimmed, and the first step needs a limb above its top,
    // even a zero one.
    u.resize(a.FLimbs.size() + 1, 0);
    const std::size_t n = v.size();
    const std::size_t m = u.size() - n;  // quotient limbs
    const u64 top = v[n - 1];
    const u64 next = v[n - 2];
    std::vector<u64> q(m, 0);
    for (std::size_t j = m; j-- > 0;)
    {
        const u128 head = (u128(u[j + n]) << 64) | u[j + n - 1];
        // The remainder's top limb is at most the divisor's: the estimate
        // fits one limb once capped.
        u128 estimate = u[j + n] >= top ? ~u64(0) : head / top;
        u128 rest = head - estimate * top;
        // Once rest passes 64 bits the test could no longer succeed, and shifting it would lose
        // bits. In decimal digits, 200 / 59: 20 / 5 gives 4, rest 0; 4·9 > 0 lowers it to 3, rest
        // 5; 3·9 <= 50 stops there.
        while (rest >> 64 == 0 && estimate * next > ((rest << 64) | u[j + n - 2]))
        {
            --estimate;
            rest += top;
        }
        // u[j..j+n] -= estimate·v, and back once if that went below zero.
        const u64 digit = static_cast<u64>(estimate);
        u64 carry = 0;
        u64 borrow = 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const u128 p = u128(digit) * v[i] + carry;
            carry = static_cast<u64>(p >> 64);
            const u128 d = u128(u[j + i]) - static_cast<u64>(p) - borrow;
            u[j + i] = static_cast<u64>(d);
            borrow = static_cast<u64>(d >> 64) & 1;
        }
        const u128 d = u128(u[j + n]) - carry - borrow;
        u[j + n] = static_cast<u64>(d);
        q[j] = digit;
        // The digit was still one too large: adding the divisor back once makes the remainder
        // natural again, and the final carry cancels the wrapped top limb.
        if ((d >> 64) != 0)
        {
            --q[j];
            u64 c = 0;
            for (std::size_t i = 0; i < n; ++i)
            {
                const u128 s = u128(u[j + i]) + v[i] + c;
                u[j + i] = static_cast<u64>(s);
                c = static_cast<u64>(s >> 64);
            }
            u[j + n] += c;
        }
    }
    quotient.FLimbs = std::move(q);
    quotient.Trim();
    // The limbs above the divisor's length are zero by now; what is left is the scaled remainder.
    u.resize(n);
    remainder.FLimbs = std::move(u);
    remainder.Trim();
    remainder = remainder >> shift;
}
