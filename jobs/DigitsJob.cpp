#include "jobs/DigitsJob.h"

#include "computation/LnChainFrac.h"
#include "computation/SeriesRule.h"
#include "computation/TextbookFrac.h"
#include "reference/CorrectDigits.h"
#include "reference/Reference.h"

#include <cmath>

namespace {

int DigitsNumber(const TCorrectDigits& digits)
{
    return digits.Exact ? kMaxCorrectDigits : digits.Count;
}

// The digits of an approximation that may fault, at a point where the
// reference is defined.
template <class Approximation>
int DigitsOf(const TReference& reference, Approximation approximation)
{
    try
    {
        return DigitsNumber(reference.DigitsOf(approximation()));
    }
    catch (const EMathError&)
    {
        return kNoDigits;
    }
}

}  // namespace

TDigitsSeries ComputeDigits(const TDigitsRequest& request)
{
    // The abscissas of table and the window: x_i = i * step + XB.
    const TSeriesRule rule(1, request.From, request.To, request.Points);
    const std::size_t points = static_cast<std::size_t>(request.Points);
    const std::size_t curves = request.Links.size();
    TDigitsSeries series;
    series.X.resize(points);
    series.Fraction.assign(curves, std::vector<int>(points, kNoDigits));
    if (request.Textbook)
        series.Textbook.assign(curves, std::vector<int>(points, kNoDigits));
    if (request.Library)
        series.Library.assign(points, kNoDigits);

    TReference reference;
    for (std::size_t i = 0; i < points; ++i)
    {
        const Extended x = rule.X(static_cast<std::int64_t>(i));
        series.X[i] = x;
        if (!reference.Set(x))
            continue;
        for (std::size_t c = 0; c < curves; ++c)
        {
            const std::int32_t n = request.Links[c];
            series.Fraction[c][i] = DigitsOf(reference, [&] { return LnChainFrac(n, x); });
            if (request.Textbook)
                series.Textbook[c][i] = DigitsOf(reference, [&] { return TextbookLnFrac(n, x); });
        }
        // The library logarithm as the window takes it: ln of the rounded
        // sum x + 1, which is positive wherever the reference is defined.
        if (request.Library)
            series.Library[i] = DigitsNumber(reference.DigitsOf(ext::Ln(x + 1)));
    }
    return series;
}
