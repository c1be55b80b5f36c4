#include "computation/BuildSeries.h"

#include "computation/LnChainFrac.h"

bool BuildSeries(std::int32_t N, Extended Xb, Extended Xe,
                 TGraphArr& Func, TGraphArr& Math, TGraphArr& Err)
{
    using namespace ext;
    const Extended step = Div(Sub(Xe, Xb), 256.0L);

    Func.SetLength(kSeriesPoints);
    Math.SetLength(kSeriesPoints);
    Err.SetLength(kSeriesPoints);

    bool failed = false;
    for (int i = 0; i < kSeriesPoints; ++i)
    {
        const Extended x = Add(Mul(static_cast<Extended>(i), step), Xb);
        Func[i].X = x;
        const Extended y = LnChainFrac(N, x);
        Func[i].Y = y;
        // The library logarithm is allowed to fail (x < -1): the point is
        // marked and the next one starts afresh. Since faults are detected
        // by checks rather than by the processor's traps, no pending fault
        // state is carried over.
        try
        {
            Math[i].X = x;
            Math[i].Y = Ln(Add(x, 1.0L));
            Err[i].X = x;
            Err[i].Y = Sub(y, Math[i].Y);
        }
        catch (const EMathError&)
        {
            failed = true;
        }
    }
    return failed;
}
