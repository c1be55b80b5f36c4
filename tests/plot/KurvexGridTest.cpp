// The frame of a plot: grid lines, ticks, labels and axes.
#include "PlotFixture.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ext::literals;

const TRgb kGrey = MakeRgb(128, 128, 128);
const TRgb kBlack = MakeRgb(0, 0, 0);

struct Line {
    std::string Text;
    int At;  // column of a vertical line, row of a horizontal one
};

// The default interval -0.4 .. 1 along X on a 413-wide image: the step 0.14
// walked from the origin, at round((v + 0.4) * 412 / 1.4).
const std::vector<Line> kDefaultXLines = {
    {"-0,14", 77}, {"-0,28", 35}, {"0,14", 159}, {"0,28", 200}, {"0,42", 241},
    {"0,56", 283}, {"0,70", 324}, {"0,84", 365}, {"0,98", 406},
};
const int kDefaultXAxis = 118;

// -0.5 .. 1 along Y on a 317-high image: the step 0.15, at
// 316 - round((v + 0.5) * 316 / 1.5).
const std::vector<int> kDefaultYRows = {242, 274, 305, 179, 147, 116, 84, 53, 21};
const int kDefaultYAxis = 211;

// 2 .. 3 along X on a 413-wide image: 2.1 .. 2.9 at round((v - 2) * 412),
// then the tenth sum, just below 3, in the last column.
const std::vector<Line> kTwoToThreeX = {
    {"2,10", 41},  {"2,20", 82},  {"2,30", 124}, {"2,40", 165}, {"2,50", 206},
    {"2,60", 247}, {"2,70", 288}, {"2,80", 330}, {"2,90", 371}, {"3,00", 412},
};
// The same along Y on a 317-high image, at 316 - round((v - 2) * 316).
const std::vector<Line> kTwoToThreeY = {
    {"2,10", 284}, {"2,20", 253}, {"2,30", 221}, {"2,40", 190}, {"2,50", 158},
    {"2,60", 126}, {"2,70", 95},  {"2,80", 63},  {"2,90", 32},  {"3,00", 0},
};

class KurvexGrid : public PlotFixture {
protected:
    // A 413 x 317 plot with the given extents scaled as a scan would leave them.
    TKurvex* ScaledPanel(Extended x0, Extended x1, Extended y0, Extended y1)
    {
        TKurvex* k = Panel ? Panel : MakePanel(433, 361);
        k->FXMin = x0;
        k->FXMax = x1;
        k->FYMin = y0;
        k->FYMax = y1;
        k->ComputeScales();
        EXPECT_GT(k->FScaleX, 0);
        EXPECT_GT(k->FScaleY, 0);
        return k;
    }

    int W() { return Canvas().Width(); }
    int H() { return Canvas().Height(); }
    int TextW(const std::string& t) { return Canvas().TextWidth(t); }
    int TextH(const std::string& t) { return Canvas().TextHeight(t); }
    TRgb Tick() { return ColorToRgb(clWindowText); }

    // A vertical grid line in column col with its tick on row axisRow.
    ::testing::AssertionResult GridColumn(int col, int axisRow)
    {
        for (int y = 0; y < H(); ++y)
        {
            const TRgb want = (y >= axisRow - 3 && y <= axisRow + 2) ? Tick() : kGrey;
            if (Pixel(col, y) != want)
                return ::testing::AssertionFailure()
                       << "column " << col << " row " << y << " is " << std::hex << Pixel(col, y);
        }
        return ::testing::AssertionSuccess();
    }

    // A horizontal grid line in row row with its tick on column axisCol.
    ::testing::AssertionResult GridRow(int row, int axisCol)
    {
        for (int x = 0; x < W(); ++x)
        {
            const TRgb want = (x >= axisCol - 3 && x <= axisCol + 2) ? Tick() : kGrey;
            if (Pixel(x, row) != want)
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << x << " is " << std::hex << Pixel(x, row);
        }
        return ::testing::AssertionSuccess();
    }

    bool AllBackground() { return CountOf(WindowRgb()) == W() * H(); }

    int CountOf(TRgb rgb)
    {
        int n = 0;
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x)
                n += Pixel(x, y) == rgb;
        return n;
    }

    // Marks the image as drawn on, so that a clear can be seen.
    void Scribble()
    {
        Canvas().Brush.Color = clBlack;
        Canvas().FillRect(5, 5, 40, 40);
        ASSERT_FALSE(AllBackground());
    }
};

