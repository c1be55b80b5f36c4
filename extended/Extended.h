// The 80-bit extended floating-point type and the checked operations on it.
//
// Every arithmetic step of the program goes through these functions so that an
// invalid operation, a division by zero and an overflow end the computation at
// the step where they happen, as a typed exception. Underflow, subnormal
// results and inexact rounding pass silently, as they do on the x87 with its
// default masks.
//
// Extended is the x87's own long double where the processor has it, and the
// software type TSoftExtended elsewhere or when the build asks for it
// (LNCHAIN_SOFT_EXTENDED). Both give the same bits for + - * / and the
// comparisons, which are correctly rounded in either; the logarithm is the C
// library's on the x87 path (within one unit in the last place) and correctly
// rounded on the software path, so the two may differ there by one unit.
// Both types, with their ext:: functions, exist side by side wherever the x87
// does, so that tests and benchmarks can hold one against the other.
#pragma once

#include "extended/ExtendedBits.h"
#include "extended/MathFaults.h"
#include "extended/SoftExtended.h"
#include "extended/X87Extended.h"

#include <concepts>

#ifdef LNCHAIN_SOFT_EXTENDED
using Extended = TSoftExtended;
#else
static_assert(ext::kHasX87,
              "long double is not the x87 80-bit format here: configure with -DLNCHAIN_SOFT_EXTENDED=ON");
using Extended = long double;
#endif

namespace ext {

inline constexpr bool kSoftware = std::same_as<Extended, TSoftExtended>;

// ext::FromBits(bits) makes an Extended; FromBits<TSoftExtended>(bits) or
// FromBits<long double>(bits) the other type.
template <class T = Extended> T FromBits(TExtendedBits bits);

namespace literals {

// 0.1_ext, -2.5e-3_ext, 0x1p-70_ext: the literal's text read by
// ext::ReadNumber, so correctly rounded to the 80-bit format whatever long
// double is on the machine. A literal beyond the range raises EOverflow.
Extended operator""_ext(const char* text);

}  // namespace literals

}  // namespace ext
