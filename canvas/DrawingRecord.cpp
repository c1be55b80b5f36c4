/*
 * Copies one record's operations into another, shifting every absolute coordinate by the offset;
 * scales are not compared and nothing is cut to the target's size.
 */
#include "canvas/DrawingRecord.h"

namespace {

struct TMoveBy {
    TPoint Offset;
    void operator()(TRecordedPath& path) const
    {
        // DashPhase stays as it is: it counts steps along the line, not a position.
        for (TPoint& point : path.Points)
            point += Offset;
        for (TPointF& point : path.Through)
        {
            point.X += Offset.x();
            point.Y += Offset.y();
        }
    }
    void operator()(TRecordedFill& fill) const { fill.Rect.translate(Offset); }
    void operator()(TRecordedText& text) const
    {
        text.At += Offset;
        text.Box.translate(Offset);
    }
};

}  // namespace

void TDrawingRecord::Place(const TDrawingRecord& drawing, TPoint offset)
{
    Operations.reserve(Operations.size() + drawing.Operations.size() + 1);
    // Goes first, to cover earlier operations here yet lie under the drawing's own.
    Operations.emplace_back(std::in_place_type<TRecordedFill>, TRecordedFill{TRect(offset, drawing.Size), drawing.Background});
    for (const TDrawingOperation& operation : drawing.Operations)
        std::visit(TMoveBy{offset}, Operations.emplace_back(operation));
}
