// Creation, child controls, reset, title, release and the cursor line.
#include "PlotFixture.h"

namespace {

using namespace ext::literals;

const std::string kDefaultCaption = "Панель Roduvav1 для отображения табличных функций";
const TRgb kOrange = MakeRgb(255, 127, 0);

// What a not-XOR pen in orange makes of a pixel: NOT (pen XOR pixel), 24 bits.
TRgb NotXorOrange(TRgb pixel) { return 0xFF000000u | (~(kOrange ^ pixel) & 0xFFFFFFu); }

using PanelTest = PlotFixture;

TEST_F(PanelTest, CreatePlacesFourControlsAndStartsBlank)
{
    MakePanel(63, 67);
    ASSERT_NE(Panel->FImage, nullptr);
    // Made on the host in this order, under these names and bounds.
    const auto& children = Host->Children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].Name, "BevelWImgXY");
    EXPECT_EQ(children[0].Control.get(), Panel->FBevel);
    EXPECT_EQ(children[0].Bounds, TRect(6, 30, 51, 31));
    EXPECT_EQ(children[1].Name, "WImgXY");
    EXPECT_EQ(children[1].Control.get(), Panel->FImage);
    EXPECT_EQ(children[1].Bounds, TRect(10, 34, 43, 23));
    EXPECT_EQ(children[2].Name, "StTxtWImgXY");
    EXPECT_EQ(children[2].Control.get(), Panel->FSwatch);
    EXPECT_EQ(children[2].Bounds, TRect(6, 7, 12, 12));
    EXPECT_EQ(children[3].Name, "LabelWImgXY");
    EXPECT_EQ(children[3].Control.get(), Panel->FTitleLabel);
    EXPECT_EQ(children[3].Bounds.topLeft(), TPoint(22, 6));
    ASSERT_NE(Swatch(), nullptr);
    EXPECT_FALSE(Swatch()->Colored);
    EXPECT_EQ(Panel->FTitleLabel->Caption(), kDefaultCaption);

    EXPECT_EQ(Canvas().Width(), 43);
    EXPECT_EQ(Canvas().Height(), 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 43; ++x)
            ASSERT_EQ(Pixel(x, y), WindowRgb()) << x << "," << y;

    EXPECT_TRUE(Panel->FActive);
    EXPECT_TRUE(Panel->FCursorEnabled);
    EXPECT_EQ(Panel->FCursorColor, RGB(255, 127, 0));
    EXPECT_EQ(Panel->FScaleX, 0);
    EXPECT_EQ(Panel->FScaleY, 0);
    EXPECT_EQ(Panel->FFormatX, "%-0.2f");
    EXPECT_EQ(Panel->FFormatY, "%-0.2f");
    EXPECT_TRUE(Panel->FTitle.empty());
    EXPECT_EQ(Panel->FDivX, 10);
    EXPECT_EQ(Panel->FGridColor, RGB(128, 128, 128));
    EXPECT_EQ(Panel->FBackColor, clWindow);
}

TEST_F(PanelTest, SecondPlotOnOneHostIsRefusedByName)
{
    MakePanel(100, 100);
    EXPECT_THROW(TKurvex::Create(Host.get()), EComponentError);
    // The first plot keeps its controls, and nothing of the second is left.
    ASSERT_EQ(Host->Children().size(), 4u);
    EXPECT_EQ(std::count_if(Host->Children().begin(), Host->Children().end(),
                            [](const TOffscreenPanel::TChild& c) { return c.Name == "BevelWImgXY"; }),
              1);
    EXPECT_EQ(Host->Children()[0].Control.get(), Panel->FBevel);
}

TEST_F(PanelTest, SetTitleSetsFontAndCaption)
{
    MakePanel(200, 100);
    Panel->SetTitle("График Функции");
    EXPECT_EQ(Panel->FTitleLabel->Caption(), "График Функции");
    ASSERT_NE(TitleLabel(), nullptr);
    EXPECT_EQ(TitleLabel()->FontName, "MS Sans Serif");
    EXPECT_EQ(TitleLabel()->FontSize, 8);
}

