#include "computation/LnChainFrac.h"

Extended LnChainFrac(std::int32_t N, Extended X)
{
    using namespace ext;
    Extended R = Div(static_cast<Extended>(N), Add(X, 1.0L));
    for (std::int32_t n = N; n >= 1; --n)
    {
        const std::int32_t k = (n % 2 != 0) ? (n + 1) / 2 : n / 2;
        const Extended kSquared = static_cast<Extended>(k * k);  // exact
        R = Div(Mul(kSquared, X), Add(static_cast<Extended>(n), R));
    }
    return R;
}
