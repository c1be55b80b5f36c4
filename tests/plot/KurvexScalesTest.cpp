// Axis ranges, origins, scales and the value -> pixel mapping of a plot.
#include "PlotFixture.h"

#include <string>

namespace {

using namespace ext::literals;

using KurvexScales = PlotFixture;

const std::string kXRangeRefused = "TKurvex : Функция с инверсным\r\nили очень малым диапазоном по X.";

void SetExtents(TKurvex* k, Extended x0, Extended x1, Extended y0, Extended y1)
{
    k->FXMin = x0;
    k->FXMax = x1;
    k->FYMin = y0;
    k->FYMax = y1;
}

// The main window's default interval on its 413 x 317 image.
TEST_F(KurvexScales, DefaultIntervalOnMainWindowImage)
{
    TKurvex* k = MakePanel(433, 361);
    ASSERT_EQ(Canvas().Width(), 413);
    ASSERT_EQ(Canvas().Height(), 317);
    SetExtents(k, -0.4_ext, 1, -0.5_ext, 1);
    k->ComputeScales();

    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(k->FViewXMin, -0.4_ext);
    EXPECT_EQ(k->FViewXMax, 1.0_ext);
    EXPECT_EQ(k->FRangeX, 1.0_ext - (-0.4_ext));
    EXPECT_EQ(k->FScaleX, 412.0_ext / (1.0_ext - (-0.4_ext)));
    EXPECT_EQ(k->FOriginX, 0.0_ext);
    EXPECT_EQ(k->FViewYMin, -0.5_ext);
    EXPECT_EQ(k->FViewYMax, 1.0_ext);
    EXPECT_EQ(k->FRangeY, 1.5_ext);
    EXPECT_EQ(k->FScaleY, 316.0_ext / 1.5_ext);
    EXPECT_EQ(k->FOriginY, 0.0_ext);

    // round((0 + 0.4) * 412 / 1.4) = round(117.71); 316 - round(0.5 * 316 / 1.5) = 316 - 105.
    EXPECT_EQ(k->XToPixel(0), 118);
    EXPECT_EQ(k->YToPixel(0), 211);
    // The view's ends are the image's edges.
    EXPECT_EQ(k->XToPixel(-0.4_ext), 0);
    EXPECT_EQ(k->XToPixel(1), 412);
    EXPECT_EQ(k->YToPixel(-0.5_ext), 316);
    EXPECT_EQ(k->YToPixel(1), 0);
    // Nothing is clipped to the image.
    EXPECT_EQ(k->XToPixel(-1.8_ext), -412);
    EXPECT_EQ(k->YToPixel(2.5_ext), -316);
}

TEST_F(KurvexScales, ExactHalvesRoundToEven)
{
    TKurvex* k = MakePanel(63, 67);
    ASSERT_EQ(Canvas().Width(), 43);
    ASSERT_EQ(Canvas().Height(), 23);
    SetExtents(k, 0, 1, 0, 1);
    k->ComputeScales();
    ASSERT_EQ(k->FScaleX, 42.0_ext);
    ASSERT_EQ(k->FScaleY, 22.0_ext);

    EXPECT_EQ(k->XToPixel(0.25_ext), 10);  // 10.5
    EXPECT_EQ(k->XToPixel(0.75_ext), 32);  // 31.5
    EXPECT_EQ(k->YToPixel(0.25_ext), 16);  // 22 - round(5.5)
    EXPECT_EQ(k->YToPixel(0.75_ext), 6);   // 22 - round(16.5)
    EXPECT_EQ(k->XToPixel(0), 0);
    EXPECT_EQ(k->XToPixel(1), 42);
    EXPECT_EQ(k->YToPixel(0), 22);
    EXPECT_EQ(k->YToPixel(1), 0);
}

// The axes cross at 0 when the range holds it, else at the end nearer to 0.
TEST_F(KurvexScales, OriginIsZeroOrTheEndNearerToZero)
{
    struct Row {
        Extended Low, High, Origin;
        int Column, Row;  // of the origin on a 413 x 317 image
    };
    const Row rows[] = {
        {2, 3, 2, 0, 316},       // axes on the left edge and the bottom row
        {-3, -2, -2, 412, 0},    // on the right edge and the top row
        {-1, 3, 0, 103, 237},    // 412 / 4 and 316 - 316 / 4
        {0, 1, 0, 0, 316},
        {-1, 0, 0, 412, 0},
    };
    TKurvex* k = MakePanel(433, 361);
    for (const Row& r : rows)
    {
        SCOPED_TRACE(double(r.Low));
        SetExtents(k, r.Low, r.High, r.Low, r.High);
        k->ComputeScales();
        EXPECT_EQ(k->FOriginX, r.Origin);
        EXPECT_EQ(k->FOriginY, r.Origin);
        EXPECT_EQ(k->XToPixel(k->FOriginX), r.Column);
        EXPECT_EQ(k->YToPixel(k->FOriginY), r.Row);
    }
    EXPECT_TRUE(Boxes.Records.empty());
}

TEST_F(KurvexScales, XRangeInvertedOrTooSmallIsRefused)
{
    struct Row {
        Extended XMin, XMax;
    };
    const Row rows[] = {{0, 5e-101_ext}, {1, 1}, {0, 1e-100_ext}, {1, 0}, {-7, -7}};
    TKurvex* k = MakePanel(433, 361);
    for (const Row& r : rows)
    {
        SCOPED_TRACE(double(r.XMax));
        // A good X scale first: its view ends and origin must survive.
        SetExtents(k, 2, 3, 2, 3);
        k->ComputeScales();
        ASSERT_GT(k->FScaleX, 0);
        Boxes.Records.clear();

        SetExtents(k, r.XMin, r.XMax, -1, 3);
        k->ComputeScales();

        ASSERT_EQ(Boxes.Records.size(), 1u);
        EXPECT_EQ(Boxes.Records[0].Kind, TMessageKind::Error);
        EXPECT_EQ(Boxes.Records[0].Caption, "Error");
        EXPECT_EQ(Boxes.Records[0].Text, kXRangeRefused);
        EXPECT_EQ(k->FScaleX, 0.0_ext);
        EXPECT_EQ(k->FRangeX, 0.0_ext);
        EXPECT_EQ(k->FViewXMin, 2.0_ext);
        EXPECT_EQ(k->FViewXMax, 3.0_ext);
        EXPECT_EQ(k->FOriginX, 2.0_ext);
        EXPECT_EQ(k->XToPixel(2.5_ext), 0);
        // The Y scale is computed all the same.
        EXPECT_EQ(k->FViewYMin, -1.0_ext);
        EXPECT_EQ(k->FViewYMax, 3.0_ext);
        EXPECT_EQ(k->FScaleY, 316.0_ext / 4);
        EXPECT_EQ(k->FOriginY, 0.0_ext);
        EXPECT_EQ(k->YToPixel(0), 237);
    }
}

TEST_F(KurvexScales, RefusedXAfterResetKeepsZeroView)
{
    TKurvex* k = MakePanel(433, 361);
    k->Reset();
    SetExtents(k, 0, 5e-101_ext, 2, 3);
    k->ComputeScales();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].second, kXRangeRefused);
    EXPECT_EQ(k->FViewXMin, 0.0_ext);
    EXPECT_EQ(k->FViewXMax, 0.0_ext);
    EXPECT_EQ(k->FOriginX, 0.0_ext);
    EXPECT_EQ(k->FScaleY, 316.0_ext);
    EXPECT_EQ(k->FOriginY, 2.0_ext);
}

