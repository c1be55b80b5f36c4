#include "computation/BuildSeries.h"

#include "computation/SeriesRule.h"

#include <cstring>

bool BuildSeries(std::int32_t N, Extended Xb, Extended Xe,
                 TGraphArr& Func, TGraphArr& Math, TGraphArr& Err)
{
    const TSeriesRule rule(N, Xb, Xe, kSeriesPoints);

    Func.SetLength(kSeriesPoints);
    Math.SetLength(kSeriesPoints);
    Err.SetLength(kSeriesPoints);

    // The points are written through plain pointers: the arrays stay where
    // they are while they are filled, and an indexed access through the
    // shared array after every call of the fraction would cost more than
    // the stores themselves.
    TGraphPoint* const func = &Func[0];
    TGraphPoint* const math = &Math[0];
    TGraphPoint* const err = &Err[0];

    // The abscissas first, then all fractions, then all logarithms. The
    // result is the same as point by point (a fault of the fraction leaves
    // the series unspecified either way, and the library's failures are only
    // counted), but the processor can overlap one point's fraction, a chain
    // of divisions, with the next point's, which the other work of a point
    // in between prevents.
    for (int i = 0; i < kSeriesPoints; ++i)
        func[i].X = rule.X(i);
    for (int i = 0; i < kSeriesPoints; ++i)
        func[i].Y = rule.Fraction(func[i].X);
    bool failed = false;
    for (int i = 0; i < kSeriesPoints; ++i)
    {
        // The abscissa is copied as bytes: a 16-byte move instead of an
        // 80-bit load and store.
        std::memcpy(&math[i].X, &func[i].X, sizeof(Extended));
        std::memcpy(&err[i].X, &func[i].X, sizeof(Extended));
        // The library logarithm is allowed to fail (x < -1): the point is
        // marked and the next one starts afresh. Since faults are detected
        // by checks rather than by the processor's traps, no pending fault
        // state is carried over.
        if (!rule.Library(func[i].X, func[i].Y, math[i].Y, err[i].Y))
            failed = true;
    }
    return failed;
}
