// What a recording canvas keeps: the operations that reached its bitmap, as
// paths over exactly the painted pixels, fills and text, without changing a
// pixel of the bitmap.
#include "canvas/Canvas.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

static void PrintTo(const TPoint& point, std::ostream* out) { *out << "(" << point.x() << ", " << point.y() << ")"; }

namespace {

constexpr TRgb kWhitePixel = 0xFFFFFFFF;
constexpr TRgb kBlackPixel = 0xFF000000;

using Points = std::vector<TPoint>;

const TRecordedPath* PathAt(const TDrawingRecord& record, std::size_t index)
{
    return index < record.Operations.size() ? std::get_if<TRecordedPath>(&record.Operations[index]) : nullptr;
}

// A path runs from the first painted pixel to the last, through the end
// points of the segments between: hand-worked from the canvas's line rule
// (the end point left out, a tie rounding on towards the end point).
struct PathCase {
    const char* Name;
    Points Polyline;  // MoveTo the first, LineTo the others
    Points Expected;
};

const PathCase kPathCases[] = {
    {"horizontal", {{0, 2}, {5, 2}}, {{0, 2}, {4, 2}}},
    {"horizontal leftwards", {{5, 2}, {0, 2}}, {{5, 2}, {1, 2}}},
    {"vertical upwards", {{3, 5}, {3, 1}}, {{3, 5}, {3, 2}}},
    {"steep: the last pixel is step 4 of 5", {{0, 0}, {2, 5}}, {{0, 0}, {2, 4}}},
    {"one step: a single pixel", {{2, 2}, {3, 2}}, {{2, 2}, {2, 2}}},
    {"starts left of the bitmap", {{-3, 1}, {3, 1}}, {{0, 1}, {2, 1}}},
    {"enters from above at a tie", {{0, -1}, {4, 0}}, {{2, 0}, {3, 0}}},
    {"leaves to the right", {{5, 3}, {20, 3}}, {{5, 3}, {7, 3}}},
    {"polyline", {{0, 0}, {3, 0}, {3, 3}, {1, 5}}, {{0, 0}, {3, 0}, {3, 3}, {2, 4}}},
    // (6, 1) -> (12, 4): steps 0 and 1 are visible, (6, 1) and (7, 2) (step
    // 1 lies half-way between rows 1 and 2: a tie, on towards the end point).
    {"polyline leaving the bitmap", {{1, 1}, {6, 1}, {12, 4}}, {{1, 1}, {6, 1}, {7, 2}}},
};

class RecordedPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(RecordedPaths, CoverExactlyThePaintedPixels)
{
    const PathCase& c = GetParam();
    TCanvas canvas(8, 6);
    canvas.StartRecording();
    canvas.MoveTo(c.Polyline[0].x(), c.Polyline[0].y());
    for (std::size_t i = 1; i < c.Polyline.size(); ++i)
        canvas.LineTo(c.Polyline[i].x(), c.Polyline[i].y());
    const TRecordedPath* path = PathAt(*canvas.Recording(), 0);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->Points, c.Expected);
    EXPECT_EQ(path->Color, kBlackPixel);
    EXPECT_EQ(path->Style, psSolid);
    EXPECT_EQ(path->Width, 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, RecordedPaths, ::testing::ValuesIn(kPathCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.Name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// A polyline that left the bitmap and comes back cannot go on through the
// end point it left by: what it paints after is a path of its own.
TEST(CanvasRecording, APolylineThatComesBackStartsANewPath)
{
    TCanvas canvas(8, 6);
    canvas.StartRecording();
    canvas.MoveTo(1, 1);
    canvas.LineTo(6, 1);
    canvas.LineTo(12, 4);
    canvas.LineTo(6, 4);
    const TDrawingRecord& record = *canvas.Recording();
    ASSERT_EQ(record.Operations.size(), 2u);
    // (12, 4) -> (6, 4): only step 5 lies in the bitmap, column 7; step 6,
    // column 6, is the end point and is left out.
    EXPECT_EQ(PathAt(record, 1)->Points, (Points{{7, 4}, {7, 4}}));
}

TEST(CanvasRecording, APathGoesOnOnlyInTheSamePenAndWithNothingBetween)
{
    TCanvas canvas(20, 10);
    canvas.StartRecording();
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 0);
    canvas.Pen.Color = RGB(255, 0, 0);
    canvas.LineTo(5, 5);  // another colour
    canvas.Brush.Color = clBlack;
    canvas.FillRect(10, 0, 12, 2);
    canvas.LineTo(9, 5);  // same pen, but a fill lies between
    canvas.MoveTo(0, 9);
    canvas.LineTo(3, 9);  // another start point
    const TDrawingRecord& record = *canvas.Recording();
    ASSERT_EQ(record.Operations.size(), 5u);
    EXPECT_EQ(PathAt(record, 0)->Points, (Points{{0, 0}, {4, 0}}));
    EXPECT_EQ(PathAt(record, 1)->Points, (Points{{5, 0}, {5, 4}}));
    EXPECT_EQ(PathAt(record, 1)->Color, 0xFFFF0000u);
    EXPECT_EQ(PathAt(record, 3)->Points, (Points{{5, 5}, {8, 5}}));
    EXPECT_EQ(PathAt(record, 4)->Points, (Points{{0, 9}, {2, 9}}));
}

TEST(CanvasRecording, DashedLinesKeepTheirStyleAndWherePatternStands)
{
    TCanvas canvas(20, 4);
    canvas.StartRecording();
    canvas.Pen.Style = psDot;
    canvas.MoveTo(-5, 1);
    canvas.LineTo(10, 1);
    canvas.LineTo(15, 1);  // the pattern starts afresh: no polyline
    canvas.Pen.Width = 3;  // a wide pen draws solid
    canvas.MoveTo(0, 3);
    canvas.LineTo(4, 3);
    const TDrawingRecord& record = *canvas.Recording();
    ASSERT_EQ(record.Operations.size(), 3u);
    EXPECT_EQ(PathAt(record, 0)->Points, (Points{{0, 1}, {9, 1}}));
    EXPECT_EQ(PathAt(record, 0)->Style, psDot);
    EXPECT_EQ(PathAt(record, 0)->DashPhase, 5);
    EXPECT_EQ(PathAt(record, 1)->Points, (Points{{10, 1}, {14, 1}}));
    EXPECT_EQ(PathAt(record, 1)->DashPhase, 0);
    EXPECT_EQ(PathAt(record, 2)->Style, psSolid);
    EXPECT_EQ(PathAt(record, 2)->Width, 3);
}

TEST(CanvasRecording, APenThatCombinesWithThePixelsUnderItIsLeftOut)
{
    TCanvas canvas(8, 6);
    canvas.StartRecording();
    canvas.Pen.Mode = pmNotXor;
    canvas.MoveTo(0, 2);
    canvas.LineTo(5, 2);
    canvas.Pen.Mode = pmNotCopy;  // paints the inverse of its colour, whatever lies under it
    canvas.MoveTo(0, 3);
    canvas.LineTo(5, 3);
    const TDrawingRecord& record = *canvas.Recording();
    ASSERT_EQ(record.Operations.size(), 1u);
    EXPECT_EQ(PathAt(record, 0)->Color, kWhitePixel);
}

TEST(CanvasRecording, AFillOfTheWholeBitmapStartsTheRecordAfresh)
{
    QPalette palette = QGuiApplication::palette();
    const QPalette saved = palette;
    palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    QGuiApplication::setPalette(palette);

    TCanvas canvas(8, 6);
    canvas.StartRecording();
    EXPECT_EQ(canvas.Recording()->Background, kWhitePixel);
    EXPECT_EQ(canvas.Recording()->Size, TSize(8, 6));
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 5);
    canvas.Brush.Color = clWindow;  // a system colour is kept as the colour it painted
    canvas.FillRect(-10, -10, 100, 100);
    canvas.Brush.Color = RGB(1, 2, 3);
    canvas.FillRect(6, 4, 100, 100);
    QGuiApplication::setPalette(saved);

    const TDrawingRecord& record = *canvas.Recording();
    EXPECT_EQ(record.Background, 0xFF102030u);
    ASSERT_EQ(record.Operations.size(), 1u);
    const auto* fill = std::get_if<TRecordedFill>(&record.Operations[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Rect, TRect(6, 4, 2, 2));
    EXPECT_EQ(fill->Color, 0xFF010203u);
}

TEST(CanvasRecording, TextKeepsItsBoxFontAndColours)
{
    TCanvas canvas(60, 20);
    canvas.StartRecording();
    canvas.Font.Color = RGB(0, 0, 255);
    canvas.Brush.Color = RGB(255, 255, 0);
    const std::string text = std::string("-0,28");
    canvas.TextOut(50, 3, text);
    const TDrawingRecord& record = *canvas.Recording();
    ASSERT_EQ(record.Operations.size(), 1u);
    const auto* recorded = std::get_if<TRecordedText>(&record.Operations[0]);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->Text, text);
    EXPECT_EQ(recorded->At, TPoint(50, 3));
    // The box is cut at the right edge of the bitmap, as the pixels are.
    EXPECT_EQ(recorded->Box, TRect(50, 3, 10, canvas.TextHeight(text)));
    EXPECT_EQ(recorded->Ink, 0xFF0000FFu);
    EXPECT_EQ(recorded->Background, 0xFFFFFF00u);
    // The window's font: its substitute at 8 pt, 11 px.
    EXPECT_EQ(recorded->Family, "DejaVu Sans Condensed");
    EXPECT_EQ(recorded->PixelSize, 11);
    EXPECT_GT(recorded->Ascent, 0);
    EXPECT_LT(recorded->Ascent, canvas.TextHeight(text));
}

// The same drawing on a canvas that records and on one that does not.
TEST(CanvasRecording, RecordingChangesNoPixelAndIsOffUnlessAsked)
{
    const std::function<void(TCanvas&)> draw = [](TCanvas& canvas) {
        canvas.Brush.Color = RGB(200, 210, 220);
        canvas.FillRect(0, 0, 40, 30);
        canvas.MoveTo(-10, 5);
        canvas.LineTo(50, 25);
        canvas.Pen.Width = 2;
        canvas.LineTo(3, 3);
        canvas.Pen.Mode = pmNotXor;
        canvas.Pen.Width = 1;
        canvas.LineTo(30, 3);
        canvas.TextOut(4, 10, std::string("1,5E-002"));
    };
    TCanvas plain(40, 30);
    TCanvas recording(40, 30);
    recording.StartRecording();
    draw(plain);
    draw(recording);
    EXPECT_EQ(plain.Recording(), nullptr);
    EXPECT_TRUE(plain.Image() == recording.Image());
    recording.StopRecording();
    EXPECT_EQ(recording.Recording(), nullptr);
}

TEST(DrawingRecord, APlacedDrawingKeepsItsBackgroundAndMovesItsOperations)
{
    TDrawingRecord part(TSize(5, 4), 1, 0xFF112233u);
    part.Operations.emplace_back(std::in_place_type<TRecordedPath>,
                                 TRecordedPath{{{0, 1}, {4, 1}}, kBlackPixel, psSolid, 1, 0, {}});
    part.Operations.emplace_back(std::in_place_type<TRecordedFill>, TRecordedFill{TRect(1, 1, 2, 2), kWhitePixel});
    TRecordedText text;
    text.At = TPoint(0, 2);
    text.Box = TRect(0, 2, 5, 2);
    part.Operations.emplace_back(std::in_place_type<TRecordedText>, text);

    TDrawingRecord whole(TSize(20, 4), 1, kWhitePixel);
    whole.Place(part, TPoint(10, 0));
    ASSERT_EQ(whole.Operations.size(), 4u);
    const auto* background = std::get_if<TRecordedFill>(&whole.Operations[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Rect, TRect(10, 0, 5, 4));
    EXPECT_EQ(background->Color, 0xFF112233u);
    EXPECT_EQ(PathAt(whole, 1)->Points, (Points{{10, 1}, {14, 1}}));
    EXPECT_EQ(std::get<TRecordedFill>(whole.Operations[2]).Rect, TRect(11, 1, 2, 2));
    EXPECT_EQ(std::get<TRecordedText>(whole.Operations[3]).At, TPoint(10, 2));
    EXPECT_EQ(std::get<TRecordedText>(whole.Operations[3]).Box, TRect(10, 2, 5, 2));
}

}  // namespace

// A picture taken from its canvas has what was drawn, and the canvas starts
// again blank in the colour of its last whole fill, recording nothing.
TEST(CanvasRecording, TakingTheImageAndTheRecordLeavesTheCanvasBlank)
{
    TCanvas canvas(6, 4);
    canvas.Brush.Color = RGB(10, 20, 30);
    canvas.FillRect(0, 0, 6, 4);
    canvas.StartRecording();
    canvas.MoveTo(0, 1);
    canvas.LineTo(5, 1);

    const TBitmap image = canvas.TakeImage();
    const std::unique_ptr<TDrawingRecord> record = canvas.TakeRecording();
    ASSERT_EQ(image.width(), 6);
    EXPECT_EQ(image.pixel(0, 1), 0xFF000000u);  // the black line
    EXPECT_EQ(image.pixel(5, 1), 0xFF0A141Eu);  // its end point left out
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Operations.size(), 1u);

