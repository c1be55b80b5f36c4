#include "svg/VectorDrawing.h"

#include "canvas/DrawingRecord.h"
#include "canvas/RasterOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The on and off runs of a dashed style, in pixels along the major axis,
// from the canvas's own pattern.
std::vector<int> DashRuns(TPenStyle style)
{
    const raster::TDashPattern pattern = raster::DashPatternOf(style);
    std::vector<int> runs;
    bool on = true;
    int run = 0;
    for (int k = 0; k < pattern.Period; ++k)
    {
        const bool paints = pattern.Paints(k);
        if (paints != on)
        {
            runs.push_back(run);
            run = 0;
            on = paints;
        }
        ++run;
    }
    runs.push_back(run);
    return runs;
}

}  // namespace

TVectorPath VectorPathOf(const TRecordedPath& path)
{
    const int width = path.Width;
    // The canvas paints a width x width square around each pixel of the
    // line, the extra row and column of an even width above and to the
    // left: its centre lies this far right of and below the pixel's corner.
    const double centre = width / 2.0 - width / 2;
    const TPoint& first = path.Points.front();
    const bool onePixel =
        std::all_of(path.Points.begin(), path.Points.end(), [&](TPoint p) { return p == first; });
    if (onePixel)
        return TVectorRect{first.x() + centre - width / 2.0, first.y() + centre - width / 2.0, double(width),
                           double(width)};

    // Through the centres of the pen's squares; square caps reach half the
    // width past the end centres, so a solid stroke covers its first and its
    // last pixel whole.
    TVectorStroke stroke;
    stroke.Width = width;
    // A curve drawn between unrounded positions goes through them, smooth at
    // any zoom, where its pixels stand on the grid.
    if (!path.Through.empty())
    {
        for (const TPointF& point : path.Through)
            stroke.Points.push_back({point.X + centre, point.Y + centre});
        return stroke;
    }
    for (const TPoint& point : path.Points)
        stroke.Points.push_back({point.x() + centre, point.y() + centre});
    if (path.Style != psSolid)
    {
        // A dashed path is a single segment. Flat caps, on which viewers
        // agree for dashes, and the stroke lengthened by half a step at either
        // end: a dash of k pixels is then k steps long. The pattern counts
        // steps along the major axis; along the line a step is longer by the
        // ratio of the line's length to its steps.
        TVectorPoint& start = stroke.Points.front();
        TVectorPoint& end = stroke.Points.back();
        const double dx = end.X - start.X;
        const double dy = end.Y - start.Y;
        const double steps = std::max(std::abs(dx), std::abs(dy));
        const double stepLength = std::hypot(dx, dy) / steps;
        start.X -= dx / steps / 2;
        start.Y -= dy / steps / 2;
        end.X += dx / steps / 2;
        end.Y += dy / steps / 2;
        stroke.SquareCaps = false;
        for (const int run : DashRuns(path.Style))
            stroke.Dashes.push_back(run * stepLength);
        // The phase within one period: a line that began far outside the
        // picture has a phase too large for a viewer's arithmetic.
        const std::int64_t period = raster::DashPatternOf(path.Style).Period;
        stroke.DashOffset = double((path.DashPhase % period + period) % period) * stepLength;
    }
    return stroke;
}

TVectorPoint BaselineOf(const TRecordedText& text)
{
    return {double(text.At.x()), double(text.At.y() + text.Ascent)};
}
