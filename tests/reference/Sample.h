// A reproducible sample of x for comparisons with MPFR, spread over the
// places where ln(1 + x) is computed differently or is delicate: every binade
// of both signs, the interval of the window's default plot, 1 + x near -1 and
// near the boundaries of the table (where 1 + x changes binade or c), the
// huge and the tiny, subnormals included.
// The values are the fast path's own type (ref::TReal, the hardware long
// double on x86 whichever type ref::TReal is).
#pragma once

#include "reference/DoubleWord.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// In the x87's long double: for the tests that are written in it.
#ifdef LNCHAIN_HAS_X87

// 2^exponent times a random 64-bit significand in [1, 2).
inline ref::TReal RandomInBinade(std::mt19937_64& random, int exponent)
{
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    return std::ldexp(static_cast<ref::TReal>(significand), exponent - 63);
}

inline std::vector<ref::TReal> SampleOfX(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<ref::TReal> xs;
    xs.reserve(count);
    while (xs.size() < count)
    {
        ref::TReal x = 0;
        switch (xs.size() % 10)
        {
        case 0:
        case 1:  // the practical range, both signs
            x = RandomInBinade(random, uniform(-80, 80));
            if (uniform(0, 1) != 0)
                x = x < 1 ? -x : x;
            break;
        case 2:  // anywhere up to the largest value
            x = RandomInBinade(random, uniform(-8000, 16383));
            break;
        case 3:  // small and negative, down to where the fast path ends
            x = -RandomInBinade(random, uniform(-8000, -1));
            break;
        case 4:  // just above -1: 1 + x from 2^-64 to 1/2
            x = -1 + RandomInBinade(random, uniform(-64, -2));
            break;
        case 5:  // 1 + x near the table's boundaries: c = 1 + i/256, 0.75, 1.5 and 2^k
        {
            const int i = uniform(-64, 128);
            const ref::TReal near = std::ldexp(1.0L + i / 256.0L + (uniform(0, 1) != 0 ? 1 : -1) / 512.0L,
                                             uniform(-3, 3));
            x = near - 1 + RandomInBinade(random, uniform(-70, -12)) * (uniform(0, 1) != 0 ? 1 : -1);
            break;
        }
        case 6:
        case 7:  // the window's default interval
            x = -0.4L + 1.4L * std::uniform_real_distribution<double>(0, 1)(random);
            break;
        case 8:  // below the fast path, subnormals included
            x = RandomInBinade(random, uniform(-16445, -8001));
            if (uniform(0, 1) != 0)
                x = -x;
            break;
        default:  // large
            x = RandomInBinade(random, uniform(0, 16383));
            break;
        }
        if (std::isfinite(x) && x > -1)
            xs.push_back(x);
    }
    return xs;
}

#endif  // LNCHAIN_HAS_X87