// A width of exactly the threshold is too small along X but is scaled along Y.
TEST_F(KurvexScales, ThresholdWidthRefusedForXScaledForY)
{
    TKurvex* k = MakePanel(433, 361);
    SetExtents(k, 0, 1e-100_ext, 0, 1e-100_ext);
    k->ComputeScales();

    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], std::make_pair(TMessageKind::Error, kXRangeRefused));
    EXPECT_EQ(k->FScaleX, 0.0_ext);
    // Scaled as it is, not widened as constant data would be.
    EXPECT_EQ(k->FViewYMin, 0.0_ext);
    EXPECT_EQ(k->FViewYMax, 1e-100_ext);
    EXPECT_EQ(k->FRangeY, 1e-100_ext);
    EXPECT_EQ(k->FScaleY, 316.0_ext / 1e-100_ext);
    EXPECT_EQ(k->FOriginY, 0.0_ext);
    EXPECT_EQ(k->YToPixel(5e-101_ext), 158);
}

// Constant Y data gets an axis from 0 to 1.1 times the value.
TEST_F(KurvexScales, ConstantYIsWidenedFromZero)
{
    struct Row {
        Extended Y, ViewMin, ViewMax;
        int RowOfY, RowOfZero;
    };
    const Row rows[] = {
        // 316 - round(5 * 316 / 5.5) = 316 - round(287.27)
        {5, 0, 1.1_ext * 5, 29, 316},
        // 316 - round(0.2 * 316 / 2.2) = 316 - round(28.73)
        {-2, 1.1_ext * -2, 0, 287, 0},
    };
    TKurvex* k = MakePanel(433, 361);
    for (const Row& r : rows)
    {
        SCOPED_TRACE(double(r.Y));
        SetExtents(k, 0, 1, r.Y, r.Y);
        k->ComputeScales();
        EXPECT_TRUE(Boxes.Records.empty());
        EXPECT_EQ(k->FYMin, r.Y);
        EXPECT_EQ(k->FYMax, r.Y);
        EXPECT_EQ(k->FViewYMin, r.ViewMin);
        EXPECT_EQ(k->FViewYMax, r.ViewMax);
        EXPECT_EQ(k->FRangeY, r.ViewMax - r.ViewMin);
        EXPECT_EQ(k->FScaleY, 316 / (r.ViewMax - r.ViewMin));
        EXPECT_EQ(k->FOriginY, 0.0_ext);
        EXPECT_EQ(k->YToPixel(r.Y), r.RowOfY);
        EXPECT_EQ(k->YToPixel(0), r.RowOfZero);
        EXPECT_EQ(k->FFormatY, "%-0.2f");
    }
}

