// Rasterising a line with exact clipping: which pixels a line from one point
// to another paints, found without visiting the pixels outside the bitmap.
#pragma once

#include "canvas/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace raster {


using Int128 = __int128;

// Inclusive bounds of the pixels worth visiting.
struct TWindow {
    std::int64_t XMin, XMax, YMin, YMax;
};

inline Int128 CeilDivPositive(Int128 numerator, Int128 denominator)
{
    return (numerator + denominator - 1) / denominator;
}

inline int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

// The pixels of a line are a pure function of its end points. With n the
// larger and m the smaller of |dx| and |dy|, step i (0 <= i < n; step n, the
// end point, is left out) moves i pixels along the major axis and
//   q(i) = floor((2·i·m + n) / (2·n))
// pixels along the minor axis: i·m/n rounded to nearest, a tie rounding on
// towards the end point. |dx| == |dy| counts as x-major. Mirroring a line in
// either axis, or swapping x and y, mirrors or swaps its pixels, so
// horizontal, vertical and 45° lines are the plain runs one expects.

// The geometry of a line in the rule above: n steps along the major axis a,
// m along the minor axis b, from (a0, b0) in the directions sa and sb.
struct TLineSteps {
    bool XMajor;
    std::int64_t N, M;
    std::int64_t A0, B0;
    int Sa, Sb;
};

inline TLineSteps StepsOf(TPoint from, TPoint to)
{
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    return TLineSteps{xMajor,
                      xMajor ? std::abs(dx) : std::abs(dy),
                      xMajor ? std::abs(dy) : std::abs(dx),
                      xMajor ? from.x() : from.y(),
                      xMajor ? from.y() : from.x(),
                      Sign(xMajor ? dx : dy),
                      Sign(xMajor ? dy : dx)};
}

// The first and the last step (inclusive) whose pixel lies inside the window.
struct TStepRange {
    std::int64_t First, Last;
};

// The steps of a line whose pixels lie inside the window: a range, since a
// line runs monotonically in x and in y; empty when no pixel is inside (and
// for a line of no steps). The first and last of them are found in closed
// form (the products 2·n·q reach 2^66, hence 128 bits), so a segment towards
// a point two billion pixels away costs nothing more than a short one.
inline std::optional<TStepRange> VisibleSteps(const TLineSteps& line, const TWindow& window)
{
    const std::int64_t n = line.N;
    const std::int64_t m = line.M;
    if (n == 0)
        return std::nullopt;
    const std::int64_t a0 = line.A0;
    const std::int64_t b0 = line.B0;
    const int sa = line.Sa;
    const int sb = line.Sb;
    const std::int64_t aMin = line.XMajor ? window.XMin : window.YMin;
    const std::int64_t aMax = line.XMajor ? window.XMax : window.YMax;
    const std::int64_t bMin = line.XMajor ? window.YMin : window.XMin;
    const std::int64_t bMax = line.XMajor ? window.YMax : window.XMax;

    // A line that starts and ends inside the window (its end point need not
    // be painted, but monotony puts every step between the two) needs no
    // clipping: the common case of a curve segment or a grid line.
    const std::int64_t aEnd = a0 + sa * n;
    const std::int64_t bEnd = b0 + sb * m;
    const bool inside = a0 >= aMin && a0 <= aMax && aEnd >= aMin && aEnd <= aMax && b0 >= bMin &&
                        b0 <= bMax && bEnd >= bMin && bEnd <= bMax;
    if (inside)
        return TStepRange{0, n - 1};

    // Steps whose major coordinate a0 + sa·i lies in the window.
    Int128 lo = std::max<std::int64_t>(0, sa > 0 ? aMin - a0 : a0 - aMax);
    Int128 hi = std::min<std::int64_t>(n - 1, sa > 0 ? aMax - a0 : a0 - aMin);

    // Steps whose minor coordinate b0 + sb·q(i) lies in the window. q never
    // decreases, so a range of q is a range of i.
    if (m == 0)
    {
        if (b0 < bMin || b0 > bMax)
            return std::nullopt;
    }
    else
    {
        const std::int64_t qLo = std::max<std::int64_t>(0, sb > 0 ? bMin - b0 : b0 - bMax);
        const std::int64_t qHi = sb > 0 ? bMax - b0 : b0 - bMin;
        if (qHi < qLo)
            return std::nullopt;
        const Int128 twoN = Int128(2) * n;
        const Int128 twoM = Int128(2) * m;
        // q(i) >= qLo  <=>  2·i·m >= 2·n·qLo - n
        if (qLo > 0)
            lo = std::max(lo, CeilDivPositive(twoN * qLo - n, twoM));
        // q(i) <= qHi  <=>  2·i·m < 2·n·qHi + n
        hi = std::min(hi, CeilDivPositive(twoN * qHi + n, twoM) - 1);
    }
    if (lo > hi)
        return std::nullopt;
    return TStepRange{static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi)};
}

// The pixel of step i (0 <= i < n) of the line; for steps inside a window
// of int coordinates.
inline TPoint StepPixel(const TLineSteps& line, std::int64_t i)
{
    const std::int64_t q = static_cast<std::int64_t>((Int128(2) * i * line.M + line.N) / (Int128(2) * line.N));
    const std::int64_t a = line.A0 + line.Sa * i;
    const std::int64_t b = line.B0 + line.Sb * q;
    return line.XMajor ? TPoint(int(a), int(b)) : TPoint(int(b), int(a));
}

// visit(i, x, y) is called, in order of i, for exactly those steps whose
// pixel lies inside the window: the very pixels a walk along the whole line
// would find there.
template <class Visit>
void WalkLine(TPoint from, TPoint to, const TWindow& window, Visit&& visit)
{
    const TLineSteps line = StepsOf(from, to);
    const std::optional<TStepRange> steps = VisibleSteps(line, window);
    if (!steps)
        return;
    const std::int64_t n = line.N;
    const std::int64_t m = line.M;
    const std::int64_t a0 = line.A0;
    const std::int64_t b0 = line.B0;
    const int sa = line.Sa;
    const int sb = line.Sb;

    // q and its remainder at the first visible step; from there on the
    // remainder carries q along as in Bresenham's walk (m <= n, so q grows by
    // at most one per step).
    const std::int64_t first = steps->First;
    const std::int64_t last = steps->Last;
    const std::int64_t twoN = 2 * n;
    const std::int64_t twoM = 2 * m;
    std::int64_t q = 0;
    std::int64_t r = n;  // at step 0: q = floor(n / 2n) = 0, remainder n
    if (first > 0)
    {
        const Int128 numerator = Int128(2) * first * m + n;
        q = static_cast<std::int64_t>(numerator / twoN);
        r = static_cast<std::int64_t>(numerator % twoN);
    }
    for (std::int64_t i = first; i <= last; ++i)
    {
        const std::int64_t a = a0 + sa * i;
        const std::int64_t b = b0 + sb * q;
        if (line.XMajor)
            visit(i, a, b);
        else
            visit(i, b, a);
        r += twoM;
        if (r >= twoN)
        {
            r -= twoN;
            ++q;
        }
    }
}

// [left, right) x [top, bottom) cut to a bitmap of the given size; an empty
// rectangle when nothing is left.
inline TRect ClipToImage(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const TSize& size)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, size.width());
    bottom = std::min<std::int64_t>(bottom, size.height());
    if (left >= right || top >= bottom)
        return {};
    return TRect(int(left), int(top), int(right - left), int(bottom - top));
}

}  // namespace raster
