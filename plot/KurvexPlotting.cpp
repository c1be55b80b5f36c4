// Handing a series to a plot: scan, scales, frame and polyline.
#include "plot/Kurvex.h"

#include "canvas/Canvas.h"
#include "controls/Dialogs.h"
#include "numbertext/NumberText.h"


namespace {

using namespace ext;
using namespace ext::literals;

// Magnitudes up to this limit are drawn as they are; larger ones (infinities
// included) are replaced by it, in the caller's series itself.
const Extended kClampLimit = 1e4000_ext;

const std::string kCancelled = "Построение графика отменено...";

// Replaces a value beyond the limit; a NaN raises EInvalidOp on comparison.
bool ClampValue(Extended& v)
{
    if (LessEq(Abs(v), kClampLimit))
        return false;
    v = Greater(v, 0) ? kClampLimit : -kClampLimit;
    return true;
}

}  // namespace

void TKurvex::SetRange(const TGraphArr& Data)
{
    FScaleX = 0;
    FScaleY = 0;
    if (!FImage)
        return;
    const std::string titleLine = FTitle + ':';
    if (Data.Empty())
    {
        MessageDlg(JoinLines({titleLine, "Массив точек графика не задан", kCancelled}),
                   mtError);
        return;
    }
    const std::size_t n = Data.Length();
    if (n == 1)
    {
        MessageDlg(JoinLines({titleLine, "Чило точек графика меньше двух", kCancelled}),
                   mtError);
        return;
    }

    // The series is shared with the caller: replacements are written into it.
    TGraphArr series = Data;
    bool clampedX = false;
    bool clampedY = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        TGraphPoint& p = series[i];
        clampedX |= ClampValue(p.X);
        clampedY |= ClampValue(p.Y);
        if (i == 0)
        {
            FXMin = FXMax = p.X;
            FYMin = FYMax = p.Y;
            continue;
        }
        if (Less(p.X, FXMin)) FXMin = p.X;
        if (Greater(p.X, FXMax)) FXMax = p.X;
        if (Less(p.Y, FYMin)) FYMin = p.Y;
        if (Greater(p.Y, FYMax)) FYMax = p.Y;
    }

    // Only the two ends are compared: X may go back and forth in between.
    if (GreaterEq(series[0].X, series[n - 1].X))
    {
        MessageDlg(JoinLines({titleLine, "График с инверсным диапазоном по X", kCancelled}),
                   mtError);
        return;
    }

    ComputeScales();
    RedrawFrame();

    const std::string outside = "Все значения вне диапозона показаны";
    if (clampedX)
        MessageDlg(JoinLines({titleLine, "Выполено ограничение диапозона по Х", outside,
                              "в граничных точках."}),
                   mtInformation);
    if (clampedY)
        MessageDlg(JoinLines({titleLine, "Выполено ограничение диапозона по Y", outside,
                              "ограничены до " + FloatToStr(kClampLimit)}),
                   mtInformation);
}

void TKurvex::Plot(const TGraphArr& Data, TColor Color)
{
    if (!FImage)
        return;
    if (Data.Empty())
    {
        ShowMessage("TKurvex : Массив функции не задан");
        return;
    }
    if (!(FScaleX > 0) || !(FScaleY > 0))
        SetRange(Data);
    if (FScaleX > 0 && FScaleY > 0)
        DrawCurve(Data, Color);
    else
        ShowMessage("TKurvex : По одной из осей нулевой масштаб");
}

void TKurvex::DrawCurve(const TGraphArr& Data, TColor Color)
{
    HideCursor();
    if (Data.Empty())
    {
        ShowMessage("TKurvex : Массив функции не задан");
        return;
    }
    FData = Data;  // the read-out follows this series from now on
    if (!(FScaleX > 0) || !(FScaleY > 0))
    {
        ShowMessage("TKurvex : Неправильные масштабы по осям");
        return;
    }
    const std::size_t n = Data.Length();
    if (n < 2)
    {
        ShowMessage("TKurvex : Чило точек функции меньше двух");
        return;
    }
    // A private copy (SetLength detaches a shared series, even at the same
    // length), so that a redraw shows these points even when the caller
    // writes into its series later; the bitmap does too.
    TGraphArr points = Data;
    points.SetLength(n);
    FCurves.push_back(TCurve{std::move(points), Color});
    try
    {
        DrawPolyline(Data, Color);
    }
    catch (const std::exception&)
    {
        ShowMessage("TKurvex : не могу прорисовать график");
    }
}

void TKurvex::DrawPolyline(const TGraphArr& Data, TColor Color)
{
    TCanvas& canvas = Canvas();
    canvas.Pen.Color = Color;
    // A recording canvas is also given the unrounded positions, so that the
    // curve of a vector picture goes through the samples themselves.
    if (canvas.Recording())
    {
        canvas.MoveTo(XToPixel(Data[0].X), YToPixel(Data[0].Y), PixelPosition(Data[0]));
        for (std::size_t i = 1; i < Data.Length(); ++i)
            canvas.LineTo(XToPixel(Data[i].X), YToPixel(Data[i].Y), PixelPosition(Data[i]));
    }
    else
    {
        canvas.MoveTo(XToPixel(Data[0].X), YToPixel(Data[0].Y));
        // Each segment leaves out its end pixel, which the next one paints.
        for (std::size_t i = 1; i < Data.Length(); ++i)
            canvas.LineTo(XToPixel(Data[i].X), YToPixel(Data[i].Y));
    }
    if (FSwatch)
        FSwatch->SetColor(Color);
}