// Y data that is zero throughout, or below the threshold everywhere, gets the
// tiny axis from -1e-99 to 1e-99 and exponent labels, which then stay.
TEST_F(KurvexScales, ZeroYGetsTinySymmetricAxisAndExponentLabels)
{
    struct Row {
        Extended YMin, YMax;
    };
    const Row rows[] = {{0, 0}, {-4e-101_ext, 5e-101_ext}, {-9.9e-101_ext, -9.9e-101_ext}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(double(r.YMax));
        TKurvex* k = MakePanel(433, 361);
        SetExtents(k, 0, 1, r.YMin, r.YMax);
        k->ComputeScales();

        EXPECT_TRUE(Boxes.Records.empty());
        EXPECT_EQ(k->FYMin, -1e-99_ext);
        EXPECT_EQ(k->FYMax, 1e-99_ext);
        EXPECT_EQ(k->FViewYMin, -1e-99_ext);
        EXPECT_EQ(k->FViewYMax, 1e-99_ext);
        EXPECT_EQ(k->FRangeY, 2e-99_ext);
        EXPECT_EQ(k->FScaleY, 316 / 2e-99_ext);
        EXPECT_EQ(k->FOriginY, 0.0_ext);
        EXPECT_EQ(k->FFormatY, "%2.1e");
        EXPECT_EQ(k->YToPixel(0), 158);
        EXPECT_EQ(k->YToPixel(1e-99_ext), 0);
        EXPECT_EQ(k->YToPixel(-1e-99_ext), 316);

        // The exponent format outlives the series that brought it.
        SetExtents(k, 0, 1, 2, 3);
        k->ComputeScales();
        EXPECT_EQ(k->FFormatY, "%2.1e");
        EXPECT_EQ(k->FViewYMin, 2.0_ext);

        Panel->Release();
        Panel = nullptr;
    }
}

// Without a scale every value goes to column 0 and row 0.
TEST_F(KurvexScales, WithoutScaleEveryValueMapsToZero)
{
    TKurvex* k = MakePanel(63, 67);
    k->FViewXMin = -5;
    k->FViewYMin = -5;
    const Extended values[] = {-1e300_ext, -5, 0, 2.5_ext, 1e4000_ext};
    for (Extended scale : {0.0_ext, -1.0_ext})
    {
        k->FScaleX = scale;
        k->FScaleY = scale;
        for (Extended v : values)
        {
            EXPECT_EQ(k->XToPixel(v), 0) << double(v);
            EXPECT_EQ(k->YToPixel(v), 0) << double(v);
        }
    }
}

}  // namespace
