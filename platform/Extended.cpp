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

namespace {
constexpr Extended kTwo63 = 0x1p63L;

std::int64_t ToInt64(Extended integral)
{
    // NaN fails both tests; the range is [-2^63, 2^63).
    if (!(integral >= -kTwo63 && integral < kTwo63))
        RaiseInvalidOp();
    return static_cast<std::int64_t>(integral);
}
}  // namespace

// nearbyint follows the current rounding mode, which the program never
// changes from the default round-to-nearest-even.
std::int64_t Round(Extended v) { return ToInt64(std::nearbyint(v)); }
std::int64_t Trunc(Extended v) { return ToInt64(std::trunc(v)); }

}  // namespace ext
