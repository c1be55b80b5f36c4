// Rasterising a line with exact clipping: which pixels a line from one point
// to another paints, found without visiting the pixels outside the bitmap.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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
//
// visit(i, x, y) is called, in order of i, for exactly those steps whose
// pixel lies inside the window. The first and last of them are found in
// closed form (the products 2·n·q reach 2^66, hence 128 bits), so a segment
// towards a point two billion pixels away costs only its visible part, yet
// visits the very pixels a walk along the whole line would find there.
template <class Visit>
void WalkLine(QPoint from, QPoint to, const TWindow& window, Visit&& visit)
{
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t m = xMajor ? std::abs(dy) : std::abs(dx);
    if (n == 0)
        return;
    const std::int64_t a0 = xMajor ? from.x() : from.y();
    const std::int64_t b0 = xMajor ? from.y() : from.x();
    const int sa = Sign(xMajor ? dx : dy);
    const int sb = Sign(xMajor ? dy : dx);
    const std::int64_t aMin = xMajor ? window.XMin : window.YMin;
    const std::int64_t aMax = xMajor ? window.XMax : window.YMax;
    const std::int64_t bMin = xMajor ? window.YMin : window.XMin;
    const std::int64_t bMax = xMajor ? window.YMax : window.XMax;

    // A line that starts and ends inside the window (its end point need not
    // be painted, but monotony puts every step between the two) needs no
    // clipping: the common case of a curve segment or a grid line.
    const std::int64_t aEnd = a0 + sa * n;
    const std::int64_t bEnd = b0 + sb * m;
    const bool inside = a0 >= aMin && a0 <= aMax && aEnd >= aMin && aEnd <= aMax && b0 >= bMin &&
                        b0 <= bMax && bEnd >= bMin && bEnd <= bMax;
    Int128 lo = 0;
    Int128 hi = n - 1;
    if (!inside)
    {
        // Steps whose major coordinate a0 + sa·i lies in the window.
        lo = std::max<std::int64_t>(0, sa > 0 ? aMin - a0 : a0 - aMax);
        hi = std::min<std::int64_t>(n - 1, sa > 0 ? aMax - a0 : a0 - aMin);

        // Steps whose minor coordinate b0 + sb·q(i) lies in the window. q never
        // decreases, so a range of q is a range of i.
        if (m == 0)
        {
            if (b0 < bMin || b0 > bMax)
                return;
        }
        else
        {
            const std::int64_t qLo = std::max<std::int64_t>(0, sb > 0 ? bMin - b0 : b0 - bMax);
            const std::int64_t qHi = sb > 0 ? bMax - b0 : b0 - bMin;
            if (qHi < qLo)
                return;
            const Int128 twoN = Int128(2) * n;
            const Int128 twoM = Int128(2) * m;
            // q(i) >= qLo  <=>  2·i·m >= 2·n·qLo - n
            if (qLo > 0)
                lo = std::max(lo, CeilDivPositive(twoN * qLo - n, twoM));
            // q(i) <= qHi  <=>  2·i·m < 2·n·qHi + n
            hi = std::min(hi, CeilDivPositive(twoN * qHi + n, twoM) - 1);
        }
        if (lo > hi)
            return;
    }

    // q and its remainder at the first visible step; from there on the
    // remainder carries q along as in Bresenham's walk (m <= n, so q grows by
    // at most one per step).
    const std::int64_t first = static_cast<std::int64_t>(lo);
    const std::int64_t last = static_cast<std::int64_t>(hi);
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
        if (xMajor)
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
inline QRect ClipToImage(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const QSize& size)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, size.width());
    bottom = std::min<std::int64_t>(bottom, size.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

}  // namespace raster
