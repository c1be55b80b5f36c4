// Axis ranges, origins and pixel scales, and the one place where values
// become pixels (XToPixel / YToPixel).
#include "plot/Kurvex.h"

#include "canvas/Canvas.h"
#include "controls/Dialogs.h"

#include <limits>

namespace {

using namespace ext;
using namespace ext::literals;

// Smallest usable width of a range, and the bound under which a value counts as zero.
const Extended kThreshold = 1e-100_ext;
// End of the Y axis for constant nonzero data, as a multiple of the data.
const Extended kWidening = 1.1_ext;
// Half-range of the Y axis for data that is zero throughout.
const Extended kZeroHalfRange = 1e-99_ext;

// The axes cross at 0 when the range holds it, else at the end nearer to 0.
Extended Origin(Extended low, Extended high)
{
    if (GreaterEq(low, 0))
        return low;
    if (LessEq(high, 0))
        return high;
    return 0;
}

// A pixel position that does not fit 32 bits is put far outside the image
// rather than cut to its low 32 bits, which could land it back inside the
// image and draw a false segment across the plot.
std::int32_t ClampToPixel(std::int64_t position)
{
    constexpr std::int64_t kFar = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(position, -kFar, kFar));
}

}  // namespace

void TKurvex::ComputeScales()
{
    ComputeScaleX();
    ComputeScaleY();
}

void TKurvex::ComputeScaleX()
{
    FRangeX = 0;
    if (Less(FXMin, FXMax) && Greater(Abs(Sub(FXMax, FXMin)), kThreshold))
    {
        FViewXMin = FXMin;
        FViewXMax = FXMax;
        FRangeX = Abs(Sub(FViewXMax, FViewXMin));
        FOriginX = Origin(FViewXMin, FViewXMax);
    }
    if (Greater(FRangeX, 0))
        FScaleX = Div(static_cast<Extended>(ImageWidth() - 1), FRangeX);
    else
    {
        FScaleX = 0;
        MessageDlg(JoinLines({"TKurvex : Функция с инверсным",
                              "или очень малым диапазоном по X."}),
                   mtError);
    }
}

void TKurvex::ComputeScaleY()
{
    const Extended d = Abs(Sub(FYMax, FYMin));
    if (GreaterEq(d, kThreshold))
    {
        FViewYMin = FYMin;
        FViewYMax = FYMax;
        FRangeY = Abs(Sub(FViewYMax, FViewYMin));
        FScaleY = Div(static_cast<Extended>(ImageHeight() - 1), FRangeY);
        FOriginY = Origin(FViewYMin, FViewYMax);
        return;
    }

    if (Less(Abs(FYMax), kThreshold) && Less(Abs(FYMin), kThreshold))
    {
        // Zero throughout: a tiny symmetric axis, labelled in exponent format.
        FYMax = kZeroHalfRange;
        FYMin = -kZeroHalfRange;
        FViewYMin = FYMin;
        FViewYMax = FYMax;
        FRangeY = Abs(Sub(FViewYMax, FViewYMin));
        FOriginY = 0;
        FFormatY = "%2.1e";
    }
    else if (Greater(FYMax, 0))
    {
        FViewYMin = 0;
        FViewYMax = Mul(kWidening, FYMax);
        FRangeY = Abs(FViewYMax);
        FOriginY = 0;
    }
    else
    {
        FViewYMin = Mul(kWidening, FYMin);
        FViewYMax = 0;
        FRangeY = Abs(FViewYMin);
        FOriginY = 0;
    }

    if (Greater(FRangeY, 0))
        FScaleY = Div(static_cast<Extended>(ImageHeight() - 1), FRangeY);
    else
    {
        FScaleY = 0;
        ShowMessage("Kurvex : Не могу вычислить масштаб для оси Y");
    }
}

std::int32_t TKurvex::XToPixel(Extended x) const
{
    if (!(FScaleX > 0))
        return 0;
    return ClampToPixel(Round(Mul(Sub(x, FViewXMin), FScaleX)));
}

TPointF TKurvex::PixelPosition(const TGraphPoint& point) const
{
    if (!(FScaleX > 0) || !(FScaleY > 0))
        return {};
    return {static_cast<double>(Mul(Sub(point.X, FViewXMin), FScaleX)),
            static_cast<double>(ImageHeight() - 1) - static_cast<double>(Mul(Sub(point.Y, FViewYMin), FScaleY))};
}

std::int32_t TKurvex::YToPixel(Extended y) const
{
    if (!(FScaleY > 0))
        return 0;
    // Rows count downwards. The row is bounded before the subtraction so that
    // it cannot overflow; the bound is far beyond the 32-bit range anyway.
    constexpr std::int64_t kBound = std::int64_t(1) << 40;
    const std::int64_t r = std::clamp(Round(Mul(Sub(y, FViewYMin), FScaleY)), -kBound, kBound);
    return ClampToPixel(static_cast<std::int64_t>(ImageHeight() - 1) - r);
}
