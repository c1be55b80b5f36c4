#include "computation/BuildSeries.h"

#include "computation/SeriesRule.h"

bool BuildSeries(std::int32_t N, Extended Xb, Extended Xe,
                 TGraphArr& Func, TGraphArr& Math, TGraphArr& Err)
{
    const TSeriesRule rule(N, Xb, Xe, kSeriesPoints);

    Func.SetLength(kSeriesPoints);
    Math.SetLength(kSeriesPoints);
    Err.SetLength(kSeriesPoints);

    bool failed = false;
    for (int i = 0; i < kSeriesPoints; ++i)
    {
        const Extended x = rule.X(i);
        Func[i].X = x;
        const Extended y = rule.Fraction(x);
        Func[i].Y = y;
        // The library logarithm is allowed to fail (x < -1): the point is
        // marked and the next one starts afresh. Since faults are detected
        // by checks rather than by the processor's traps, no pending fault
        // state is carried over.
        Math[i].X = x;
        Err[i].X = x;
        if (!rule.Library(x, y, Math[i].Y, Err[i].Y))
            failed = true;
    }
    return failed;
}