// Vertical grid lines of the default interval, with the horizontal axis in
// the middle (labels below it) and on the bottom row (labels above it).
TEST_F(KurvexGrid, XGridLinesTicksAndLabels)
{
    struct Case {
        Extended YMin, YMax;
        int AxisRow;
        bool Above;
    };
    const Case cases[] = {{-0.5_ext, 1, kDefaultYAxis, false}, {2, 3, 316, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.AxisRow);
        TKurvex* k = ScaledPanel(-0.4_ext, 1, c.YMin, c.YMax);
        k->ClearImage();
        k->DrawGridX();
        EXPECT_TRUE(Boxes.Records.empty());

        std::vector<TRgb> top(W(), WindowRgb());
        for (const Line& l : kDefaultXLines)
            top[l.At] = kGrey;
        top[kDefaultXAxis] = kBlack;
        for (int x = 0; x < W(); ++x)
            EXPECT_EQ(Pixel(x, 0), top[x]) << "column " << x;
        EXPECT_TRUE(ColumnIs(Canvas(), kDefaultXAxis, kBlack));

        for (const Line& l : kDefaultXLines)
        {
            SCOPED_TRACE(l.Text);
            EXPECT_TRUE(GridColumn(l.At, c.AxisRow));
            const int h = TextH(l.Text);
            const int top = c.Above ? c.AxisRow - h - 2 : c.AxisRow + 6;
            if (l.At + TextW(l.Text) + 2 <= W())
            {
                EXPECT_TRUE(ShowsText(Canvas(), l.Text, l.At + 2, top));
            }
            else  // "0,98", so close to the right edge, is left out
            {
                EXPECT_TRUE(OnlyColours(Canvas(), TRect(l.At + 1, top, W(), h), {WindowRgb()}));
            }
        }
    }
}

// Horizontal grid lines of -0.5 .. 1, labelled right of the vertical axis in
// exponent format, and moved left of it when the axis is the last column.
TEST_F(KurvexGrid, YGridLinesTicksAndLabels)
{
    struct Case {
        Extended XMin, XMax;
        int AxisCol;
        std::string Format;
        std::vector<std::string> Texts;  // in the order of kDefaultYRows
    };
    const Case cases[] = {
        {-0.4_ext,
         1,
         kDefaultXAxis,
         "%2.1e",
         {"-1,5E-001", "-3,0E-001", "-4,5E-001", "1,5E-001", "3,0E-001", "4,5E-001", "6,0E-001", "7,5E-001",
          "9,0E-001"}},
        {-1, 0, 412, "%-0.2f", {"-0,15", "-0,30", "-0,45", "0,15", "0,30", "0,45", "0,60", "0,75", "0,90"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.AxisCol);
        TKurvex* k = ScaledPanel(c.XMin, c.XMax, -0.5_ext, 1);
        k->FFormatY = c.Format;
        k->ClearImage();
        k->DrawGridY();
        EXPECT_TRUE(Boxes.Records.empty());

        std::vector<TRgb> left(H(), WindowRgb());
        for (int row : kDefaultYRows)
            left[row] = kGrey;
        left[kDefaultYAxis] = kBlack;
        for (int y = 0; y < H(); ++y)
            EXPECT_EQ(Pixel(0, y), left[y]) << "row " << y;
        EXPECT_TRUE(RowIs(Canvas(), kDefaultYAxis, kBlack));

        for (std::size_t i = 0; i < kDefaultYRows.size(); ++i)
        {
            const std::string& text = c.Texts[i];
            const int row = kDefaultYRows[i];
            SCOPED_TRACE(text);
            EXPECT_TRUE(GridRow(row, c.AxisCol));
            const int w = TextW(text);
            const int h = TextH(text);
            const bool movedLeft = c.AxisCol + w + 8 > W();
            const int left = movedLeft ? c.AxisCol - w - 6 : c.AxisCol + 10;
            EXPECT_EQ(movedLeft, c.AxisCol == 412);
            if (row + h + 2 <= H())
            {
                EXPECT_TRUE(ShowsText(Canvas(), text, left, row + 2));
            }
            else  // the lowest label would cross the bottom edge
            {
                EXPECT_TRUE(OnlyColours(Canvas(), TRect(left, row + 1, w, H()), {WindowRgb()}));
            }
        }
    }
}

// A Y label is moved left only when it would pass the right edge, and is
// left out when it ends within two pixels of it. The X scale is one pixel per
// unit so that the vertical axis can be put on any column.
TEST_F(KurvexGrid, YLabelNearTheRightEdge)
{
    TKurvex* k = ScaledPanel(0, 1, 2, 3);
    const int w = TextW("2,10");
    for (const Line& l : kTwoToThreeY)
        ASSERT_EQ(TextW(l.Text), w) << l.Text;

    struct Case {
        int Gap;  // the axis column is W - w - Gap
        enum { Right, None, Left } Label;
    };
    const Case cases[] = {{10, Case::Right}, {9, Case::None}, {8, Case::None}, {7, Case::Left}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Gap);
        const int col = W() - w - c.Gap;
        k->FXMin = -col;
        k->FXMax = 412 - col;
        k->FYMin = 2;
        k->FYMax = 3;
        k->ComputeScales();
        ASSERT_EQ(k->FScaleX, 1.0_ext);
        ASSERT_EQ(k->XToPixel(k->FOriginX), col);
        k->ClearImage();
        k->DrawGridY();

        for (const Line& l : kTwoToThreeY)
        {
            SCOPED_TRACE(l.Text);
            EXPECT_TRUE(GridRow(l.At, col));  // line and tick are always drawn
            if (c.Label == Case::Right)
            {
                EXPECT_TRUE(ShowsText(Canvas(), l.Text, col + 10, l.At + 2));
            }
            else if (c.Label == Case::Left)
            {
                EXPECT_TRUE(ShowsText(Canvas(), l.Text, col - w - 6, l.At + 2));
            }
        }
        // Either side of the ticks, above the horizontal axis (the bottom
        // row): grid lines only.
        if (c.Label == Case::None)
        {
            const int above = H() - 1;
            EXPECT_TRUE(OnlyColours(Canvas(), TRect(0, 0, col - 3, above), {WindowRgb(), kGrey}));
            EXPECT_TRUE(OnlyColours(Canvas(), TRect(col + 3, 0, W(), above), {WindowRgb(), kGrey}));
        }
    }
    EXPECT_TRUE(Boxes.Records.empty());
}

