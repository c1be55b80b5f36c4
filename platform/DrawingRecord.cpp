/*
 * Copies one recorded drawing into another, moved by an offset, with its background as a filled
 * rectangle underneath.
 */
#include "platform/DrawingRecord.h"

namespace {

struct TMoveBy {
    QPoint Offset;
    void operator()(TRecordedPath& path) const
    {
        for (QPoint& point : path.Points)
            point += Offset;
    }
    void operator()(TRecordedFill& fill) const { fill.Rect.translate(Offset); }
    void operator()(TRecordedText& text) const
    {
        text.At += Offset;
        text.Box.translate(Offset);
    }
};

}  // namespace

void TDrawingRecord::Place(const TDrawingRecord& drawing, QPoint offset)
{
    Operations.reserve(Operations.size() + drawing.Operations.size() + 1);
    Operations.emplace_back(std::in_place_type<TRecordedFill>, TRecordedFill{QRect(offset, drawing.Size), drawing.Background});
    // emplace_back returns the new copy, and only that is moved; the source stays as it was. With
    // offset (10, 20), a point at (3, 4) lands at (13, 24).
    for (const TDrawingOperation& operation : drawing.Operations)
        std::visit(TMoveBy{offset}, Operations.emplace_back(operation));
}
