/*
 * Draws on small in-memory canvases and reads the result back pixel by pixel, checking colours,
 * fonts, lines, fills and text against hand-written tables or slower reference calculations. A
 * test typically sets Pen, Brush or Font, draws, then turns the bitmap into a set of coordinates
 * or rows of characters that can be compared in one step. Where repainting matters, a recorder
 * hooked to OnChange collects the reported rectangles, which are compared with the bounds of what
 * was really painted. Far-off and random lines are checked by two independent calculations of the
 * same rounding rule, one bounded by the bitmap size and one that walks the whole line.
 */
#include "canvas/Canvas.h"
#include "qt/QtFont.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Readable rectangles in failure messages (found by argument-dependent lookup).
static void PrintTo(const TRect& rect, std::ostream* out)
{
    *out << "TRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

namespace {

// Pixels are read as alpha, red, green, blue from the top byte down, so opaque white and opaque
// black both carry 0xFF on top.
constexpr TRgb kWhitePixel = 0xFFFFFFFF;
constexpr TRgb kBlackPixel = 0xFF000000;

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

// Pixels that are no longer white.
Pixels Painted(const TCanvas& canvas)
{
    // A set ignores drawing order, so expected pixels may be listed in the direction the line runs
    // and still compare equal.
    Pixels painted;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != kWhitePixel)
                painted.insert({x, y});
    return painted;
}

// The canvas as rows of '#' (not white) and '.' (white).
std::vector<std::string> Picture(const TCanvas& canvas)
{
    // The outer index is the row, so a pixel (x, y) is found at rows[y][x], the reverse of the
    // order in a Pixels pair.
    std::vector<std::string> rows(canvas.Height(), std::string(canvas.Width(), '.'));
    for (const auto& [x, y] : Painted(canvas))
        rows[y][x] = '#';
    return rows;
}

// Grows from an empty rectangle, which adds nothing to a union, one pixel-sized rectangle at a
// time. No pixels give an empty rectangle back.
TRect BoundingRect(const Pixels& pixels)
{
    TRect box;
    for (const auto& [x, y] : pixels)
        box = box.united(TRect(x, y, 1, 1));
    return box;
}

// Compares the full value, alpha included, and stops at the first pixel that differs.
bool AllPixelsAre(const TCanvas& canvas, TRgb rgb)
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != rgb)
                return false;
    return true;
}

// Labels a failed line check with its end points, since those checks run in loops and would
// otherwise not tell which line failed.
std::string Describe(TPoint from, TPoint to)
{
    // Formatted, not joined: GCC 12 warns falsely (-Wrestrict) of a string
    // literal joined to a temporary.
    char text[96];
    // Four coordinates of at most 11 characters plus 10 of punctuation make 54, so the buffer has
    // room for any pair of points.
    std::snprintf(text, sizeof text, "(%d,%d) -> (%d,%d)", from.x(), from.y(), to.x(), to.y());
    return text;
}

// Keeps every rectangle the canvas reports as changed.
struct ChangeRecorder {
    // Hooks in at construction, so drawing done earlier is not recorded. Tests that first paint a
    // background use this to keep that fill out of the list.
    explicit ChangeRecorder(TCanvas& canvas)
    {
        // The callback holds this recorder's address and is not removed later, so the recorder
        // must still exist whenever the canvas draws.
        canvas.OnChange = [this](const TRect& rect) { Changes.push_back(rect); };
    }
    // A copy would have its own list while the callback went on filling the original's.
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;
    std::vector<TRect> Changes;
};

// Replaces the application-wide palette for one scope and puts the former one back, even if a test
// returns early. Guards may be nested: they end in reverse order, so each restores the palette
// that was in force when it began.
class ScopedPalette {
public:
    // The old palette is saved in the initialiser list, before the body replaces it. The other
    // order would save the new one.
    explicit ScopedPalette(const QPalette& palette) : FSaved(QGuiApplication::palette())
    {
        QGuiApplication::setPalette(palette);
    }
    ~ScopedPalette() { QGuiApplication::setPalette(FSaved); }
    // A copied guard would restore the saved palette a second time, at the wrong moment.
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;

private:
    QPalette FSaved;
};

// Draws one line on a fresh white canvas with the pen as it comes, black and one pixel wide, and
// returns what was painted. Starting fresh each time keeps earlier lines out of the result.
Pixels DrawLine(TPoint from, TPoint to, TSize size)
{
    TCanvas canvas(size.width(), size.height());
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    return Painted(canvas);
}

// ---------------------------------------------------------------------------
// Colours and fonts