// The same for an X label near the bottom edge, with one pixel per unit along Y.
TEST_F(KurvexGrid, XLabelNearTheBottomEdge)
{
    TKurvex* k = ScaledPanel(2, 3, 0, 1);
    const int h = TextH("2,10");

    struct Case {
        int Gap;  // the axis row is H - h - Gap
        enum { Below, None, Above } Label;
    };
    const Case cases[] = {{6, Case::Below}, {5, Case::None}, {4, Case::None}, {3, Case::Above}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Gap);
        const int row = H() - h - c.Gap;
        k->FXMin = 2;
        k->FXMax = 3;
        k->FYMin = row - 316;
        k->FYMax = row;
        k->ComputeScales();
        ASSERT_EQ(k->FScaleY, 1.0_ext);
        ASSERT_EQ(k->YToPixel(k->FOriginY), row);
        k->ClearImage();
        k->DrawGridX();

        for (const Line& l : kTwoToThreeX)
        {
            SCOPED_TRACE(l.Text);
            EXPECT_TRUE(GridColumn(l.At, row));
            if (l.At == 412)
                continue;  // never fits beside the right edge
            if (c.Label == Case::Below)
            {
                EXPECT_TRUE(ShowsText(Canvas(), l.Text, l.At + 2, row + 6));
            }
            else if (c.Label == Case::Above)
            {
                EXPECT_TRUE(ShowsText(Canvas(), l.Text, l.At + 2, row - h - 2));
            }
        }
        // Above and below the ticks, right of the vertical axis (the first
        // column): grid lines only.
        if (c.Label == Case::None)
        {
            EXPECT_TRUE(OnlyColours(Canvas(), TRect(1, 0, W(), row - 3), {WindowRgb(), kGrey}));
            EXPECT_TRUE(OnlyColours(Canvas(), TRect(1, row + 3, W(), H()), {WindowRgb(), kGrey}));
        }
    }
    EXPECT_TRUE(Boxes.Records.empty());
}

