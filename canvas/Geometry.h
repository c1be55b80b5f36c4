// Points, sizes and rectangles in pixels, for the drawing code and the
// controls that show it. Their accessors read like the desktop toolkit's, so
// code moves between the two without a second vocabulary: a rectangle's
// right() and bottom() are its last column and row (inclusive).
#pragma once

#include <algorithm>
#include <cstdint>

// A point between pixels: where a value maps to before it is rounded.
struct TPointF {
    double X = 0;
    double Y = 0;
};

class TPoint {
public:
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : FX(x), FY(y) {}

    constexpr int x() const { return FX; }
    constexpr int y() const { return FY; }

    constexpr TPoint& operator+=(TPoint other)
    {
        FX += other.FX;
        FY += other.FY;
        return *this;
    }
    friend constexpr TPoint operator+(TPoint a, TPoint b) { return a += b; }
    friend constexpr bool operator==(TPoint a, TPoint b) = default;

private:
    int FX = 0;
    int FY = 0;
};

class TSize {
public:
    constexpr TSize() = default;
    constexpr TSize(int width, int height) : FWidth(width), FHeight(height) {}

    constexpr int width() const { return FWidth; }
    constexpr int height() const { return FHeight; }
    constexpr bool isEmpty() const { return FWidth <= 0 || FHeight <= 0; }
    friend constexpr bool operator==(TSize a, TSize b) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
};

// Kept as its first and last column and row, as the toolkit keeps it, so a
// rectangle may reach to the last int (a fill "to the end of everything").
class TRect {
public:
    constexpr TRect() = default;
    constexpr TRect(int left, int top, int width, int height)
        : FX1(left), FY1(top), FX2(int(std::int64_t(left) + width - 1)), FY2(int(std::int64_t(top) + height - 1))
    {}
    constexpr TRect(TPoint topLeft, TSize size) : TRect(topLeft.x(), topLeft.y(), size.width(), size.height()) {}
    // The rectangle from one corner pixel to the other, both included.
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : FX1(topLeft.x()), FY1(topLeft.y()), FX2(bottomRight.x()), FY2(bottomRight.y())
    {}

    constexpr int left() const { return FX1; }
    constexpr int top() const { return FY1; }
    constexpr int right() const { return FX2; }
    constexpr int bottom() const { return FY2; }
    constexpr int x() const { return FX1; }
    constexpr int y() const { return FY1; }
    constexpr int width() const { return int(std::int64_t(FX2) - FX1 + 1); }
    constexpr int height() const { return int(std::int64_t(FY2) - FY1 + 1); }
    constexpr TPoint topLeft() const { return {FX1, FY1}; }
    constexpr TSize size() const { return {width(), height()}; }
    constexpr bool isEmpty() const { return FX1 > FX2 || FY1 > FY2; }

    constexpr bool contains(TPoint p) const
    {
        return p.x() >= FX1 && p.x() <= FX2 && p.y() >= FY1 && p.y() <= FY2;
    }
    constexpr TRect intersected(const TRect& other) const
    {
        const TRect r(TPoint(std::max(FX1, other.FX1), std::max(FY1, other.FY1)),
                      TPoint(std::min(FX2, other.FX2), std::min(FY2, other.FY2)));
        return r.isEmpty() || isEmpty() || other.isEmpty() ? TRect() : r;
    }
    // The smallest rectangle that holds both; an empty one adds nothing.
    constexpr TRect united(const TRect& other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        return TRect(TPoint(std::min(FX1, other.FX1), std::min(FY1, other.FY1)),
                     TPoint(std::max(FX2, other.FX2), std::max(FY2, other.FY2)));
    }
    constexpr void translate(TPoint offset)
    {
        FX1 += offset.x();
        FY1 += offset.y();
        FX2 += offset.x();
        FY2 += offset.y();
    }
    friend constexpr bool operator==(const TRect& a, const TRect& b) = default;

private:
    // An empty rectangle by default: the last column before the first.
    int FX1 = 0;
    int FY1 = 0;
    int FX2 = -1;
    int FY2 = -1;
};
