#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgbBits = 0x00FFFFFFu;

// System colour indices as TColor numbers them.
constexpr std::uint32_t kIndexWindow = clWindow & kRgbBits;
constexpr std::uint32_t kIndexWindowText = clWindowText & kRgbBits;
constexpr std::uint32_t kIndexBtnFace = clBtnFace & kRgbBits;

QRgb SystemRgb(std::uint32_t index)
{
    // Asked at every drawing operation, so a palette change of the desktop
    // shows in whatever is drawn next. Without an application object there is
    // no platform theme to ask; Qt's built-in palette stands in.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (index)
    {
    case kIndexWindow: return kOpaque | palette.color(QPalette::Base).rgb();
    case kIndexWindowText: return kOpaque | palette.color(QPalette::WindowText).rgb();
    case kIndexBtnFace: return kOpaque | palette.color(QPalette::Button).rgb();
    default: return kOpaque;  // a system colour we do not know paints black
    }
}

// ---------------------------------------------------------------------------
// Raster operations

std::uint32_t RasterOp(TPenMode mode, std::uint32_t p, std::uint32_t d)
{
    switch (mode)
    {
    case pmBlack: return 0;
    case pmWhite: return ~0u;
    case pmNop: return d;
    case pmNot: return ~d;
    case pmCopy: return p;
    case pmNotCopy: return ~p;
    case pmMergePenNot: return p | ~d;
    case pmMaskPenNot: return p & ~d;
    case pmMergeNotPen: return ~p | d;
    case pmMaskNotPen: return ~p & d;
    case pmMerge: return p | d;
    case pmNotMerge: return ~(p | d);
    case pmMask: return p & d;
    case pmNotMask: return ~(p & d);
    case pmXor: return p ^ d;
    case pmNotXor: return ~(p ^ d);
    }
    return d;
}

// Every raster operation works bit by bit, so once the pen colour is fixed
// each bit of the result is 0, 1, D or NOT D, that is out = (D & Keep) ^ Flip.
// Two evaluations give the masks; a pixel then costs an AND and an XOR
// whatever the mode.
struct TRasterMasks {
    std::uint32_t Keep;
    std::uint32_t Flip;
    bool ChangesNothing() const { return Keep == kRgbBits && Flip == 0; }
};

TRasterMasks MasksFor(TPenMode mode, QRgb pen)
{
    const std::uint32_t p = pen & kRgbBits;
    const std::uint32_t zeros = RasterOp(mode, p, 0) & kRgbBits;
    const std::uint32_t ones = RasterOp(mode, p, kRgbBits) & kRgbBits;
    return {zeros ^ ones, zeros};
}

// The operation works on the 24 colour bits; the alpha byte of an RGB32
// pixel must stay 0xFF.
inline void ApplyMasks(std::uint32_t& pixel, const TRasterMasks& masks)
{
    pixel = ((pixel & masks.Keep) ^ masks.Flip) | kOpaque;
}

// ---------------------------------------------------------------------------
// Dashes

// The on/off pattern of a dashed style along the line, as a bit per pixel of
// one period (bit k: phase k is painted). Period 0 is a solid line.
struct TDashPattern {
    std::uint32_t OnBits = 0;
    int Period = 0;
    bool Paints(std::int64_t step) const { return Period == 0 || ((OnBits >> (step % Period)) & 1u); }
};

constexpr TDashPattern Runs(std::initializer_list<int> onOffRuns)
{
    TDashPattern pattern;
    bool on = true;
    for (const int run : onOffRuns)
    {
        for (int k = 0; k < run; ++k, ++pattern.Period)
            if (on)
                pattern.OnBits |= 1u << pattern.Period;
        on = !on;
    }
    return pattern;
}

