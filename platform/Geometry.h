// Points, sizes and rectangles in pixels, for the drawing code and the
// controls that show it. Their accessors read like the desktop toolkit's, so
// code moves between the two without a second vocabulary: a rectangle's
// right() and bottom() are its last column and row (inclusive).
#pragma once

#include <algorithm>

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

class TRect {
public:
    constexpr TRect() = default;
    constexpr TRect(int left, int top, int width, int height) : FLeft(left), FTop(top), FWidth(width), FHeight(height) {}
    constexpr TRect(TPoint topLeft, TSize size) : TRect(topLeft.x(), topLeft.y(), size.width(), size.height()) {}
    // The rectangle from one corner pixel to the other, both included.
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : TRect(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x() + 1, bottomRight.y() - topLeft.y() + 1)
    {}

    constexpr int left() const { return FLeft; }
    constexpr int top() const { return FTop; }
    constexpr int width() const { return FWidth; }
    constexpr int height() const { return FHeight; }
    constexpr int x() const { return FLeft; }
    constexpr int y() const { return FTop; }
    constexpr int right() const { return FLeft + FWidth - 1; }
    constexpr int bottom() const { return FTop + FHeight - 1; }
    constexpr TPoint topLeft() const { return {FLeft, FTop}; }
    constexpr TSize size() const { return {FWidth, FHeight}; }
    constexpr bool isEmpty() const { return FWidth <= 0 || FHeight <= 0; }

    constexpr bool contains(TPoint p) const
    {
        return p.x() >= FLeft && p.x() <= right() && p.y() >= FTop && p.y() <= bottom();
    }
    constexpr TRect intersected(const TRect& other) const
    {
        const int l = std::max(FLeft, other.FLeft);
        const int t = std::max(FTop, other.FTop);
        const int r = std::min(right(), other.right());
        const int b = std::min(bottom(), other.bottom());
        if (l > r || t > b)
            return {};
        return TRect(l, t, r - l + 1, b - t + 1);
    }
    // The smallest rectangle that holds both; an empty one adds nothing.
    constexpr TRect united(const TRect& other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        const int l = std::min(FLeft, other.FLeft);
        const int t = std::min(FTop, other.FTop);
        return TRect(l, t, std::max(right(), other.right()) - l + 1, std::max(bottom(), other.bottom()) - t + 1);
    }
    constexpr void translate(TPoint offset)
    {
        FLeft += offset.x();
        FTop += offset.y();
    }
    friend constexpr bool operator==(const TRect& a, const TRect& b) = default;

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
};