TEST(Canvas, ColoursAreBlueGreenRedAndSystemColoursComeFromThePalette)
{
    EXPECT_EQ(ColorToRgb(RGB(255, 127, 0)), 0xFFFF7F00u);
    // A TColor has red in its lowest byte: 0x123456 means red 0x56, green 0x34, blue 0x12. The
    // pixel value has red on top, which gives 0xFF563412.
    EXPECT_EQ(ColorToRgb(0x123456), 0xFF563412u);
    EXPECT_EQ(ColorToRgb(clBlack), kBlackPixel);
    EXPECT_EQ(ColorToRgb(clWhite), kWhitePixel);
    // The way back swaps the bytes again and drops the alpha byte.
    EXPECT_EQ(RgbToColor(0xFF563412u), TColor(0x123456));

    QPalette palette;
    palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Button, QColor(0x40, 0x50, 0x60));
    palette.setColor(QPalette::WindowText, QColor(0x70, 0x80, 0x90));
    {
        // The inner braces limit the guard, so the palette is back to normal before the test ends.
        const ScopedPalette scoped(palette);
        EXPECT_EQ(ColorToRgb(clWindow), 0xFF102030u);
        EXPECT_EQ(ColorToRgb(clBtnFace), 0xFF405060u);
        EXPECT_EQ(ColorToRgb(clWindowText), 0xFF708090u);
        // A system colour number that has no palette entry is expected to come out black.
        EXPECT_EQ(ColorToRgb(clSystemColor | 99), kBlackPixel);

        TCanvas canvas(3, 2);
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(0, 0, 3, 2);
        EXPECT_TRUE(AllPixelsAre(canvas, 0xFF405060u));
        // The same system colour, another palette: the next fill shows it,
        // though the bitmap is already filled with "clBtnFace".
        palette.setColor(QPalette::Button, QColor(0xA0, 0xB0, 0xC0));
        // This second guard saves the first test palette, not the original one. It ends before the
        // outer guard, which then restores the original.
        const ScopedPalette changed(palette);
        canvas.FillRect(0, 0, 3, 2);
        EXPECT_TRUE(AllPixelsAre(canvas, 0xFFA0B0C0u));
    }
}

// A point is 1/72 inch, so pixels are points times 96/72, rounded to the nearest: 8 points give
// 10.67, so 11, and 7 points give 9.33, so 9.
TEST(Canvas, FontSizeInPointsBecomesPixelsAt96PerInch)
{
    const std::pair<int, int> pointsToPixels[] = {{8, 11}, {7, 9}, {9, 12}, {10, 13}, {12, 16}, {14, 19}};
    for (const auto& [points, pixels] : pointsToPixels)
    {
        const QFont font = MakeQFont(std::string("MS Sans Serif"), points);
        EXPECT_EQ(font.pixelSize(), pixels) << points << " pt";
        // The installed substitute, asked for by its own name; a name
        // without a substitute stays as it is.
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Condensed"));
        EXPECT_EQ(MakeQFont(std::string("DejaVu Serif"), points).family(), QStringLiteral("DejaVu Serif"));
    }
}

// ---------------------------------------------------------------------------
// Lines

