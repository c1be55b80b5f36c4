// The frame of a plot: background, grid lines with ticks and labels, axes.
#include "plot/Kurvex.h"

#include "canvas/Canvas.h"
#include "controls/Dialogs.h"
#include "numbertext/NumberText.h"

namespace {

using namespace ext;

// Draws the grid lines of one axis from the origin outwards, first on the
// low side, then on the high side. Each value is the previous one plus or
// minus the step (the labels show these accumulated values). A walk ends at
// the first value that leaves the view. It also ends when the step no longer
// changes the value (a view very narrow for the size of its ends), so it can
// never hang; a walk that still advances moves by at least half a step each
// time and so leaves the view within about 2 x divisions + 1 steps.
template <class DrawLine>
void WalkGrid(Extended origin, Extended viewMin, Extended viewMax, Extended step, DrawLine drawLine)
{
    for (Extended v = Sub(origin, step); Less(viewMin, v);)
    {
        drawLine(v);
        const Extended next = Sub(v, step);
        if (next == v)
            break;
        v = next;
    }
    for (Extended v = Add(origin, step); Less(v, viewMax);)
    {
        drawLine(v);
        const Extended next = Add(v, step);
        if (next == v)
            break;
        v = next;
    }
}

}  // namespace

void TKurvex::DrawLabel(std::int32_t X, std::int32_t Y, TColor Color, const std::string& Text)
{
    if (Text.empty())
        return;
    TCanvas& canvas = Canvas();
    // Only the right and bottom edges are tested: a label moved left of the
    // image or above it is drawn clipped.
    if (std::int64_t(X) + canvas.TextWidth(Text) + 2 > ImageWidth())
        return;
    if (std::int64_t(Y) + canvas.TextHeight(Text) + 2 > ImageHeight())
        return;
    const TColor savedFontColor = canvas.Font.Color;
    canvas.Font.Color = Color;
    canvas.TextOut(X + 2, Y + 2, Text);
    canvas.Font.Color = savedFontColor;
}

void TKurvex::DrawHLine(TColor Color, const std::string& Text, Extended Y)
{
    TCanvas& canvas = Canvas();
    const int w = ImageWidth();
    const TColor savedPenColor = canvas.Pen.Color;
    canvas.Pen.Color = Color;
    const std::int32_t row = YToPixel(Y);
    canvas.MoveTo(0, row);
    canvas.LineTo(w, row);
    if (!Text.empty())
    {
        const std::int32_t col = XToPixel(FOriginX);
        canvas.Pen.Color = canvas.Font.Color;
        canvas.MoveTo(col - 3, row);
        canvas.LineTo(col + 3, row);
        const int textWidth = canvas.TextWidth(Text);
        const std::int32_t labelX = (col + textWidth + 8 > w) ? col - textWidth - 8 : col + 8;
        DrawLabel(labelX, YToPixel(Y), clBlack, Text);
    }
    canvas.Pen.Color = savedPenColor;
}

void TKurvex::DrawVLine(TColor Color, const std::string& Text, Extended X)
{
    TCanvas& canvas = Canvas();
    const int h = ImageHeight();
    const TColor savedPenColor = canvas.Pen.Color;
    canvas.Pen.Color = Color;
    const std::int32_t col = XToPixel(X);
    canvas.MoveTo(col, 0);
    canvas.LineTo(col, h);
    canvas.Pen.Color = savedPenColor;
    if (!Text.empty())
    {
        const std::int32_t row = YToPixel(FOriginY);
        canvas.Pen.Color = canvas.Font.Color;
        canvas.MoveTo(col, row - 3);
        canvas.LineTo(col, row + 3);
        const int textHeight = canvas.TextHeight(Text);
        const std::int32_t labelY = (row + textHeight + 4 > h) ? row - textHeight - 4 : row + 4;
        DrawLabel(XToPixel(X), labelY, clBlack, Text);
    }
    canvas.Pen.Color = savedPenColor;
}

void TKurvex::DrawGridX()
{
    if (!Greater(FRangeX, 0))
    {
        ShowMessage("TKurvex : Функция с нулевым диапазоном по X");
        return;
    }
    const Extended step = Div(FRangeX, static_cast<Extended>(FDivX));
    WalkGrid(FOriginX, FViewXMin, FViewXMax, step,
             [this](Extended v) { DrawVLine(FGridColor, Format(FFormatX, v), v); });
    DrawVLine(FAxisColor, std::string(), FOriginX);
}

void TKurvex::DrawGridY()
{
    if (!Greater(FRangeY, 0))
    {
        ShowMessage("TKurvex : Функция с нулевым диапазоном по Y");
        return;
    }
    const Extended step = Div(FRangeY, static_cast<Extended>(FDivY));
    WalkGrid(FOriginY, FViewYMin, FViewYMax, step,
             [this](Extended v) { DrawHLine(FGridColor, Format(FFormatY, v), v); });
    DrawHLine(FAxisColor, std::string(), FOriginY);
}

void TKurvex::DrawGrid()
{
    DrawGridX();
    DrawGridY();
}

void TKurvex::RedrawFrame()
{
    ClearImage();
    if (FScaleX > 0 && FScaleY > 0)
        DrawGrid();
}

void TKurvex::SetFormatY(const std::string& format)
{
    FFormatY = format;
    RedrawFrame();
}