TDashPattern DashPatternOf(TPenStyle style)
{
    switch (style)
    {
    case psDash: return Runs({18, 6});
    case psDot: return Runs({3, 3});
    case psDashDot: return Runs({9, 6, 3, 6});
    case psDashDotDot: return Runs({9, 3, 3, 3, 3, 3});
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// Lines

using Int128 = __int128;

// Inclusive bounds of the pixels worth visiting.
struct TWindow {
    std::int64_t XMin, XMax, YMin, YMax;
};

Int128 CeilDivPositive(Int128 numerator, Int128 denominator)
{
    return (numerator + denominator - 1) / denominator;
}

int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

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
QRect ClipToImage(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, const QSize& size)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, size.width());
    bottom = std::min<std::int64_t>(bottom, size.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

inline std::uint32_t* PixelAt(uchar* bits, qsizetype stride, std::int64_t x, std::int64_t y)
{
    return reinterpret_cast<std::uint32_t*>(bits + y * stride) + x;
}

// Per channel out = bg + (fg - bg)·a/255, rounded to nearest.
inline std::uint32_t Blend(std::uint32_t bg, std::uint32_t fg, std::uint32_t a)
{
    const std::uint32_t na = 255 - a;
    const std::uint32_t r = (((bg >> 16) & 0xFF) * na + ((fg >> 16) & 0xFF) * a + 127) / 255;
    const std::uint32_t g = (((bg >> 8) & 0xFF) * na + ((fg >> 8) & 0xFF) * a + 127) / 255;
    const std::uint32_t b = ((bg & 0xFF) * na + (fg & 0xFF) * a + 127) / 255;
    return kOpaque | (r << 16) | (g << 8) | b;
}

// Calls f with each code point of the text; a lone surrogate stands for itself.
template <class F>
void ForEachCodePoint(const QString& text, F&& f)
{
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i)
    {
        if (chars[i].isHighSurrogate() && i + 1 < size && chars[i + 1].isLowSurrogate())
        {
            f(QChar::surrogateToUcs4(chars[i], chars[i + 1]));
            ++i;
        }
        else
            f(char32_t(chars[i].unicode()));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Colours and fonts

QRgb ColorToRgb(TColor color)
{
    if ((color & clSystemColor) == clSystemColor)
        return SystemRgb(color & kRgbBits);
    return kOpaque | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

TColor RgbToColor(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QFont MakeQFont(const QString& name, int points)
{
    QFont font(name);
    // 96 pixels per inch and 72 points per inch, rounded to nearest: 8 pt -> 11 px.
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return font;
}

// ---------------------------------------------------------------------------
// Glyph cache
//
// Labels are short and many: a redraw writes a few dozen of them, which a
// QPainter per label would make the dearest part of the redraw. So each glyph
// of a font is rendered once, with QPainter, into an 8-bit coverage mask one
// text line high, and text is drawn by blending the masks straight into the
// bitmap. Widths are sums of the cached advances, so TextWidth is exactly the
// width that TextOut paints (no kerning). The cache lives as long as the
// program; everything runs on the UI thread.

struct TCanvas::TGlyphFont {
    struct TGlyph {
        int Advance = 0;  // pen movement to the next glyph
        int Left = 0;     // first inked column, relative to the pen position
        int Width = 0;    // inked columns; Coverage holds Width x line height bytes
        std::vector<std::uint8_t> Coverage;

        // The glyph's pixels blended from bg to ink, kept for the colours
        // last asked for: labels are always the same ink on the same
        // background, so a label costs a copy of pixels, not a blend of each.
        const QRgb* TintFor(QRgb ink, QRgb bg) const
        {
            if (FTint.size() != Coverage.size() || ink != FTintInk || bg != FTintBg)
            {
                FTint.resize(Coverage.size());
                for (std::size_t i = 0; i < Coverage.size(); ++i)
                    FTint[i] = Blend(bg, ink, Coverage[i]);
                FTintInk = ink;
                FTintBg = bg;
            }
            return FTint.data();
        }

    private:
        mutable std::vector<QRgb> FTint;
        mutable QRgb FTintInk = 0;
        mutable QRgb FTintBg = 0;
    };

    explicit TGlyphFont(const QFont& font)
        : FFont(font), FMetrics(font), Height(FMetrics.height()), Ascent(FMetrics.ascent())
    {
    }

    static TGlyphFont& For(const QString& name, int points)
    {
        static std::map<std::pair<QString, int>, std::unique_ptr<TGlyphFont>> cache;
        const QFont font = MakeQFont(name, points);
        std::unique_ptr<TGlyphFont>& entry = cache[{name, font.pixelSize()}];
        if (!entry)
            entry = std::make_unique<TGlyphFont>(font);
        return *entry;
    }

    const TGlyph& Glyph(char32_t code)
    {
        if (code < FAscii.size() && FAscii[code])
            return *FAscii[code];
        auto found = FGlyphs.find(code);
        if (found == FGlyphs.end())
            found = FGlyphs.emplace(code, Render(code)).first;  // nodes never move
        if (code < FAscii.size())
            FAscii[code] = &found->second;
        return found->second;
    }

private:
    QFont FFont;
    QFontMetrics FMetrics;

public:
    const int Height;  // of the text line, rows of every mask
    const int Ascent;

private:
    TGlyph Render(char32_t code) const
    {
        const QString text = QString::fromUcs4(&code, 1);
        TGlyph glyph;
        glyph.Advance = FMetrics.horizontalAdvance(text);
        if (Height <= 0)
            return glyph;
        // Room on both sides for ink beyond the advance (negative bearings,
        // overhangs). On a transparent image alpha is the coverage, and Qt
        // never uses subpixel anti-aliasing on a non-opaque target.
        const int pad = Height;
        QImage image(glyph.Advance + 2 * pad, Height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setFont(FFont);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(pad, Ascent), text);
        }
        int firstColumn = image.width();
        int lastColumn = -1;
        for (int y = 0; y < Height; ++y)
        {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(row[x]) != 0)
                {
                    firstColumn = std::min(firstColumn, x);
                    lastColumn = std::max(lastColumn, x);
                }
        }
        if (lastColumn < firstColumn)
            return glyph;  // a blank
        glyph.Left = firstColumn - pad;
        glyph.Width = lastColumn - firstColumn + 1;
        glyph.Coverage.resize(std::size_t(glyph.Width) * Height);
        for (int y = 0; y < Height; ++y)
        {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < glyph.Width; ++x)
                glyph.Coverage[std::size_t(y) * glyph.Width + x] = std::uint8_t(qAlpha(row[firstColumn + x]));
        }
        return glyph;
    }

    std::array<const TGlyph*, 128> FAscii{};
    std::unordered_map<char32_t, TGlyph> FGlyphs;
};

TCanvas::TGlyphFont& TCanvas::CurrentGlyphFont() const
{
    if (!FGlyphFont || FGlyphFontSize != Font.Size || FGlyphFontName != Font.Name)
    {
        FGlyphFont = &TGlyphFont::For(Font.Name, Font.Size);
        FGlyphFontName = Font.Name;
        FGlyphFontSize = Font.Size;
    }
    return *FGlyphFont;
}

// ---------------------------------------------------------------------------
// The canvas

TCanvas::TCanvas(int width, int height) : FSize(std::max(width, 0), std::max(height, 0))
{
    FUniform = true;
    FUniformRgb = ColorToRgb(clWhite);
}

// A canvas that shows one colour all over needs no pixels: they are made on
// the first drawing that is not a fill of the whole bitmap. A program that
// starts with two blank plots so keeps a megabyte off its start-up.
void TCanvas::MakePixels() const
{
    FImage = QImage(FSize, QImage::Format_RGB32);
    FImage.fill(FUniformRgb);
}

const QImage& TCanvas::Image() const
{
    if (FImage.isNull() && !FSize.isEmpty())
        MakePixels();
    return FImage;
}

QRgb TCanvas::Pixel(int x, int y) const
{
    return FImage.isNull() ? FUniformRgb : FImage.pixel(x, y);
}

uchar* TCanvas::Bits()
{
    if (FImage.isNull())
        MakePixels();
    return FImage.bits();
}

void TCanvas::Changed(const QRect& rect)
{
    if (OnChange)
        OnChange(rect);
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y) { FPenPos = QPoint(x, y); }

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    const QPoint from = FPenPos;
    const QPoint to(x, y);
    FPenPos = to;
    if (FSize.isEmpty() || Pen.Style == psClear)
        return;
    const TRasterMasks masks = MasksFor(Pen.Mode, ColorToRgb(Pen.Color));
    if (masks.ChangesNothing())
        return;
    if (Pen.Width > 1)
    {
        DrawWideLine(from, to, masks.Keep, masks.Flip, Pen.Width);
        return;
    }

    // The dash pattern starts afresh at each line and is counted in steps
    // from its start point, visible or not.
    const TDashPattern dashes = DashPatternOf(Pen.Style);
    uchar* const bits = Bits();
    const qsizetype stride = FImage.bytesPerLine();
    if (dashes.Period == 0 && (from.x() == to.x() || from.y() == to.y()))
    {
        PaintAxisLine(from, to, masks.Keep, masks.Flip, bits, stride);
        return;
    }
    // A line runs monotonically in x and in y, so its first and last painted
    // pixels span the changed rectangle.
    QPoint firstPainted, lastPainted;
    bool painted = false;
    WalkLine(from, to, TWindow{0, Width() - 1, 0, Height() - 1},
             [&](std::int64_t step, std::int64_t px, std::int64_t py) {
                 if (!dashes.Paints(step))
                     return;
                 ApplyMasks(*PixelAt(bits, stride, px, py), masks);
                 lastPainted = QPoint(int(px), int(py));
                 if (!painted)
                     firstPainted = lastPainted;
                 painted = true;
             });
    if (!painted)
        return;
    FUniform = false;
    Changed(QRect(QPoint(std::min(firstPainted.x(), lastPainted.x()), std::min(firstPainted.y(), lastPainted.y())),
                  QPoint(std::max(firstPainted.x(), lastPainted.x()), std::max(firstPainted.y(), lastPainted.y()))));
}

// Grid lines, ticks and the cursor line run along a row or a column: their
// pixels are the run from the start point towards the end point, end point
// left out, and they are painted without the general walk.
void TCanvas::PaintAxisLine(QPoint from, QPoint to, std::uint32_t keep, std::uint32_t flip, uchar* bits,
                            qsizetype stride)
{
    const TRasterMasks masks{keep, flip};
    const bool horizontal = from.y() == to.y();
    const std::int64_t a0 = horizontal ? from.x() : from.y();
    const std::int64_t a1 = horizontal ? to.x() : to.y();
    if (a0 == a1)
        return;
    // The painted steps, as an increasing range.
    std::int64_t first = a0 < a1 ? a0 : a1 + 1;
    std::int64_t last = a0 < a1 ? a1 - 1 : a0;
    const std::int64_t fixed = horizontal ? from.y() : from.x();
    const std::int64_t along = horizontal ? Width() : Height();
    const std::int64_t across = horizontal ? Height() : Width();
    if (fixed < 0 || fixed >= across)
        return;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, along - 1);
    if (first > last)
        return;
    if (horizontal)
    {
        std::uint32_t* pixel = PixelAt(bits, stride, first, fixed);
        for (std::int64_t i = first; i <= last; ++i, ++pixel)
            ApplyMasks(*pixel, masks);
        FUniform = false;
        Changed(QRect(int(first), int(fixed), int(last - first + 1), 1));
    }
    else
    {
        uchar* row = bits + first * stride;
        for (std::int64_t i = first; i <= last; ++i, row += stride)
            ApplyMasks(reinterpret_cast<std::uint32_t*>(row)[fixed], masks);
        FUniform = false;
        Changed(QRect(int(fixed), int(first), 1, int(last - first + 1)));
    }
}

