// The computation's results as exact bit patterns (sign and exponent word,
// then the significand, in hexadecimal), one per line, so that builds and
// processors can be compared with diff (scripts/cross-test.sh):
//
//   fraction N=<n> x=<bits> <bits of LnChainFrac(n, x)> | <fault>
//   series N=<n> i=<i> x=<bits> fraction=<bits> library=<bits> error=<bits>
//
// The fraction lines cover every N of the window and the benchmarks' N = 8
// at the window's default points and at points where rounding, faults and
// the range's ends matter; they must be the same bits on every path. The
// series lines are BuildSeries over the window's default interval, -0.4 to
// 1, at the same N; their library logarithm and error may differ by one unit
// between the x87's C library and the correctly rounded software path, and
// nowhere else.
#include "computation/BuildSeries.h"
#include "computation/LnChainFrac.h"
#include "extended/Extended.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Bits(Extended value)
{
    const TExtendedBits bits = ext::ToBits(value);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", unsigned(bits.SignExponent),
                  static_cast<unsigned long long>(bits.Significand));
    return text;
}

Extended Number(const char* text)
{
    Extended value = 0;
    if (!ext::ReadNumber(text, value))
    {
        std::fprintf(stderr, "computation_bits: not a number: %s\n", text);
        std::exit(1);
    }
    return value;
}

// The window's choices of N (2 to 7) and the benchmarks' N = 8.
constexpr int kMinLinks = 2;
constexpr int kMaxLinks = 8;

}  // namespace

int main()
{
    const Extended xb = Number("-0.4");
    const Extended xe = Number("1");

    std::vector<Extended> points;
    TGraphArr func;
    TGraphArr math;
    TGraphArr err;
    BuildSeries(kMaxLinks, xb, xe, func, math, err);
    for (std::size_t i = 0; i < func.Length(); ++i)
        points.push_back(func[i].X);
    const char* const more[] = {
        "0",
        "-0",
        "1e-30",
        "-1e-30",
        "0x1p-16445",
        "0x1p-16382",
        "0.5",
        "-0.5",
        "-0.48828125",
        "3",
        "-0.99",
        "-0.999999999999",
        "-0.9999999999999999999",
        "-1",
        "-1.0000000000000000001",
        "-1.5",
        "-2",
        "-2.5",
        "-3",
        "-100",
        "1e10",
        "1e300",
        "1e4000",
        "1e4931",
        "-1e4931",
        "1.18973149535723176502e4932",
        "12345.6789",
        "-0.333333333333333333333",
    };
    for (const char* text : more)
        points.push_back(Number(text));

    for (int n = kMinLinks; n <= kMaxLinks; ++n)
        for (const Extended x : points)
        {
            std::string result;
            try
            {
                result = Bits(LnChainFrac(n, x));
            }
            catch (const EMathError& fault)
            {
                result = fault.what();
            }
            std::printf("fraction N=%d x=%s %s\n", n, Bits(x).c_str(), result.c_str());
        }

    for (int n = kMinLinks; n <= kMaxLinks; ++n)
    {
        BuildSeries(n, xb, xe, func, math, err);
        for (std::size_t i = 0; i < func.Length(); ++i)
            std::printf("series N=%d i=%zu x=%s fraction=%s library=%s error=%s\n", n, i,
                        Bits(func[i].X).c_str(), Bits(func[i].Y).c_str(), Bits(math[i].Y).c_str(),
                        Bits(err[i].Y).c_str());
    }
    return 0;
}