TEST_F(PanelTest, ResetClearsTheFrameButKeepsOriginsTitleFormatAndSeries)
{
    MakePanel(63, 67);
    Panel->SetTitle("T");
    const TGraphArr data = MakeSeries({{-1, -1}, {1, 2}});
    Panel->Plot(data, RGB(0, 0, 127));
    ASSERT_GT(Panel->FScaleX, 0);
    Panel->FOriginX = 0.5_ext;  // marks that Reset leaves the origins alone
    Panel->Reset();
    EXPECT_EQ(Panel->FScaleX, 0);
    EXPECT_EQ(Panel->FScaleY, 0);
    EXPECT_EQ(Panel->FXMin, 0);
    EXPECT_EQ(Panel->FYMax, 0);
    EXPECT_EQ(Panel->FViewXMax, 0);
    EXPECT_EQ(Panel->FRangeY, 0);
    EXPECT_EQ(Panel->FOriginX, 0.5_ext);
    EXPECT_EQ(Panel->FTitle, "T");
    EXPECT_TRUE(Panel->FData.SharesWith(data));
    for (int x = 0; x < 43; ++x)
        ASSERT_TRUE(ColumnIs(Canvas(), x, WindowRgb())) << x;
}

TEST_F(PanelTest, ReleaseRemovesEveryChildControl)
{
    MakePanel(63, 67);
    Panel->Release();
    Panel = nullptr;
    EXPECT_TRUE(Host->Children().empty());
}

// Below 63 x 67 the panel gets no controls and every operation is harmless.
class SmallHostTest : public PlotFixture, public ::testing::WithParamInterface<TSize> {};

TEST_P(SmallHostTest, GetsNoControlsAndEveryOperationIsSafe)
{
    MakePanel(GetParam().width(), GetParam().height());
    EXPECT_EQ(Panel->FImage, nullptr);
    EXPECT_EQ(Panel->FBevel, nullptr);
    EXPECT_EQ(Panel->FSwatch, nullptr);
    EXPECT_EQ(Panel->FTitleLabel, nullptr);
    EXPECT_TRUE(Host->Children().empty());

    const TGraphArr data = MakeSeries({{0, 0}, {1, 1}});
    Panel->SetTitle("small");
    Panel->SetFormatY("%2.1e");
    Panel->Reset();
    Panel->ClearImage();
    Panel->HideCursor();
    Panel->RedrawFrame();
    Panel->Plot(data, clBlack);
    Panel->SetRange(data);
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(Panel->FScaleX, 0);

    // Without an image the scales stay 0, so a curve is refused with that message.
    Panel->DrawCurve(data, clBlack);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].second, "TKurvex : Неправильные масштабы по осям");
    EXPECT_TRUE(Panel->FData.SharesWith(data));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallHostTest, ::testing::Values(TSize(62, 67), TSize(63, 66)));

// ---- cursor line -----------------------------------------------------------

class CursorTest : public PlotFixture {
protected:
    // A 43 x 23 image showing a plotted series, so the line crosses grid,
    // axes, labels and curve.
    void SetUp() override
    {
        PlotFixture::SetUp();
        MakePanel(63, 67);
        Panel->SetTitle("График Функции");
        Data = MakeSeries({{-1, -3}, {0, 0.5_ext}, {1, 1.0_ext / 3}});
        Panel->Plot(Data, RGB(0, 0, 127));
        ASSERT_GT(Panel->FScaleX, 0);
    }

    std::string Caption() const { return Panel->FTitleLabel->Caption(); }

    TGraphArr Data;
};