    TRgb colour = 0;
    EXPECT_TRUE(canvas.IsBlank(colour));
    EXPECT_EQ(colour, 0xFF0A141Eu);
    EXPECT_EQ(canvas.Pixel(0, 1), 0xFF0A141Eu);
    EXPECT_EQ(canvas.Recording(), nullptr);
    canvas.LineTo(0, 3);
    EXPECT_EQ(canvas.Pixel(3, 2), 0xFF000000u);  // the canvas draws on
}

// Lines between unrounded positions keep them, as long as each is drawn
// whole: a path through the exact positions, the pixels as before.
TEST(CanvasRecording, ExactPositionsAreKeptForLinesDrawnWhole)
{
    TCanvas canvas(20, 10);
    canvas.StartRecording();
    canvas.MoveTo(1, 1, TPointF{1.25, 0.75});
    canvas.LineTo(6, 3, TPointF{5.5, 3.4});
    canvas.LineTo(12, 3, TPointF{12.2, 2.6});
    // Cut by the right edge: its pixels only.
    canvas.LineTo(25, 3, TPointF{25.0, 3.0});
    // Back inside, plain: a path of its own without exact positions.
    canvas.MoveTo(2, 8);
    canvas.LineTo(9, 8);

    const TDrawingRecord& record = *canvas.Recording();
    ASSERT_EQ(record.Operations.size(), 3u);
    const TRecordedPath* exact = PathAt(record, 0);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->Points, (Points{{1, 1}, {6, 3}, {11, 3}}));
    ASSERT_EQ(exact->Through.size(), 3u);
    EXPECT_EQ(exact->Through[0].X, 1.25);
    EXPECT_EQ(exact->Through[1].Y, 3.4);
    EXPECT_EQ(exact->Through[2].X, 12.2);
    EXPECT_EQ(PathAt(record, 1)->Points, (Points{{12, 3}, {19, 3}}));
    EXPECT_TRUE(PathAt(record, 1)->Through.empty());
    EXPECT_TRUE(PathAt(record, 2)->Through.empty());
}
