// The cursor line and the read-out of the sample under it, and the plot
// drawn again when the ratio of its screen changes.
//
// The line is drawn into the bitmap with a not-XOR pen, so drawing it again
// at the same column gives back every pixel: the plot itself is never
// redrawn for cursor movement.
#include "plot/Kurvex.h"

#include "canvas/Canvas.h"
#include "numbertext/NumberText.h"

#include <algorithm>
#include <cmath>

void TKurvex::ImageMouseDown(IControl* Sender, TMouseButton Button, TShiftState Shift,
                             std::int32_t X, std::int32_t Y)
{
    if (!FActive)
        return;
    if (FCursorEnabled && FImage)
    {
        ShowCursor(X);
        FButtonDown = true;
    }
    if (FImage && FOnMouseDown)
        FOnMouseDown(Sender, Button, Shift, X, Y);
}

void TKurvex::ImageMouseMove(IControl* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)
{
    if (!FActive)
        return;
    if (FCursorEnabled && FImage && FButtonDown)
        MoveCursor(X);
    if (FImage && FOnMouseMove)
        FOnMouseMove(Sender, Shift, X, Y);
}

void TKurvex::ImageMouseUp(IControl* Sender, TMouseButton Button, TShiftState Shift,
                           std::int32_t X, std::int32_t Y)
{
    if (!FActive)
        return;
    if (FCursorEnabled && FImage)
    {
        RestorePen();
        FButtonDown = false;
        ShowReadout(X);  // the line stays where it is
    }
    if (FImage && FOnMouseUp)
        FOnMouseUp(Sender, Button, Shift, X, Y);
}

// Rows 0 to H - 1 of the column: the end point of a line is left out.
void TKurvex::DrawCursorLine(std::int32_t column)
{
    TCanvas& canvas = Canvas();
    canvas.MoveTo(column, 0);
    canvas.LineTo(column, ImageHeight());
}

void TKurvex::SavePen()
{
    const TPen& pen = Canvas().Pen;
    FSavedPenMode = pen.Mode;
    FSavedPenStyle = pen.Style;
    FSavedPenColor = pen.Color;
}

void TKurvex::SetXorPen()
{
    if (!FCursorEnabled)
        return;
    TPen& pen = Canvas().Pen;
    pen.Mode = pmNotXor;
    pen.Color = FCursorColor;
    pen.Width = 1;
    pen.Style = psSolid;
    FXorPen = true;
}

void TKurvex::RestorePen()
{
    TPen& pen = Canvas().Pen;
    pen.Mode = FSavedPenMode;
    pen.Style = FSavedPenStyle;
    pen.Color = FSavedPenColor;
    FXorPen = false;
}

void TKurvex::ShowCursor(std::int32_t X)
{
    if (!FCursorEnabled || FCursorShown)
        return;
    SavePen();
    if (!FXorPen)
        SetXorPen();
    FCursorX = X;
    DrawCursorLine(FCursorX);
    FCursorShown = true;
    RestorePen();
    ShowReadout(X);
}

void TKurvex::MoveCursor(std::int32_t X)
{
    if (!FCursorEnabled || X == FCursorX)
        return;
    SavePen();
    if (!FXorPen)
        SetXorPen();
    if (FCursorShown)
        DrawCursorLine(FCursorX);  // erases the old line
    FCursorX = X;
    DrawCursorLine(FCursorX);
    FCursorShown = true;
    RestorePen();
    ShowReadout(X);
}

void TKurvex::HideCursor()
{
    if (!FCursorShown || !FImage)
        return;
    if (!FXorPen)
        SetXorPen();
    DrawCursorLine(FCursorX);
    FCursorShown = false;
    RestorePen();
    if (FTitleLabel)
        FTitleLabel->SetCaption(FTitle);
}

std::int32_t TKurvex::CursorSample() const
{
    if (!FCursorShown || !FImage)
        return -1;
    return PointIndexAt(FCursorX, FData);
}

