// A plot on a screen of two device pixels per pixel: the host panel makes
// the image's bitmap at that ratio, as a window on such a screen would. The
// bitmap has the image's size in device pixels and everything is drawn in
// them, lines one device pixel wide, text at 22 px.
#include "PlotFixture.h"

#include "canvas/Font.h"
#include "canvas/GlyphCache.h"

#include <vector>

namespace {

using namespace ext::literals;

const TRgb kGrey = MakeRgb(128, 128, 128);
const TRgb kBlack = MakeRgb(0, 0, 0);
const TRgb kOrange = MakeRgb(255, 127, 0);

class AtRatio2 : public PlotFixture {
protected:
    TKurvex* MakePanel(int pw, int ph) { return PlotFixture::MakePanel(pw, ph, 2); }

    // The function plot's 413 x 317 image, X and Y both from -0.4 to 1.
    TKurvex* DefaultView()
    {
        TKurvex* k = MakePanel(433, 361);
        k->FXMin = k->FYMin = -0.4_ext;
        k->FXMax = k->FYMax = 1;
        k->ComputeScales();
        k->RedrawFrame();
        return k;
    }
};

TEST_F(AtRatio2, BitmapHasTheImagesSizeInDevicePixels)
{
    MakePanel(433, 361);
    ASSERT_NE(Image(), nullptr);
    EXPECT_EQ(Image()->Size(), TSize(413, 317));
    EXPECT_EQ(Canvas().Width(), 826);
    EXPECT_EQ(Canvas().Height(), 634);
    EXPECT_EQ(Canvas().Scale(), 2);
}

// 826 columns: the X scale is 825 / 1.4 and the vertical axis (X = 0) lies at
// round(0.4 * 825 / 1.4) = 236; grid lines every 0.14 from it at
// round((v + 0.4) * 825 / 1.4). 634 rows: the Y scale is 633 / 1.4, the
// horizontal axis at row 633 - round(0.4 * 633 / 1.4) = 452, grid lines at
// 633 - round((v + 0.4) * 633 / 1.4). Every line is one device pixel wide.
TEST_F(AtRatio2, GridColumnsAndRowsInDevicePixels)
{
    DefaultView();
    ASSERT_TRUE(Boxes.Records.empty());
    const std::vector<int> gridColumns = {71, 153, 318, 401, 483, 566, 648, 731, 813};
    const std::vector<int> gridRows = {9, 72, 136, 199, 262, 326, 389, 515, 579};
    std::vector<int> grey, black;
    for (int x = 0; x < 826; ++x)
    {
        if (Pixel(x, 0) == kGrey)
            grey.push_back(x);
        if (Pixel(x, 0) == kBlack)
            black.push_back(x);
    }
    EXPECT_EQ(grey, gridColumns);
    EXPECT_EQ(black, std::vector<int>{236});
    grey.clear();
    black.clear();
    for (int y = 0; y < 634; ++y)
    {
        if (Pixel(825, y) == kGrey)
            grey.push_back(y);
        if (Pixel(825, y) == kBlack)
            black.push_back(y);
    }
    EXPECT_EQ(grey, gridRows);
    EXPECT_EQ(black, std::vector<int>{452});
}

// Labels are written in the 8-point font at 22 px, 2 px right of their line
// and 4 px below the horizontal axis, as at ratio 1.
TEST_F(AtRatio2, LabelsAreDrawnAt22Pixels)
{
    DefaultView();
    EXPECT_EQ(FontPixelSize(8, 2), 22);
    TGlyphFont& font = TGlyphFont::For(Canvas().Font.Name, Canvas().Font.Size, 2);
    EXPECT_EQ(font.PixelSize(), 22);
    EXPECT_EQ(Canvas().TextHeight("0,14"), font.Height);
    EXPECT_TRUE(ShowsText(Canvas(), "0,14", 318 + 2, 452 + 4 + 2));
}

// Mouse positions are the bitmap's device pixels: a press in column 200 (at
// x = 100 of the image on the screen) draws the cursor line there, over all
// 634 rows, and reads out sample trunc(257 / 826 * 200) = 62.
TEST_F(AtRatio2, CursorColumnAndReadoutInBitmapPixels)
{
    MakePanel(433, 361);
    TGraphArr series;
    series.SetLength(257);
    for (int i = 0; i < 257; ++i)
        series[i] = TGraphPoint{Extended(i), Extended(i) / 2};
    Panel->SetTitle("T");
    Panel->FData = series;
    Press(200);
    EXPECT_EQ(Panel->FCursorX, 200);
    EXPECT_TRUE(ColumnIs(Canvas(), 200, kOrange));
    EXPECT_TRUE(ColumnIs(Canvas(), 199, WindowRgb()));
    EXPECT_TRUE(ColumnIs(Canvas(), 201, WindowRgb()));
    EXPECT_EQ(Panel->FTitleLabel->Caption(), "T  ( X = 62; Y = 31 )");
    Release(200);
}

}  // namespace
