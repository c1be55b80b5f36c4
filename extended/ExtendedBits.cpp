#include "extended/ExtendedBits.h"

#include <cstring>

namespace ext {

char* PutHex(char* out, TExtendedBits bits)
{
    const unsigned exponent = bits.SignExponent & kExponentMask;
    if (bits.SignExponent & kSignBit)
        *out++ = '-';
    if (exponent == kExponentMask)
    {
        const char* name = (bits.Significand << 1) == 0 ? "inf" : "nan";
        std::memcpy(out, name, 3);
        return out + 3;
    }
    *out++ = '0';
    *out++ = 'x';
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint64_t significand = bits.Significand;
    if (significand == 0 && exponent == 0)
    {
        std::memcpy(out, "0p+0", 4);
        return out + 4;
    }
    *out++ = kDigits[significand >> 60];
    significand <<= 4;
    if (significand != 0)
    {
        *out++ = '.';
        while (significand != 0)
        {
            *out++ = kDigits[significand >> 60];
            significand <<= 4;
        }
    }
    // The first digit holds the integer bit and three more: its power of two
    // is the value's minus 3. Subnormals have the exponent of the smallest
    // normals.
    int power = static_cast<int>(exponent == 0 ? 1 : exponent) - kExponentBias - 3;
    *out++ = 'p';
    *out++ = power < 0 ? '-' : '+';
    unsigned magnitude = static_cast<unsigned>(power < 0 ? -power : power);
    char digits[8];
    int count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

}  // namespace ext