// A wide pen paints a width x width square centred on each pixel of the thin
// line; for an even width the extra row and column lie above and to the left.
// Dashed styles draw solid when wider than one pixel, as classic wide pens do.
// The squares overlap, so they are first gathered into a coverage mask: each
// pixel is painted once, and a not-xor pen drawn twice still gives every
// pixel back.
void TCanvas::DrawWideLine(QPoint from, QPoint to, std::uint32_t keep, std::uint32_t flip, int width)
{
    const int before = width / 2;
    const int after = width - 1 - before;
    // Centres whose square reaches into the bitmap.
    std::vector<QPoint> centres;
    WalkLine(from, to, TWindow{-after, Width() - 1 + std::int64_t(before), -after, Height() - 1 + std::int64_t(before)},
             [&](std::int64_t, std::int64_t cx, std::int64_t cy) { centres.emplace_back(int(cx), int(cy)); });
    if (centres.empty())
        return;
    // The line is monotonic, so the end squares span all of them.
    const QPoint& a = centres.front();
    const QPoint& b = centres.back();
    const QRect box = ClipToImage(std::int64_t(std::min(a.x(), b.x())) - before, std::int64_t(std::min(a.y(), b.y())) - before,
                                  std::int64_t(std::max(a.x(), b.x())) + after + 1,
                                  std::int64_t(std::max(a.y(), b.y())) + after + 1, FSize);
    if (box.isEmpty())
        return;

    std::vector<std::uint8_t> covered(std::size_t(box.width()) * box.height(), 0);
    for (const QPoint& c : centres)
    {
        const int x0 = std::max(c.x() - before, box.left());
        const int x1 = std::min(c.x() + after, box.right());
        const int y0 = std::max(c.y() - before, box.top());
        const int y1 = std::min(c.y() + after, box.bottom());
        for (int y = y0; y <= y1; ++y)
            std::memset(&covered[std::size_t(y - box.top()) * box.width() + (x0 - box.left())], 1, std::size_t(x1 - x0 + 1));
    }
    const TRasterMasks masks{keep, flip};
    uchar* const bits = Bits();
    const qsizetype stride = FImage.bytesPerLine();
    for (int y = 0; y < box.height(); ++y)
    {
        std::uint32_t* row = PixelAt(bits, stride, box.left(), box.top() + y);
        const std::uint8_t* mask = &covered[std::size_t(y) * box.width()];
        for (int x = 0; x < box.width(); ++x)
            if (mask[x])
                ApplyMasks(row[x], masks);
    }
    FUniform = false;
    Changed(box);
}