TEST(CanvasLines, SimpleLinesLeaveOutTheEndPoint)
{
    // Expected pixels hold the start point but not the end point, and only what lies on the 8 by 6
    // bitmap. An empty set means that nothing may be painted or reported.
    struct Row {
        const char* name;
        TPoint from, to;
        Pixels expected;
    };
    const Row rows[] = {
        {"horizontal", {0, 2}, {5, 2}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"horizontal leftwards", {5, 2}, {0, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}},
        {"cursor column, whole height", {3, 0}, {3, 6}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {"cursor column at the right edge", {7, 0}, {7, 6}, {{7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}}},
        {"cursor column just past the edge", {8, 0}, {8, 6}, {}},
        {"vertical upwards", {3, 5}, {3, 1}, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},
        {"diagonal", {0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", {4, 0}, {0, 4}, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        {"single point", {3, 3}, {3, 3}, {}},
        // Step 2 of 4 lies half-way between rows 0 and 1: a tie goes on
        // towards the end point.
        {"shallow with a tie", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow with a tie, reversed", {4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
        // Rows 0..4 take columns round(2·i/5): 0, 0.4, 0.8, 1.2, 1.6.
        {"steep", {0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"steep mirrored", {7, 5}, {5, 0}, {{7, 5}, {7, 4}, {6, 3}, {6, 2}, {5, 1}}},
        {"starts left of the bitmap", {-3, 1}, {3, 1}, {{0, 1}, {1, 1}, {2, 1}}},
        {"enters from above at a tie", {0, -1}, {4, 0}, {{2, 0}, {3, 0}}},
        {"runs above the bitmap", {-5, -1}, {20, -1}, {}},
    };
    for (const Row& row : rows)
    {
        TCanvas canvas(8, 6);
        const ChangeRecorder recorder(canvas);
        canvas.MoveTo(row.from.x(), row.from.y());
        canvas.LineTo(row.to.x(), row.to.y());
        EXPECT_EQ(Painted(canvas), row.expected) << row.name;
        for (const auto& [x, y] : row.expected)
            EXPECT_EQ(canvas.Pixel(x, y), kBlackPixel) << row.name;
        // The pen moves to the end point even when the line painted nothing, so a following LineTo
        // continues from there.
        EXPECT_EQ(canvas.PenPos(), row.to) << row.name;
        // One line reports one rectangle, the tight bounds of its visible pixels, and an invisible
        // line reports none. The line from (-3, 1) to (3, 1) reports column 0, row 1, 3 wide and 1
        // high.
        const std::vector<TRect> expectedChanges =
            row.expected.empty() ? std::vector<TRect>{} : std::vector<TRect>{BoundingRect(row.expected)};
        EXPECT_EQ(recorder.Changes, expectedChanges) << row.name;
    }
}

// Each LineTo starts where the last one ended and leaves out its own end, so a corner is painted
// only by the line that leaves it. The last line stops short of (0, 0), which the first already
// painted.
TEST(CanvasLines, PolylinePaintsEachCornerOnce)
{
    TCanvas canvas(8, 6);
    canvas.Pen.Mode = pmNot;
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 3);
    canvas.LineTo(0, 0);
    // Inverted twice, the corner (3, 0) would be white again.
    EXPECT_EQ(Picture(canvas), (std::vector<std::string>{
                                   "####....",
                                   ".#.#....",
                                   "..##....",
                                   "...#....",
                                   "........",
                                   "........",
                               }));
}

// The line rule evaluated for every column of the bitmap (every row, for a
// steep line) that the line passes; only the minor coordinate is tested
// against the bitmap. Good for end points anywhere in 32 bits.
Pixels ReferenceByMajorAxis(TPoint from, TPoint to, TSize size)
{
    // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which does not fit in an int.
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    // The major axis is the one with more steps. An exact diagonal counts as x-major, which makes
    // no difference because both coordinates then advance together.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // n is the number of steps along the major axis, m the total shift along the minor one. Both
    // are magnitudes; the directions are kept apart in sa and sb.
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t m = std::min(std::abs(dx), std::abs(dy));
    const std::int64_t a0 = xMajor ? from.x() : from.y();
    const std::int64_t b0 = xMajor ? from.y() : from.x();
    const std::int64_t sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int majorSize = xMajor ? size.width() : size.height();
    const int minorSize = xMajor ? size.height() : size.width();
    Pixels pixels;
    // The loop runs over the bitmap and not over the line, so a line of four billion steps costs
    // no more than a short one.
    for (int a = 0; a < majorSize; ++a)
    {
        // The step number at which the line reaches this column or row. Negative means before the
        // start, and n is the end point, which is left out. A line of no length has n = 0, so
        // every step is rejected here before the division by n.
        const std::int64_t i = (a - a0) * sa;
        if (i < 0 || i >= n)
            continue;
        // Rounds i*m/n to the nearest whole number, with halves going up. Up here means away from
        // the start, because the sign is applied afterwards. The product can reach about 2^65,
        // hence the 128-bit arithmetic.
        const __int128 q = (__int128(2) * i * m + n) / (__int128(2) * n);
        // From (1000000, 1) to (-1000000, 0), column 0 is step 1000000 of 2000000. q is (2000000 +
        // 2000000) / 4000000 = 1, so the row is 1 - 1 = 0.
        const __int128 b = b0 + sb * q;
        if (b < 0 || b >= minorSize)
            continue;
        pixels.insert(xMajor ? std::pair{a, int(b)} : std::pair{int(b), a});
    }
    return pixels;
}

// Walks the whole line, step by step, and keeps the pixels that fall on the
// bitmap. Only for lines of a few million steps.
Pixels NaiveWalk(TPoint from, TPoint to, TSize size)
{
    // Repeats the rounding rule with plain 64-bit steps and none of the axis swapping, so a
    // mistake in the shortcut above would show up as a difference.
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    const std::int64_t m = std::min(std::abs(dx), std::abs(dy));
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    Pixels pixels;
    for (std::int64_t i = 0; i < n; ++i)
    {
        // Only 64 bits wide, which is enough under the step limit: 2 * i * m stays below about
        // 3.2e13.
        const std::int64_t q = (2 * i * m + n) / (2 * n);
        const std::int64_t x = from.x() + sx * (std::abs(dx) >= std::abs(dy) ? i : q);
        // Exactly one coordinate advances by i and the other by the rounded q. The same comparison
        // in both lines keeps them from choosing the same one.
        const std::int64_t y = from.y() + sy * (std::abs(dx) >= std::abs(dy) ? q : i);
        if (x >= 0 && x < size.width() && y >= 0 && y < size.height())
            pixels.insert({int(x), int(y)});
    }
    return pixels;
}

// Lines with more steps are checked only against the calculation by major axis. This bounds the
// running time and keeps the walk's products within 64 bits.
constexpr std::int64_t kNaiveWalkLimit = 4'000'000;

// The length of the line in steps, computed in 64 bits because the distance between two int
// coordinates can exceed an int.
std::int64_t Steps(TPoint from, TPoint to)
{
    return std::max(std::abs(std::int64_t(to.x()) - from.x()), std::abs(std::int64_t(to.y()) - from.y()));
}

// Clipping must not shift any pixel: what shows on the bitmap has to be exactly the part of the
// unclipped line that falls there. Cutting the line at the edge and starting the rounding afresh
// would fail the rows with ties.
TEST(CanvasLines, FarOffEndPointsPaintWhatTheWholeLineWould)
{
    const TSize size(16, 12);
    const std::pair<TPoint, TPoint> lines[] = {
        {{-1000000, 3}, {1000000, 9}},
        {{5, -3000000}, {9, 3000000}},
        {{-2000003, -1500001}, {2000010, 1500020}},
        {{3000000, 7}, {-5, 2}},
        {{7, 5}, {-1999999, 1999995}},
        {{-1000000, -5}, {1000000, -1}},       // passes above
        {{-1000000, 0}, {1000000, 1}},         // a tie exactly at column 0
        {{1000000, 1}, {-1000000, 0}},         // the same, reversed
        // Ties exactly where the line enters across the top, bottom or left edge.
        {{-999995, -1}, {1000005, 0}},
        {{1000010, -1}, {-999990, 0}},
        {{-999995, 12}, {1000005, 11}},
        {{-1, -999995}, {0, 1000005}},
        {{-1500000, 1500011}, {1500015, -1500004}},  // crosses near a corner
        {{3, 2}, {1000000000, 5}},
        {{3, 2}, {-2000000000, 2000000000}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
        {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},  // x + y = -1: never on the bitmap
        {{INT_MIN, 5}, {INT_MAX, 6}},
        {{7, INT_MIN}, {8, INT_MAX}},
        {{INT_MAX, 11}, {INT_MIN, 0}},
    };
    for (const auto& [from, to] : lines)
    {
        const Pixels drawn = DrawLine(from, to, size);
        EXPECT_EQ(drawn, ReferenceByMajorAxis(from, to, size)) << Describe(from, to);
        if (Steps(from, to) <= kNaiveWalkLimit)
        {
            EXPECT_EQ(drawn, NaiveWalk(from, to, size)) << Describe(from, to);
        }
    }
    // Spot checks of the table against hand-worked pixels.
    EXPECT_EQ(DrawLine({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, size).size(), 12u);
    // No pixel has x + y = -1 with both coordinates at least 0, so nothing may appear.
    EXPECT_TRUE(DrawLine({INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, size).empty());
    Pixels tie;
    // Column 0 is the exact midpoint, where the tie goes on towards the end point in row 1. Every
    // later column is past the midpoint and so in row 1 too.
    tie.insert({0, 1});
    for (int x = 1; x < 16; ++x)
        tie.insert({x, 1});
    EXPECT_EQ(DrawLine({-1000000, 0}, {1000000, 1}, size), tie);
    tie.erase({0, 1});
    // Drawn the other way, the tie at column 0 goes to row 0, the end point's row. The other
    // columns do not change.
    tie.insert({0, 0});
    EXPECT_EQ(DrawLine({1000000, 1}, {-1000000, 0}, size), tie);
}

// The 300 lines take turns at three shapes: near to far, far to near, and far to far past a point
// near the bitmap. The fixed seed makes a failure repeatable with the same standard library.
TEST(CanvasLines, RandomLinesPaintWhatTheWholeLineWould)
{
    const TSize size(16, 12);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> nearCoordinate(-4, 20);
    std::uniform_int_distribution<int> magnitudeBits(0, 31);
    // Picks the order of magnitude first, so short, middling and huge distances all turn up. A
    // uniform choice over all ints would yield almost nothing but huge ones.
    const auto farCoordinate = [&] {
        const std::int64_t limit = std::int64_t(1) << magnitudeBits(random);
        // Adding 8 centres the range on the bitmap instead of its corner. At the largest limit the
        // sum can reach 2^31 + 8, so it is clamped before the conversion to int.
        const std::int64_t v = std::uniform_int_distribution<std::int64_t>(-limit, limit)(random) + 8;
        return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    for (int k = 0; k < 300; ++k)
    {
        const TPoint nearPoint(nearCoordinate(random), nearCoordinate(random));
        TPoint from = nearPoint;
        TPoint to(farCoordinate(), farCoordinate());
        if (k % 3 == 1)
            std::swap(from, to);
        if (k % 3 == 2)
        {
            // Both ends far away, on either side of a point near the bitmap.
            const std::int64_t dx = std::uniform_int_distribution<int>(-1000, 1000)(random);
            const std::int64_t dy = std::uniform_int_distribution<int>(-1000, 1000)(random);
            const std::int64_t before = std::uniform_int_distribution<int>(1, 1 << 20)(random);
            const std::int64_t after = std::uniform_int_distribution<int>(1, 1 << 20)(random);
            // Both ends lie on multiples of the same (dx, dy), in opposite directions, so the line
            // passes through nearPoint. An offset is at most 1000 * 2^20 = 1048576000, which
            // leaves the coordinates well inside int.
            from = TPoint(int(nearPoint.x() - dx * before), int(nearPoint.y() - dy * before));
            to = TPoint(int(nearPoint.x() + dx * after), int(nearPoint.y() + dy * after));
        }
        const Pixels drawn = DrawLine(from, to, size);
        EXPECT_EQ(drawn, ReferenceByMajorAxis(from, to, size)) << Describe(from, to);
        if (Steps(from, to) <= kNaiveWalkLimit)
        {
            EXPECT_EQ(drawn, NaiveWalk(from, to, size)) << Describe(from, to);
        }
    }
}

// In binary the pen is 11001100 and the pixel 10101010, so their bits meet in all four
// combinations and each result byte spells out its mode's truth table. For pmMaskPenNot, 0xCC &
// ~0xAA is 0xCC & 0x55 = 0x44.
TEST(CanvasLines, PenModesCombinePenAndPixelBitByBit)
{
    // Pen 0xCC and pixel 0xAA in every channel give sixteen distinct results.
    const std::pair<TPenMode, std::uint8_t> rows[] = {
        {pmBlack, 0x00}, {pmWhite, 0xFF}, {pmNop, 0xAA}, {pmNot, 0x55},
        {pmCopy, 0xCC}, {pmNotCopy, 0x33}, {pmMergePenNot, 0xDD}, {pmMaskPenNot, 0x44},
        {pmMergeNotPen, 0xBB}, {pmMaskNotPen, 0x22}, {pmMerge, 0xEE}, {pmNotMerge, 0x11},
        {pmMask, 0x88}, {pmNotMask, 0x77}, {pmXor, 0x66}, {pmNotXor, 0x99},
    };
    constexpr TRgb kBackground = 0xFFAAAAAA;
    for (const auto& [mode, expected] : rows)
    {
        TCanvas canvas(3, 1);
        canvas.Brush.Color = RGB(0xAA, 0xAA, 0xAA);
        canvas.FillRect(0, 0, 3, 1);
        // Attached after the background fill, so that only the line is counted.
        const ChangeRecorder recorder(canvas);
        canvas.Pen.Color = RGB(0xCC, 0xCC, 0xCC);
        canvas.Pen.Mode = mode;
        // There is no MoveTo: a new canvas has its pen at (0, 0). The line covers columns 0 and 1,
        // and column 2 shows that the end point keeps the background.
        canvas.LineTo(2, 0);
        // Multiplying by 0x010101 copies the byte into red, green and blue: 0x44 becomes 0x444444.
        // The black pixel supplies the opaque alpha.
        const TRgb pixel = kBlackPixel | expected * 0x010101u;
        EXPECT_EQ(canvas.Pixel(0, 0), pixel) << int(mode);
        EXPECT_EQ(canvas.Pixel(1, 0), pixel) << int(mode);
        EXPECT_EQ(canvas.Pixel(2, 0), kBackground) << int(mode);
        // pmNop leaves the pixels as they are, so it must not report a change either.
        EXPECT_EQ(recorder.Changes.size(), mode == pmNop ? 0u : 1u) << int(mode);
    }
}

// The mode computes the complement of pen xor pixel. Over white this gives the pen colour, over
// black its complement, and a second pass undoes the first whatever was underneath. The mixed
// background and crossing lines show that this holds pixel by pixel.
TEST(CanvasLines, NotXorPenShowsOrangeAndGivesEveryPixelBackWhenDrawnTwice)
{
    TCanvas canvas(8, 6);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(4, 0, 8, 6);
    canvas.Brush.Color = RGB(12, 200, 77);
    canvas.FillRect(1, 4, 6, 6);
    canvas.Pen.Mode = pmNotXor;
    canvas.Pen.Color = RGB(255, 127, 0);

    // Taken after the fills and before the first line, since this is the state the second pass
    // must bring back.
    const TBitmap before = canvas.Image().copy();
    const auto drawLines = [&] {
        canvas.MoveTo(0, 1);
        canvas.LineTo(8, 1);
        canvas.MoveTo(2, 0);
        canvas.LineTo(2, 6);
        canvas.MoveTo(-3, -4);  // row x - 1: crosses the column, misses (0, 1) and (6, 1)
        canvas.LineTo(9, 8);
    };
    drawLines();
    EXPECT_EQ(canvas.Pixel(0, 1), 0xFFFF7F00u);  // over white: the pen colour
    EXPECT_EQ(canvas.Pixel(6, 1), 0xFF0080FFu);  // over black: its complement
    drawLines();
    EXPECT_TRUE(canvas.Image() == before);
}

// Dashes are measured in steps along the line. psDot has 3 on and 3 off, psDash 18 on and 6 off,
// and the two mixed styles repeat after 24 steps, so 30 columns show a full cycle and the start of
// the next.
TEST(CanvasLines, PenStylesFollowTheirPatternFromEachLinesStart)
{
    const std::pair<TPenStyle, std::string> rows[] = {
        {psSolid, "##############################"},
        {psInsideFrame, "##############################"},
        {psClear, ".............................."},
        {psDash, "##################......######"},
        {psDot, "###...###...###...###...###..."},
        {psDashDot, "#########......###......######"},
        {psDashDotDot, "#########...###...###...######"},
    };
    for (const auto& [style, expected] : rows)
    {
        TCanvas canvas(30, 1);
        const ChangeRecorder recorder(canvas);
        canvas.Pen.Style = style;
        canvas.LineTo(30, 0);
        EXPECT_EQ(Picture(canvas)[0], expected) << int(style);
        // A clear pen paints nothing and therefore reports nothing.
        EXPECT_EQ(recorder.Changes.size(), style == psClear ? 0u : 1u) << int(style);
    }

    // The second LineTo begins a new pattern at column 4 instead of carrying on: columns 4 to 6
    // are painted and 7 is a gap.
    TCanvas canvas(10, 2);
    canvas.Pen.Style = psDot;
    canvas.LineTo(4, 0);
    canvas.LineTo(8, 0);
    // The pattern counts from the start point even where that is off the bitmap.
    canvas.MoveTo(-4, 1);
    // Column 0 is step 4 of this line and falls in the first gap (steps 3 to 5), so painting
    // resumes at step 6, column 2.
    canvas.LineTo(10, 1);
    EXPECT_EQ(Picture(canvas), (std::vector<std::string>{"###.###...", "..###...##"}));
}

// A wide pen puts a square on every pixel of the thin line, reaching width / 2 to the left and
// above and (width - 1) / 2 to the right and below. Width 4 at (3, 2) thus covers columns 1 to 4
// and rows 0 to 3. The squares overlap, yet a pixel may be combined with the pen only once.
TEST(CanvasLines, WidePensPaintASquareAroundEachPixelOnce)
{
    struct Row {
        const char* name;
        int width;
        TPenStyle style;
        TPoint from, to;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"width 3", 3, psSolid, {2, 2}, {5, 2},
         {"........", ".#####..", ".#####..", ".#####..", "........", "........"}},
        {"width 2: the extra row and column above and left", 2, psSolid, {2, 2}, {5, 2},
         {"........", ".####...", ".####...", "........", "........", "........"}},
        {"width 4", 4, psSolid, {3, 2}, {4, 2},
         {".####...", ".####...", ".####...", ".####...", "........", "........"}},
        {"clipped at the corner", 3, psSolid, {0, 0}, {2, 0},
         {"###.....", "###.....", "........", "........", "........", "........"}},
        {"vertical", 3, psSolid, {6, 1}, {6, 4},
         {".....###", ".....###", ".....###", ".....###", ".....###", "........"}},
        {"diagonal", 3, psSolid, {1, 1}, {4, 4},
         {"###.....", "####....", "#####...", ".####...", "..###...", "........"}},
        {"dotted is solid when wide", 3, psDot, {0, 2}, {8, 2},
         {"........", "########", "########", "########", "........", "........"}},
        {"centre outside, square reaching in", 3, psSolid, {-1, 6}, {9, 6},
         {"........", "........", "........", "........", "........", "########"}},
    };
    for (const Row& row : rows)
    {
        // pmCopy alone would hide double painting, while pmNot exposes it. On a white canvas both
        // should leave the same black picture.
        for (const TPenMode mode : {pmCopy, pmNot})
        {
            TCanvas canvas(8, 6);
            const ChangeRecorder recorder(canvas);
            canvas.Pen.Width = row.width;
            canvas.Pen.Style = row.style;
            canvas.Pen.Mode = mode;
            canvas.MoveTo(row.from.x(), row.from.y());
            canvas.LineTo(row.to.x(), row.to.y());
            // With pmNot a pixel covered by two squares would turn white again.
            EXPECT_EQ(Picture(canvas), row.expected) << row.name << (mode == pmNot ? ", inverting" : "");
            const Pixels painted = Painted(canvas);
            for (const auto& [x, y] : painted)
                EXPECT_EQ(canvas.Pixel(x, y), kBlackPixel) << row.name;
            // The whole stroke is reported as one rectangle, cut to the bitmap, and not as one per
            // square.
            EXPECT_EQ(recorder.Changes, std::vector<TRect>{BoundingRect(painted)}) << row.name;
            if (mode == pmNot)
            {
                // LineTo left the pen at the end point, so it has to return to the start to cover
                // the same pixels again.
                canvas.MoveTo(row.from.x(), row.from.y());
                canvas.LineTo(row.to.x(), row.to.y());
                EXPECT_TRUE(Painted(canvas).empty()) << row.name;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Fills

TEST(CanvasFill, FillsTheClippedHalfOpenRectangle)
{
    // The right and bottom edges are exclusive: (1, 1, 4, 3) fills 3 columns and 2 rows. The row
    // from INT_MIN to INT_MAX needs its edges clipped before any width is taken, as that width
    // would overflow an int.
    struct Row {
        int left, top, right, bottom;
        TRect expected;  // empty: nothing painted
    };
    const Row rows[] = {
        {1, 1, 4, 3, TRect(1, 1, 3, 2)},
        {-2, -2, 2, 2, TRect(0, 0, 2, 2)},
        {6, 4, 100, 100, TRect(6, 4, 2, 2)},
        {4, 1, 1, 3, TRect()},  // inverted
        {2, 2, 2, 5, TRect()},  // no width
        {8, 0, 10, 6, TRect()},  // right of the bitmap
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, TRect(0, 0, 8, 6)},
    };
    for (const Row& row : rows)
    {
        TCanvas canvas(8, 6);
        const ChangeRecorder recorder(canvas);
        canvas.Brush.Color = clBlack;
        canvas.FillRect(row.left, row.top, row.right, row.bottom);
        Pixels expected;
        // A rectangle's bottom() and right() are its last row and column, hence <=. For an empty
        // TRect they lie before top() and left(), so nothing is inserted.
        for (int y = row.expected.top(); y <= row.expected.bottom(); ++y)
            for (int x = row.expected.left(); x <= row.expected.right(); ++x)
                expected.insert({x, y});
        EXPECT_EQ(Painted(canvas), expected) << row.left << "," << row.top << "," << row.right << "," << row.bottom;
        EXPECT_EQ(recorder.Changes, row.expected.isEmpty() ? std::vector<TRect>{} : std::vector<TRect>{row.expected});
    }

    TCanvas canvas(8, 6);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect(1, 1, 3, 2));
    // Built from two corners, of which the second is included. The exclusive edge would be INT_MAX
    // + 1, so this overload too must cope with the limit of int.
    canvas.FillRect(TRect(TPoint(6, 4), TPoint(INT_MAX, INT_MAX)));
    EXPECT_EQ(Picture(canvas), (std::vector<std::string>{
                                   "........",
                                   ".###....",
                                   ".###....",
                                   "........",
                                   "......##",
                                   "......##",
                               }));
}

// A canvas that already shows one colour throughout need not be filled with it again, and such a
// fill must not report a change. The second half guards the opposite risk: after other drawing,
// the next fill must not be skipped.
TEST(CanvasFill, RepeatedFillOfAUniformBitmapChangesNothing)
{
    constexpr TColor kBack = RGB(10, 20, 30);
    constexpr TRgb kBackPixel = 0xFF0A141E;
    TCanvas canvas(8, 6);
    ChangeRecorder recorder(canvas);
    EXPECT_TRUE(AllPixelsAre(canvas, kWhitePixel));  // a new bitmap is white
    // The brush starts out white like the bitmap, so even the first fill has nothing to do.
    canvas.FillRect(0, 0, 8, 6);
    EXPECT_TRUE(recorder.Changes.empty());

    canvas.Brush.Color = kBack;
    canvas.FillRect(0, 0, 8, 6);
    canvas.FillRect(0, 0, 8, 6);
    canvas.FillRect(2, 2, 5, 5);
    // Of the three fills only the first reports. The second repeats it, and the third is a part of
    // the bitmap that already has the colour.
    EXPECT_EQ(recorder.Changes, std::vector<TRect>{TRect(0, 0, 8, 6)});
    EXPECT_TRUE(AllPixelsAre(canvas, kBackPixel));

    // Whatever else is drawn makes the next fill count again.
    const std::pair<const char*, std::function<void()>> drawings[] = {
        {"line", [&] { canvas.MoveTo(0, 0); canvas.LineTo(8, 0); }},
        {"wide line", [&] { canvas.Pen.Width = 3; canvas.MoveTo(0, 3); canvas.LineTo(1, 3); canvas.Pen.Width = 1; }},
        {"partial fill", [&] { canvas.Brush.Color = clBlack; canvas.FillRect(1, 1, 2, 2); canvas.Brush.Color = kBack; }},
        {"text", [&] { canvas.TextOut(0, 0, std::string("0")); }},
    };
    // Each drawing puts the pen width and brush colour back as they were, because the fill below
    // relies on kBack and the later drawings share this canvas.
    for (const auto& [name, draw] : drawings)
    {
        draw();
        EXPECT_FALSE(AllPixelsAre(canvas, kBackPixel)) << name;
        // Drops the drawing's own report, so the last entry can only come from the full fill that
        // follows.
        recorder.Changes.clear();
        canvas.FillRect(0, 0, 8, 6);
        EXPECT_TRUE(AllPixelsAre(canvas, kBackPixel)) << name;
        EXPECT_EQ(recorder.Changes.back(), TRect(0, 0, 8, 6)) << name;
    }
}

// ---------------------------------------------------------------------------
// Text

TEST(CanvasText, WidthsAddUpAndTheDefaultFontIsThirteenPixelsHigh)
{
    // The bitmap is smaller than the text, which shows that measuring does not depend on the room
    // available.
    TCanvas canvas(8, 6);
    const std::string label = std::string("0,14");
    EXPECT_EQ(canvas.TextHeight(label), 13);
    EXPECT_EQ(canvas.TextWidth(std::string()), 0);
    const int zero = canvas.TextWidth(std::string("0"));
    EXPECT_GT(zero, 0);
    EXPECT_EQ(canvas.TextWidth(std::string("00")), 2 * zero);
    // The width is the plain sum of the characters' widths, with no kerning between them.
    EXPECT_EQ(canvas.TextWidth(label), zero + canvas.TextWidth(std::string(",")) + canvas.TextWidth(std::string("1"))
                                           + canvas.TextWidth(std::string("4")));

    canvas.Font.Size = 16;
    EXPECT_GT(canvas.TextHeight(label), 13);
    EXPECT_GT(canvas.TextWidth(std::string("0")), zero);
    // Back at size 8 the first width returns, so measurements follow the current font and keep
    // nothing from the larger one.
    canvas.Font.Size = 8;
    EXPECT_EQ(canvas.TextWidth(std::string("0")), zero);
}

constexpr TColor kGreen = RGB(0, 128, 0);
constexpr TRgb kGreenPixel = 0xFF008000;

// Text brings its own background: inside the text rectangle the brush colour replaces the green,
// and outside it the green must survive.
TEST(CanvasText, TextIsPaintedOpaqueInsideItsRectangleOnly)
{
    TCanvas canvas(40, 20);
    canvas.Brush.Color = kGreen;
    canvas.FillRect(0, 0, 40, 20);
    canvas.Brush.Color = clWhite;
    canvas.Font.Color = RGB(255, 0, 0);
    const ChangeRecorder recorder(canvas);
    const std::string label = std::string("0,14");
    canvas.TextOut(5, 3, label);
    // An empty string has no width, so it must add no second entry to the recorded changes.
    canvas.TextOut(5, 3, std::string());

    const TRect box(5, 3, canvas.TextWidth(label), canvas.TextHeight(label));
    EXPECT_EQ(recorder.Changes, std::vector<TRect>{box});
    int brushPixels = 0;
    int inkPixels = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const TRgb pixel = canvas.Pixel(x, y);
            if (!box.contains(TPoint(x, y)))
            {
                EXPECT_EQ(pixel, kGreenPixel) << x << "," << y;
                continue;
            }
            // Between the white brush and the red ink: full red, equal green and blue.
            EXPECT_EQ(qRed(pixel), 255) << x << "," << y;
            // Equal green and blue also rule out subpixel smoothing, which would cover the
            // channels by different amounts.
            EXPECT_EQ(qGreen(pixel), qBlue(pixel)) << x << "," << y;
            brushPixels += pixel == kWhitePixel;
            // Green below 64 means that ink covers about three quarters of the pixel or more, so
            // faint edges are not counted.
            inkPixels += qGreen(pixel) < 64;
        }
    // Most of the box must be bare brush, and some of it solid ink. Together the two checks reject
    // both a missing text and a filled block.
    EXPECT_GT(brushPixels, box.width() * box.height() / 2);
    EXPECT_GT(inkPixels, 5);
}

// One fully visible drawing serves as the model, and text placed across an edge must show the same
// pixels, only shifted. The positions cut the text at the top left, cut it at the bottom right,
// and put it wholly off to the left and just below the bitmap.
TEST(CanvasText, TextPartlyOffTheBitmapIsClippedNotMoved)
{
    const std::string label = std::string("0,14");
    const auto greenCanvas = [] {
        TCanvas canvas(40, 20);
        canvas.Brush.Color = kGreen;
        canvas.FillRect(0, 0, 40, 20);
        canvas.Brush.Color = clWhite;
        return canvas;
    };
    TCanvas whole = greenCanvas();
    const TPoint wholeAt(10, 4);
    whole.TextOut(wholeAt.x(), wholeAt.y(), label);
    const TSize textSize(whole.TextWidth(label), whole.TextHeight(label));

    const TPoint positions[] = {{-3, -4}, {30, 12}, {-100, 5}, {5, 20}};
    for (const TPoint at : positions)
    {
        TCanvas canvas = greenCanvas();
        const ChangeRecorder recorder(canvas);
        canvas.TextOut(at.x(), at.y(), label);
        // The reported rectangle is the text box cut to the bitmap, and there is no report when
        // nothing is left of it.
        const TRect visible = TRect(at, textSize).intersected(TRect(0, 0, 40, 20));
        EXPECT_EQ(recorder.Changes, visible.isEmpty() ? std::vector<TRect>{} : std::vector<TRect>{visible});
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
            {
                // Maps a pixel to the same spot within the model's text. With the text at (-3,
                // -4), pixel (0, 0) is 3 columns and 4 rows into it, so it is compared with (13,
                // 8) in the model.
                const TRgb expected =
                    visible.contains(TPoint(x, y)) ? whole.Pixel(x - at.x() + wholeAt.x(), y - at.y() + wholeAt.y()) : kGreenPixel;
                // ASSERT ends the test at the first difference, because a shifted text could
                // otherwise print up to 800 messages per position.
                ASSERT_EQ(canvas.Pixel(x, y), expected) << "text at " << at.x() << "," << at.y() << ", pixel " << x << "," << y;
            }
    }
}

}  // namespace