TEST_F(CursorTest, PressDragAndHideGiveBackEveryPixel)
{
    const TBitmap before = Snapshot();
    Press(5);
    for (int y = 0; y < 23; ++y)
        ASSERT_EQ(Pixel(5, y), NotXorOrange(before.pixel(5, y))) << y;
    for (int x : {6, 20, 21, 42, 60, -4, 30})
        Move(x);
    Panel->HideCursor();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Caption(), "График Функции");
}

TEST_F(CursorTest, ReadOutFollowsTheSampleUnderTheColumn)
{
    // Index = trunc(3 / 43 * column): columns 15..28 give sample 1 (0.5, 1/3).
    Press(22);
    EXPECT_EQ(Caption(), "График Функции  ( X = 0; Y = 0,5 )");
    Move(40);
    EXPECT_EQ(Caption(), "График Функции  ( X = 1; Y = 0,333333333333333 )");
    Move(-1);  // left of the image: the bare title
    EXPECT_EQ(Caption(), "График Функции");
    Move(500);  // right of the bitmap: the last sample
    EXPECT_EQ(Caption(), "График Функции  ( X = 1; Y = 0,333333333333333 )");
    Release(3);
    EXPECT_EQ(Caption(), "График Функции  ( X = -1; Y = -3 )");
    EXPECT_FALSE(Panel->FButtonDown);
    EXPECT_TRUE(Panel->FCursorShown);
}

TEST_F(CursorTest, KeysPutTheCursorAtASampleAndHideGivesBackEveryPixel)
{
    // trunc(3 / 43 * column): columns 0..14 read sample 0, 15..28 sample 1,
    // 29..42 sample 2; each move takes the column nearest to the line.
    const TBitmap before = Snapshot();
    EXPECT_EQ(Panel->CursorSample(), -1);
    struct Step {
        int Sample, Column, Reads;
        const char* Caption;
    };
    const Step steps[] = {
        {1, 15, 1, "График Функции  ( X = 0; Y = 0,5 )"},
        {5, 29, 2, "График Функции  ( X = 1; Y = 0,333333333333333 )"},  // past the end: the last
        {-3, 14, 0, "График Функции  ( X = -1; Y = -3 )"},               // before the start: the first
    };
    for (const Step& step : steps)
    {
        Panel->ShowCursorAtSample(step.Sample);
        EXPECT_EQ(Panel->FCursorX, step.Column) << step.Sample;
        EXPECT_EQ(Panel->CursorSample(), step.Reads) << step.Sample;
        EXPECT_EQ(Caption(), step.Caption);
        for (int y = 0; y < 23; ++y)
            ASSERT_EQ(Pixel(step.Column, y), NotXorOrange(before.pixel(step.Column, y))) << step.Sample << "," << y;
    }
    EXPECT_FALSE(Panel->FButtonDown);
    Panel->HideCursor();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Panel->CursorSample(), -1);
    EXPECT_EQ(Caption(), "График Функции");
}

TEST_F(CursorTest, PressAndReleaseElsewhereLeaveAParkedLineWhereItWas)
{
    const TBitmap before = Snapshot();
    Press(10);
    Release(10);
    const TBitmap parked = Snapshot();
    Press(30);  // parked: nothing is drawn, the read-out stays
    EXPECT_EQ(Snapshot(), parked);
    EXPECT_EQ(Caption(), "График Функции  ( X = -1; Y = -3 )");
    Release(30);
    EXPECT_EQ(Snapshot(), parked);
    EXPECT_EQ(Caption(), "График Функции  ( X = 1; Y = 0,333333333333333 )");
    EXPECT_EQ(Panel->FCursorX, 10);
    Panel->HideCursor();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CursorTest, HidingWhileTheButtonIsHeldThenMovingDrawsOneLine)
{
    Press(10);
    Panel->Reset();  // as an Execute from the keyboard would, button still held
    const TBitmap blank = Snapshot();
    EXPECT_FALSE(Panel->FCursorShown);
    EXPECT_TRUE(Panel->FButtonDown);
    Move(10);  // same column: nothing
    EXPECT_EQ(Snapshot(), blank);
    Move(12);
    for (int x = 0; x < 43; ++x)
        for (int y = 0; y < 23; ++y)
            ASSERT_EQ(Pixel(x, y), x == 12 ? NotXorOrange(WindowRgb()) : WindowRgb()) << x << "," << y;
    // The series drawn before the reset is still reported.
    EXPECT_EQ(Caption(), "График Функции  ( X = -1; Y = -3 )");
}