void TCanvas::FillRect(const QRect& rect)
{
    // QRect's right and bottom are inclusive, ours exclusive; 64 bits because
    // right() + 1 may not fit an int.
    const QRect clipped = ClipToImage(rect.left(), rect.top(), std::int64_t(rect.right()) + 1,
                                      std::int64_t(rect.bottom()) + 1, FSize);
    FillRect(clipped.left(), clipped.top(), clipped.left() + clipped.width(), clipped.top() + clipped.height());
}

void TCanvas::FillRect(int left, int top, int right, int bottom)
{
    const QRect clipped = ClipToImage(left, top, right, bottom, FSize);
    if (clipped.isEmpty())
        return;
    const QRgb rgb = ColorToRgb(Brush.Color);
    // Redrawing a frame starts with a fill of the whole background, usually
    // over a background of that very colour.
    if (FUniform && rgb == FUniformRgb)
        return;
    if (clipped == QRect(QPoint(0, 0), FSize))
    {
        if (!FImage.isNull())
            FImage.fill(rgb);
        FUniform = true;
        FUniformRgb = rgb;
    }
    else
    {
        FillClipped(clipped, rgb);
        FUniform = false;
    }
    Changed(clipped);
}

void TCanvas::FillClipped(const QRect& clipped, QRgb rgb)
{
    uchar* const bits = Bits();
    const qsizetype stride = FImage.bytesPerLine();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        std::fill_n(PixelAt(bits, stride, clipped.left(), y), clipped.width(), rgb);
}

