/*
 * Slow paths of the checked arithmetic, which turn a faulty result or operand into the matching
 * exception, plus the logarithm.
 */
#include "platform/Extended.h"

namespace ext {

void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
void RaiseOverflow() { throw EOverflow(); }

Extended ClassifyNonFinite(Extended result, Extended a, Extended b)
{
    if (std::isnan(result))
        RaiseInvalidOp();
    if (IsFinite(a) && IsFinite(b))
        RaiseOverflow();
    return result;
}

Extended DivFault(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b))
        RaiseInvalidOp();
    if (b == 0)
    {
        if (a == 0)
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    // With b nonzero, inf/inf gives NaN and raises EInvalidOp, 1e4000/1e-4000 raises EOverflow,
    // and inf/2 returns infinity.
    return ClassifyNonFinite(a / b, a, b);
}

Extended Ln(Extended x)
{
    if (std::isnan(x) || x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    return std::log(x);
}

}  // namespace ext