void TKurvex::ShowCursorAtSample(std::int32_t sample)
{
    const auto n = static_cast<std::int64_t>(FData.Length());
    if (!FActive || !FCursorEnabled || !FImage || n < 2)
        return;
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(sample, 0, n - 1));
    const std::int32_t column = ColumnOfSample(clamped, FCursorShown ? FCursorX : 0);
    if (FCursorShown)
        MoveCursor(column);
    else
        ShowCursor(column);
}

std::int32_t TKurvex::PointIndexAt(std::int32_t X, const TGraphArr& Series) const
{
    if (X < 0)
        return -1;
    const auto n = static_cast<std::int64_t>(Series.Length());
    if (n < 2)
        return -1;
    const int width = FImage->Canvas().Width();  // the bitmap's, not the control's
    const std::int64_t i =
        ext::Trunc(ext::Mul(ext::Div(static_cast<Extended>(n), static_cast<Extended>(width)),
                            static_cast<Extended>(X)));
    return static_cast<std::int32_t>(std::min(i, n - 1));
}

void TKurvex::ShowReadout(std::int32_t X)
{
    if (FData.Length() < 2 || !FTitleLabel)
        return;
    FTitleLabel->SetFont(FFontName, FFontSize);
    const std::int32_t i = PointIndexAt(X, FData);
    if (i < 0)
    {
        FTitleLabel->SetCaption(FTitle);
        return;
    }
    const TGraphPoint& p = FData[i];
    FTitleLabel->SetCaption(FTitle + "  ( X = " + FloatToStr(p.X) + "; Y = " + FloatToStr(p.Y) + " )");
}

// The column nearest to `near` that reads out the sample; where no column
// does (more samples than columns), one next to where it would be.
std::int32_t TKurvex::ColumnOfSample(std::int32_t sample, std::int32_t near) const
{
    const std::int32_t last = ImageWidth() - 1;
    std::int32_t x = std::clamp(near, 0, last);
    while (x < last && PointIndexAt(x, FData) < sample)
        ++x;
    while (x > 0 && PointIndexAt(x, FData) > sample)
        --x;
    return x;
}

// Everything on the bitmap comes from state that does not depend on the
// ratio (ranges, formats, the curves' points, the cursor's place) except the
// scales, which follow the bitmap's size: they are computed again from the
// same ranges, and the frame, the curves in their order and the cursor are
// drawn as they were.
void TKurvex::ImageRatioChange(IControl*)
{
    if (!FImage)
        return;
    // The cursor's line goes with the old bitmap; its sample is read there.
    const bool cursorShown = FCursorShown;
    const double oldRatio = Canvas().Scale();
    const bool inImage = FCursorX >= 0 && FCursorX < ImageWidth();
    const std::int32_t sample = cursorShown && inImage ? PointIndexAt(FCursorX, FData) : -1;
    FCursorShown = false;
    std::vector<TCurve> curves = std::move(FCurves);

    FImage->RemakeCanvas();
    // Each scale that was computed is computed again, with the same ranges
    // and so without a message.
    if (FScaleX > 0)
        ComputeScaleX();
    if (FScaleY > 0)
        ComputeScaleY();
    RedrawFrame();
    for (const TCurve& curve : curves)
    {
        try
        {
            DrawPolyline(curve.Data, curve.Color);
        }
        catch (const std::exception&)
        {
            // Reported when the curve was first drawn.
        }
    }
    FCurves = std::move(curves);

    if (!cursorShown)
        return;
    // The same place under the pointer, as near as the new pixels come, moved
    // to a column that reads out the same sample where that one does not.
    const auto column = static_cast<std::int32_t>(std::clamp<double>(
        std::floor(FCursorX * Canvas().Scale() / oldRatio), INT32_MIN, INT32_MAX));
    ShowCursor(sample >= 0 ? ColumnOfSample(sample, column) : column);
}