// Glyphs are clipped to the opaque rectangle: ink that reaches past the
// first glyph's left edge or the last one's advance is cut off, so the
// rectangle of TextWidth x TextHeight is all that a label ever touches.
void TCanvas::TextOut(int x, int y, const QString& text)
{
    TGlyphFont& font = CurrentGlyphFont();
    QVarLengthArray<const TGlyphFont::TGlyph*, 32> glyphs;
    std::int64_t width = 0;
    ForEachCodePoint(text, [&](char32_t code) {
        const TGlyphFont::TGlyph& glyph = font.Glyph(code);
        glyphs.push_back(&glyph);
        width += glyph.Advance;
    });
    const QRect box = ClipToImage(x, y, x + width, std::int64_t(y) + font.Height, FSize);
    if (box.isEmpty())
        return;

    const QRgb background = ColorToRgb(Brush.Color);
    FillClipped(box, background);
    const QRgb ink = ColorToRgb(Font.Color);
    uchar* const bits = Bits();
    const qsizetype stride = FImage.bytesPerLine();
    const int rowFirst = box.top() - y;
    const int rowEnd = box.bottom() + 1 - y;
    std::int64_t penX = x;
    for (const TGlyphFont::TGlyph* glyph : glyphs)
    {
        const std::int64_t glyphX = penX + glyph->Left;
        penX += glyph->Advance;
        const std::int64_t columnFirst = std::max<std::int64_t>(box.left() - glyphX, 0);
        const std::int64_t columnEnd = std::min<std::int64_t>(box.right() + 1 - glyphX, glyph->Width);
        if (columnFirst >= columnEnd)
            continue;
        const QRgb* tint = glyph->TintFor(ink, background);
        for (int row = rowFirst; row < rowEnd; ++row)
        {
            std::uint32_t* pixel = PixelAt(bits, stride, glyphX + columnFirst, std::int64_t(y) + row);
            const std::size_t rowStart = std::size_t(row) * glyph->Width;
            const std::uint8_t* coverage = glyph->Coverage.data() + rowStart;
            const QRgb* tinted = tint + rowStart;
            for (std::int64_t column = columnFirst; column < columnEnd; ++column, ++pixel)
                if (const std::uint8_t alpha = coverage[column])
                    // Where a neighbour's ink already lies, blend over it.
                    *pixel = *pixel == background ? tinted[column] : Blend(*pixel, ink, alpha);
        }
    }
    FUniform = false;
    Changed(box);
}

int TCanvas::TextWidth(const QString& text) const
{
    TGlyphFont& font = CurrentGlyphFont();
    std::int64_t width = 0;
    ForEachCodePoint(text, [&](char32_t code) { width += font.Glyph(code).Advance; });
    return int(std::min<std::int64_t>(width, INT_MAX));
}

int TCanvas::TextHeight(const QString&) const { return CurrentGlyphFont().Height; }
