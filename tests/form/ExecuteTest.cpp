// The Execute command of the main form on controls without a toolkit: the
// same logic the window runs, fed from plain objects.
#include "TestSupport.h"
#include "canvas/Canvas.h"
#include "controls/Controls.h"
#include "controls/Dialogs.h"
#include "controls/OffscreenControls.h"
#include "extended/MathFaults.h"
#include "form/Execute.h"
#include "form/FormGeometry.h"
#include "plot/ComparisonPlots.h"
#include "plot/Kurvex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The three controls below hold their state in a public field that a test sets directly, and
// Execute reads it through the interface.
struct TTextEdit : IEdit {
    std::string Typed;
    std::string Text() const override { return Typed; }
};
struct TCheck : ICheckBox {
    bool On = false;
    bool Checked() const override { return On; }
};
struct TChoice : IComboBox {
    int Index = 0;
    int ItemIndex() const override { return Index; }
};

// The tests look for blue as the function's curve, green as the library's and red as the error's.
const TRgb kBlue = MakeRgb(0, 0, 127);
const TRgb kGreen = MakeRgb(0, 127, 0);
const TRgb kRed = MakeRgb(127, 0, 0);

// Only exact matches count, so a pixel of a blended shade adds nothing.
int CountPixels(TKurvex* plot, TRgb rgb)
{
    const TBitmap& image = plot->FImage->Canvas().Image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

// Every pixel in the window's colour.
bool IsBlank(TKurvex* plot)
{
    // The count runs over the image but the total comes from the canvas, so both must have the
    // same number of pixels.
    const TCanvas& canvas = plot->FImage->Canvas();
    return CountPixels(plot, ColorToRgb(clWindow)) == canvas.Width() * canvas.Height();
}

class ExecuteTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the plots are released while their host
    // panels still exist.
    ~ExecuteTest() override
    {
        Function->Release();
        Error->Release();
    }

    // The plots and arrays outlive a call, so a second Run in one test starts from what the first
    // one left.
    void Run(std::string xb, std::string xe, int index = 0, bool library = false)
    {
        Xb.Typed = std::move(xb);
        Xe.Typed = std::move(xe);
        Links.Index = index;
        Library.On = library;
        Execute(Xb, Xe, Links, Library, *Function, *Error, Func, Math, Err);
    }

    // Members are built in this order: the recorder before the sink that takes its address, the
    // panels before the plots created on them.
    ScopedDecimalSeparator Comma{U','};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
    TOffscreenPanel FunctionHost{TSize(kFunctionPanelPlace.Width, kFunctionPanelPlace.Height)};
    TOffscreenPanel ErrorHost{TSize(kErrorPanelPlace.Width, kErrorPanelPlace.Height)};
    TKurvex* Function = CreateFunctionPlot(&FunctionHost);
    TKurvex* Error = CreateErrorPlot(&ErrorHost);
    TTextEdit Xb, Xe;
    TChoice Links;
    TCheck Library;
    TGraphArr Func, Math, Err;
};

TEST(Execute, ListIndexGivesTheNumberOfLinks)
{
    // Indexes 0 to 6 give index + 2, so 3 gives 5; -1 and 100, outside that range, both give 8.
    const std::pair<int, int> rows[] = {{0, 2}, {3, 5}, {5, 7}, {6, 8}, {-1, 8}, {100, 8}};
    for (const auto& [index, links] : rows)
        EXPECT_EQ(LinksForIndex(index), links) << index;
}

TEST_F(ExecuteTest, DrawsBothPlotsAndTheLibraryCurveOnlyWhenAsked)
{
    Run("-0,4", "1", 5, /*library=*/false);
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(Func.Length(), 257u);
    EXPECT_GT(CountPixels(Function, kBlue), 100);
    EXPECT_EQ(CountPixels(Function, kGreen), 0);
    EXPECT_GT(CountPixels(Error, kRed), 100);

    Run("-0,4", "1", 5, /*library=*/true);
    EXPECT_GT(CountPixels(Function, kGreen), 100);
}

TEST_F(ExecuteTest, TextThatIsNotANumberLeavesBothPlotsBlankAndSaysNothing)
{
    // A bad right end, a point where the separator is a comma, and an empty left end.
    for (const auto& [xb, xe] : {std::pair{"-0,4", "x"}, std::pair{"-0.4", "1"}, std::pair{"", "1"}})
    {
        // A good run draws first, so blank plots afterwards prove that the failed run cleared
        // them.
        Run("-0,4", "1");
        ASSERT_FALSE(IsBlank(Function));
        Run(xb, xe);
        EXPECT_TRUE(IsBlank(Function)) << xb << " .. " << xe;
        EXPECT_TRUE(IsBlank(Error)) << xb << " .. " << xe;
    }
    EXPECT_TRUE(Boxes.Records.empty());
}

TEST_F(ExecuteTest, LibraryFailureDrawsTheFunctionAlone)
{
    // From -1,5 the library's function fails while the fraction of 2 links (index 0) can still be
    // computed.
    Run("-1,5", "1", 0, /*library=*/true);
    // ASSERT stops the test here if there is no record, since the next lines index the first one.
    ASSERT_EQ(Boxes.Records.size(), 1u);
    EXPECT_EQ(Boxes.Records[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Boxes.Records[0].Text,
              "Наблюдались ошибки вычисления\r\nфункций из библиотеки Math.\r\nГрафик абс. ошибок отменен.");
    EXPECT_GT(CountPixels(Function, kBlue), 100);
    EXPECT_EQ(CountPixels(Function, kGreen), 0);
    EXPECT_TRUE(IsBlank(Error));
}

// The front-end's error box reports it; the command itself lets it through.
TEST_F(ExecuteTest, AFaultOfTheFractionReachesTheCallerWithNothingDrawn)
{
    EXPECT_THROW(Run("-1", "7"), EZeroDivide);
    EXPECT_TRUE(IsBlank(Function));
    EXPECT_TRUE(IsBlank(Error));
    EXPECT_TRUE(Boxes.Records.empty());
}

}  // namespace