TEST_F(CursorTest, PressWithNothingPlottedDrawsTheLineAndKeepsTheCaption)
{
    PlotFixture::TearDown();
    PlotFixture::SetUp();
    MakePanel(63, 67);
    Press(7);
    EXPECT_TRUE(ColumnIs(Canvas(), 7, NotXorOrange(WindowRgb())));
    EXPECT_EQ(Caption(), kDefaultCaption);
}

TEST_F(CursorTest, ReleaseWithoutPressKeepsTheOrdinaryPen)
{
    PlotFixture::TearDown();
    PlotFixture::SetUp();
    MakePanel(63, 67);
    Release(7);  // e.g. the end of a double-click on the title bar over the plot
    EXPECT_EQ(Canvas().Pen.Mode, pmCopy);
    EXPECT_EQ(Canvas().Pen.Style, psSolid);
    EXPECT_EQ(Canvas().Pen.Width, 1);
    Panel->Plot(MakeSeries({{-1, -1}, {1, 1}}), RGB(0, 0, 127));
    // The grid line at X = -0.8 (column 4) still comes out grey, not black.
    EXPECT_EQ(Pixel(4, 0), MakeRgb(128, 128, 128));
}

TEST_F(CursorTest, ClientHooksReceiveTheImageAsSender)
{
    std::vector<int> calls;
    Panel->FOnMouseDown = [&](IControl* sender, TMouseButton button, TShiftState, int x, int) {
        EXPECT_EQ(sender, Panel->FImage);
        EXPECT_EQ(button, mbRight);
        calls.push_back(x);
    };
    Panel->FOnMouseUp = [&](IControl*, TMouseButton, TShiftState, int x, int) { calls.push_back(-x); };
    Panel->FImage->OnMouseDown(Panel->FImage, mbRight, ssRight, 4, 4);
    Panel->FImage->OnMouseUp(Panel->FImage, mbRight, 0, 6, 4);
    EXPECT_EQ(calls, (std::vector<int>{4, -6}));
    EXPECT_TRUE(Panel->FCursorShown);  // every button moves the cursor
}

// Sample index for a column: trunc(257 / W * column), clamped to the last.
struct IndexRow {
    int hostWidth;
    int column;
    int index;
};

class PointIndexTest : public PlotFixture, public ::testing::WithParamInterface<IndexRow> {};

TEST_P(PointIndexTest, ColumnToSample)
{
    MakePanel(GetParam().hostWidth, 361);
    TGraphArr series;
    series.SetLength(257);
    EXPECT_EQ(Panel->PointIndexAt(GetParam().column, series), GetParam().index);
    EXPECT_EQ(Panel->PointIndexAt(GetParam().column, MakeSeries({{0, 0}})), -1);
}

INSTANTIATE_TEST_SUITE_P(
    PlotWidths, PointIndexTest,
    ::testing::Values(IndexRow{433, 0, 0}, IndexRow{433, 1, 0}, IndexRow{433, 2, 1},
                      IndexRow{433, 100, 62}, IndexRow{433, 206, 128}, IndexRow{433, 412, 256},
                      IndexRow{433, 413, 256}, IndexRow{433, 1000000, 256}, IndexRow{433, -1, -1},
                      IndexRow{481, 230, 128}, IndexRow{481, 412, 229}, IndexRow{481, 460, 256}));

}  // namespace