// With the origin at the left end only the right walk draws; its tenth sum
// falls just below 3 and gets a line in the last column, but no label.
TEST_F(KurvexGrid, XViewFromTwoToThree)
{
    TKurvex* k = ScaledPanel(2, 3, -0.5_ext, 1);
    ASSERT_EQ(k->FOriginX, 2.0_ext);
    k->ClearImage();
    k->DrawGridX();
    EXPECT_TRUE(Boxes.Records.empty());

    std::vector<TRgb> top(W(), WindowRgb());
    for (const Line& l : kTwoToThreeX)
        top[l.At] = kGrey;
    top[0] = kBlack;
    for (int x = 0; x < W(); ++x)
        EXPECT_EQ(Pixel(x, 0), top[x]) << "column " << x;
    EXPECT_TRUE(ColumnIs(Canvas(), 0, kBlack));

    for (const Line& l : kTwoToThreeX)
    {
        SCOPED_TRACE(l.Text);
        EXPECT_TRUE(GridColumn(l.At, kDefaultYAxis));
        if (l.At != 412)
        {
            EXPECT_TRUE(ShowsText(Canvas(), l.Text, l.At + 2, kDefaultYAxis + 6));
        }
    }
}

// An axis without a range gets a plain message and nothing drawn; the other
// axis is drawn all the same.
TEST_F(KurvexGrid, AxisWithoutRangeIsReportedAndSkipped)
{
    struct Case {
        bool XAxis;
        Extended Range;
        std::string Message;
    };
    const Case cases[] = {
        {true, 0, "TKurvex : Функция с нулевым диапазоном по X"},
        {true, -1, "TKurvex : Функция с нулевым диапазоном по X"},
        {false, 0, "TKurvex : Функция с нулевым диапазоном по Y"},
        {false, -1, "TKurvex : Функция с нулевым диапазоном по Y"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Message + " " + std::to_string(double(c.Range)));
        TKurvex* k = ScaledPanel(-0.4_ext, 1, -0.5_ext, 1);
        (c.XAxis ? k->FRangeX : k->FRangeY) = c.Range;
        Boxes.Records.clear();
        k->ClearImage();
        k->DrawGrid();

        EXPECT_EQ(Shown(),
                  (std::vector<std::pair<TMessageKind, std::string>>{{TMessageKind::Plain, c.Message}}));
        if (c.XAxis)
        {
            EXPECT_TRUE(RowIs(Canvas(), 0, WindowRgb()));  // no vertical line
            EXPECT_TRUE(RowIs(Canvas(), kDefaultYAxis, kBlack));
            EXPECT_TRUE(GridRow(21, kDefaultXAxis));
        }
        else
        {
            EXPECT_TRUE(ColumnIs(Canvas(), 0, WindowRgb()));  // no horizontal line
            EXPECT_TRUE(ColumnIs(Canvas(), kDefaultXAxis, kBlack));
            EXPECT_TRUE(GridColumn(35, kDefaultYAxis));
        }
    }
}

// A new Y format redraws the frame: the curve is gone, the labels are new.
TEST_F(KurvexGrid, SetFormatYRedrawsOnlyTheFrame)
{
    TKurvex* k = MakePanel(433, 361);
    const TColor curve = RGB(0, 0, 139);
    k->Plot(MakeSeries({{-0.4_ext, -0.5_ext}, {1, 1}}), curve);
    ASSERT_TRUE(Boxes.Records.empty());
    ASSERT_GT(CountOf(ColorToRgb(curve)), 0);
    ASSERT_TRUE(ShowsText(Canvas(), "0,15", kDefaultXAxis + 10, 179 + 2));

    k->SetFormatY("%2.1e");
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(k->FFormatY, "%2.1e");
    EXPECT_EQ(CountOf(ColorToRgb(curve)), 0);
    EXPECT_TRUE(ShowsText(Canvas(), "1,5E-001", kDefaultXAxis + 10, 179 + 2));
    EXPECT_TRUE(ShowsText(Canvas(), "9,0E-001", kDefaultXAxis + 10, 21 + 2));
    EXPECT_TRUE(ShowsText(Canvas(), "0,14", 159 + 2, kDefaultYAxis + 6));
    EXPECT_TRUE(RowIs(Canvas(), kDefaultYAxis, kBlack));
    // Away from labels and ticks: only grid lines and the axis.
    std::vector<TRgb> left(H(), WindowRgb());
    for (int row : kDefaultYRows)
        left[row] = kGrey;
    left[kDefaultYAxis] = kBlack;
    for (int y = 0; y < H(); ++y)
        EXPECT_EQ(Pixel(0, y), left[y]) << "row " << y;
}

