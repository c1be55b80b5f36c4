// Recording what a canvas draws (Canvas.h, DrawingRecord.h).
#include "canvas/Canvas.h"

#include "canvas/LineWalk.h"
#include "canvas/RasterOps.h"

#include <optional>
#include <utility>

using namespace raster;

void TCanvas::StartRecording()
{
    FRecord = std::make_unique<TDrawingRecord>(FSize, FScale, FUniformRgb);
    FRecordPathOpen = false;
}

std::unique_ptr<TDrawingRecord> TCanvas::TakeRecording()
{
    FRecordPathOpen = false;
    return std::move(FRecord);
}

void TCanvas::ContinueFrom(const TCanvas& previous)
{
    Pen = previous.Pen;
    Brush = previous.Brush;
    Font = previous.Font;
    if (previous.Recording())
        StartRecording();
}

// keep and flip are the pen's raster masks (RasterOps.h): a pixel becomes
// (pixel & keep) ^ flip.
void TCanvas::RecordLine(TPoint from, TPoint to, std::uint32_t keep, std::uint32_t flip, const TPointF* fromExact,
                         const TPointF* toExact)
{
    if (keep != 0)
        return;  // the result depends on the pixels under the pen
    const TLineSteps line = StepsOf(from, to);
    const std::optional<TStepRange> steps = VisibleSteps(line, TWindow{0, Width() - 1, 0, Height() - 1});
    if (!steps)
        return;
    const TRgb color = kOpaque | flip;
    // A wide pen draws solid whatever its style (LineTo).
    const bool dashed = Pen.Width == 1 && DashPatternOf(Pen.Style).Period != 0;
    const TPoint last = StepPixel(line, steps->Last);
    const bool reachesEnd = steps->Last == line.N - 1;
    // The unrounded ends count only for a whole solid line.
    const bool exact = fromExact && toExact && !dashed && steps->First == 0 && reachesEnd;
    std::vector<TDrawingOperation>& operations = FRecord->Operations;

    // A polyline: this line starts where the open path ends, in its pen. The
    // path went up to the last pixel before that end point; it now runs
    // through the end point, which this line paints first.
    if (!dashed && steps->First == 0 && FRecordPathOpen && from == FRecordPathEnd && !operations.empty())
        if (auto* path = std::get_if<TRecordedPath>(&operations.back());
            path && path->Color == color && path->Width == Pen.Width && path->Through.empty() != exact &&
            (!exact || (path->Through.back().X == fromExact->X && path->Through.back().Y == fromExact->Y)))
        {
            path->Points.back() = from;
            path->Points.push_back(last);
            if (exact)
                path->Through.push_back(*toExact);
            FRecordPathOpen = reachesEnd;
            FRecordPathEnd = to;
            return;
        }

    TRecordedPath path;
    path.Points = {StepPixel(line, steps->First), last};
    if (exact)
        path.Through = {*fromExact, *toExact};
    path.Color = color;
    path.Style = dashed ? Pen.Style : psSolid;
    path.Width = Pen.Width;
    path.DashPhase = dashed ? steps->First : 0;
    operations.emplace_back(std::in_place_type<TRecordedPath>, std::move(path));
    FRecordPathOpen = !dashed && reachesEnd;
    FRecordPathEnd = to;
}
