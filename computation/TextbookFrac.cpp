/*
 * Evaluates the fraction backwards in one loop, in constant memory.
 */
#include "computation/TextbookFrac.h"

Extended TextbookLnFrac(std::int32_t N, Extended X)
{
    using namespace ext;
    Extended tail = 0;
    for (std::int32_t n = N; n >= 1; --n)
    {
        // 1 / 2 is 0 and would zero the whole result at the last step.
        const std::int32_t k = n == 1 ? 1 : n / 2;
        tail = Div(Mul(static_cast<Extended>(k) * k, X), Add(static_cast<Extended>(n), tail));
    }
    return tail;
}