// Without scales a new format only clears the image.
TEST_F(KurvexGrid, SetFormatYWithoutScalesOnlyClears)
{
    TKurvex* k = MakePanel(433, 361);
    Scribble();
    k->SetFormatY("%2.1e");
    EXPECT_EQ(k->FFormatY, "%2.1e");
    EXPECT_TRUE(AllBackground());
    EXPECT_TRUE(Boxes.Records.empty());
}

TEST_F(KurvexGrid, ZeroScaleLeavesTheImageBlank)
{
    for (bool xScale : {true, false})
    {
        SCOPED_TRACE(xScale);
        TKurvex* k = ScaledPanel(-0.4_ext, 1, -0.5_ext, 1);
        (xScale ? k->FScaleX : k->FScaleY) = 0;
        Scribble();
        k->RedrawFrame();
        EXPECT_TRUE(AllBackground());
        EXPECT_TRUE(Boxes.Records.empty());
    }
}

// A view so narrow for the size of its ends that adding a tenth of it leaves
// the value unchanged: the walk must still end, at the first step that does
// not move it.
TEST_F(KurvexGrid, WalkThatCannotAdvanceEnds)
{
    const Extended justAboveOne = 1 + 0x1p-63_ext;
    ASSERT_GT(justAboveOne, 1.0_ext);
    for (bool xAxis : {true, false})
    {
        SCOPED_TRACE(xAxis);
        TKurvex* k =
            xAxis ? ScaledPanel(1, justAboveOne, -0.5_ext, 1) : ScaledPanel(-0.4_ext, 1, 1, justAboveOne);
        ASSERT_TRUE(Boxes.Records.empty());
        k->ClearImage();

        // Counts lines across the whole image along the walked axis; gives
        // up by throwing long before a walk that never ends could hang.
        int lines = 0;
        auto forward = Canvas().OnChange;
        const int w = W(), h = H();
        Canvas().OnChange = [&](const TRect& r) {
            if (xAxis ? (r.width() == 1 && r.height() == h) : (r.height() == 1 && r.width() == w))
                if (++lines > 1000)
                    throw std::runtime_error("the grid walk does not end");
            if (forward)
                forward(r);
        };
        try
        {
            xAxis ? k->DrawGridX() : k->DrawGridY();
        }
        catch (const std::runtime_error& e)
        {
            ADD_FAILURE() << e.what();
        }
        Canvas().OnChange = forward;

        EXPECT_TRUE(Boxes.Records.empty());
        // Only the walk upwards can draw (one step down from 1 is still 1,
        // which is not inside the view); then the axis.
        EXPECT_LE(lines, k->FDivX + 1 + 1);
        EXPECT_GE(lines, 1);
        // The axis is on the origin's edge and is drawn last.
        EXPECT_TRUE(xAxis ? ColumnIs(Canvas(), 0, kBlack) : RowIs(Canvas(), 316, kBlack));
    }
}

}  // namespace

namespace {

// A walk that advances ends where the view ends, however many lines that
// takes. X from 1 to 1 + 14u (u = 2^-63, the spacing of extended values just
// above 1): the step 1.4u rounds every sum to the next multiple of u, so the
// walk moves by u, not by the step, and reaches 1 + u, ..., 1 + 13u: thirteen
// lines, at columns round(k * 412 / 14).
TEST_F(KurvexGrid, WalkThatAdvancesSlowlyDrawsEveryLineItReaches)
{
    const Extended u = 0x1p-63_ext;
    TKurvex* k = ScaledPanel(1, 1 + 14 * u, -0.5_ext, 1);
    ASSERT_TRUE(Boxes.Records.empty());
    k->ClearImage();
    k->DrawGridX();

    const int columns[] = {29, 59, 88, 118, 147, 177, 206, 235, 265, 294, 324, 353, 383};
    std::vector<int> drawn;
    for (int x = 0; x < W(); ++x)
        if (Pixel(x, 0) == kGrey)
            drawn.push_back(x);
    EXPECT_EQ(drawn, std::vector<int>(std::begin(columns), std::end(columns)));
    EXPECT_TRUE(ColumnIs(Canvas(), 0, kBlack));  // the axis at the origin, 1
}

}  // namespace
