// ln(1 + x) as a double word in hardware arithmetic, with a proven bound on
// its error: the fast path of the reference. The derivation of the bound is
// in FastLog1p.cpp.
#pragma once

#include "reference/DoubleWord.h"

namespace ref {

// Below this magnitude x² underflows, and the error-free products the
// evaluation relies on would not be exact: such x go to the exact path.
inline const TReal kFastLog1pSmallest = PowerOfTwo(-8000);

// The result is within 2^kFastLog1pBoundExponent · |ln(1 + x)| of ln(1 + x);
// the derivation gives 2^-116.7, the constant keeps a margin of more than 6.
inline constexpr int kFastLog1pBoundExponent = -114;

// ln(1 + x) for finite x > -1 with |x| ≥ kFastLog1pSmallest, as Hi + Lo with
// |Lo| ≤ half an ulp of Hi.
TDoubleWord FastLog1p(TReal x);

}  // namespace ref
