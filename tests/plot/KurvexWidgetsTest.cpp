// The plot on the desktop's panel: what only the Qt widgets behind the
// control interfaces show. Their names, parents and places, the title
// label's font and its size following its text, the swatch's palette, and
// the mouse reaching the plot through the image widget, in the bitmap's
// device pixels. Everything the plot draws and computes is tested on an
// offscreen panel (test_plot).
#include "PlotFixture.h"
#include "plot/Kurvex.h"
#include "qt/Controls.h"
#include "qt/ImageControl.h"
#include "qt/QtFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ext::literals;

const QString kDefaultCaption = QStringLiteral("Панель Roduvav1 для отображения табличных функций");

class PlotWidgets : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (Panel)
            Panel->Release();
    }

    // Host panel of pw x ph pixels: the image is (pw - 20) x (ph - 44).
    TKurvex* MakePanel(int pw, int ph)
    {
        Host = std::make_unique<TPanel>();
        Host->resize(pw, ph);
        Host->show();  // mouse events go to visible widgets only
        Panel = TKurvex::Create(Host.get());
        return Panel;
    }

    TImage* Image() { return dynamic_cast<TImage*>(Panel->FImage); }
    QLabel* Swatch() { return dynamic_cast<QLabel*>(Panel->FSwatch); }
    QLabel* TitleLabel() { return dynamic_cast<QLabel*>(Panel->FTitleLabel); }
    TCanvas& Canvas() { return Panel->FImage->Canvas(); }

    ScopedDecimalSeparator Comma{U','};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
    std::unique_ptr<TPanel> Host;
    TKurvex* Panel = nullptr;
};

TEST_F(PlotWidgets, ChildControlsAreWidgetsOfTheHostPanel)
{
    MakePanel(63, 67);
    auto* bevel = dynamic_cast<QFrame*>(Panel->FBevel);
    ASSERT_NE(bevel, nullptr);
    ASSERT_NE(Image(), nullptr);
    ASSERT_NE(Swatch(), nullptr);
    ASSERT_NE(TitleLabel(), nullptr);
    EXPECT_EQ(bevel->objectName(), "BevelWImgXY");
    EXPECT_EQ(Image()->objectName(), "WImgXY");
    EXPECT_EQ(Swatch()->objectName(), "StTxtWImgXY");
    EXPECT_EQ(TitleLabel()->objectName(), "LabelWImgXY");
    for (QWidget* child : {static_cast<QWidget*>(bevel), static_cast<QWidget*>(Image()),
                           static_cast<QWidget*>(Swatch()), static_cast<QWidget*>(TitleLabel())})
        EXPECT_EQ(child->parent(), Host.get());
    EXPECT_EQ(bevel->geometry(), QRect(6, 30, 51, 31));
    EXPECT_EQ(Image()->geometry(), QRect(10, 34, 43, 23));
    EXPECT_EQ(Swatch()->geometry(), QRect(6, 7, 12, 12));
    EXPECT_EQ(Swatch()->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(Swatch()->text().isEmpty());
    EXPECT_EQ(TitleLabel()->pos(), QPoint(22, 6));
    EXPECT_EQ(TitleLabel()->text(), kDefaultCaption);
    // The label sizes itself to its text.
    const QFontMetrics metrics(TitleLabel()->font());
    EXPECT_GE(TitleLabel()->width(), metrics.horizontalAdvance(kDefaultCaption));
    EXPECT_LE(TitleLabel()->width(), metrics.horizontalAdvance(kDefaultCaption) + 4);
    EXPECT_EQ(TitleLabel()->height(), metrics.height());
    // The image widget's bitmap has the widget's size.
    EXPECT_EQ(Canvas().Width(), 43);
    EXPECT_EQ(Canvas().Height(), 23);
}

TEST_F(PlotWidgets, SecondPlotOnOnePanelIsRefusedByName)
{
    MakePanel(100, 100);
    EXPECT_THROW(TKurvex::Create(Host.get()), EComponentError);
    // The first plot keeps its controls.
    EXPECT_EQ(Host->findChildren<QFrame*>(QStringLiteral("BevelWImgXY")).size(), 1);
}

TEST_F(PlotWidgets, TitleLabelTakesThePlotsFontNotThePanels)
{
    MakePanel(200, 100);
    Host->setFont(MakeQFont(QStringLiteral("DejaVu Serif"), 12));
    Panel->SetTitle("График Функции");
    EXPECT_EQ(TitleLabel()->text(), "График Функции");
    EXPECT_EQ(TitleLabel()->font(), MakeQFont(QStringLiteral("MS Sans Serif"), 8));
    EXPECT_EQ(TitleLabel()->font().pixelSize(), 11);
}

TEST_F(PlotWidgets, ReleaseDeletesEveryChildWidget)
{
    MakePanel(63, 67);
    Panel->Release();
    Panel = nullptr;
    EXPECT_TRUE(Host->findChildren<QWidget*>().isEmpty());
}

TEST_F(PlotWidgets, SwatchShowsTheCurvesColour)
{
    MakePanel(63, 67);
    Panel->Plot(MakeSeries({{0, 0}, {42, 22}}), RGB(0, 0, 127));
    ASSERT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(Swatch()->palette().color(QPalette::Window), QColor(0, 0, 127));
}

// Presses, drags and releases on the image widget reach the plot and the
// client's hooks with the widget as sender, the button, the buttons held and
// the position in the bitmap's pixels (one per pixel here).
TEST_F(PlotWidgets, MouseOnTheImageWidgetReachesThePlot)
{
    MakePanel(63, 67);
    Panel->SetTitle("График Функции");
    Panel->Plot(MakeSeries({{-1, -3}, {0, 0.5_ext}, {1, 1.0_ext / 3}}), RGB(0, 0, 127));
    ASSERT_GT(Panel->FScaleX, 0);

    struct Call {
        TMouseButton Button;
        TShiftState Shift;
        int X, Y;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> downs, moves, ups;
    const IControl* image = Panel->FImage;
    Panel->FOnMouseDown = [&](IControl* sender, TMouseButton button, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, image);
        downs.push_back({button, shift, x, y});
    };
    Panel->FOnMouseMove = [&](IControl* sender, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, image);
        moves.push_back({mbLeft, shift, x, y});
    };
    Panel->FOnMouseUp = [&](IControl* sender, TMouseButton button, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, image);
        ups.push_back({button, shift, x, y});
    };

    // Index = trunc(3 / 43 * column): columns 15..28 give sample 1 (0, 0.5).
    QTest::mousePress(Image(), Qt::LeftButton, {}, QPoint(22, 5));
    EXPECT_EQ(Panel->FCursorX, 22);
    EXPECT_TRUE(Panel->FButtonDown);
    EXPECT_EQ(TitleLabel()->text(), "График Функции  ( X = 0; Y = 0,5 )");
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 5), Image()->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Image(), &move);
    EXPECT_EQ(Panel->FCursorX, 40);
    EXPECT_EQ(TitleLabel()->text(), "График Функции  ( X = 1; Y = 0,333333333333333 )");
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_FALSE(Panel->FButtonDown);
    EXPECT_EQ(TitleLabel()->text(), "График Функции  ( X = -1; Y = -3 )");
    QTest::mousePress(Image(), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 4));
    QTest::mouseRelease(Image(), Qt::RightButton, Qt::ShiftModifier, QPoint(6, 4));

    EXPECT_EQ(downs, (std::vector<Call>{{mbLeft, ssLeft, 22, 5}, {mbRight, ssShift | ssRight, 4, 4}}));
    EXPECT_EQ(moves, (std::vector<Call>{{mbLeft, ssLeft, 40, 5}}));
    EXPECT_EQ(ups, (std::vector<Call>{{mbLeft, 0, 3, 5}, {mbRight, ssShift, 6, 4}}));
}

// On a screen of two device pixels per pixel (run with QT_SCALE_FACTOR=2)
// the image widget makes its bitmap in device pixels and reports the mouse
// in them, and labels are Qt's font at 22 px.
class WidgetsAtRatio2 : public PlotWidgets {
protected:
    void SetUp() override
    {
        PlotWidgets::SetUp();
        ASSERT_EQ(qApp->devicePixelRatio(), 2) << "run this suite with QT_SCALE_FACTOR=2";
    }
};

TEST_F(WidgetsAtRatio2, BitmapAndMouseInDevicePixels)
{
    MakePanel(433, 361);
    EXPECT_EQ(Image()->size(), QSize(413, 317));
    EXPECT_EQ(Canvas().Width(), 826);
    EXPECT_EQ(Canvas().Height(), 634);
    EXPECT_EQ(Canvas().Scale(), 2);
    // A press at x = 100 of the widget is bitmap column 200.
    QTest::mousePress(Image(), Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(Panel->FCursorX, 200);
    EXPECT_EQ(Canvas().Pixel(200, 0), MakeRgb(255, 127, 0));
    QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(100, 5));
}

TEST_F(WidgetsAtRatio2, LabelsAreQtsFontAt22Pixels)
{
    MakePanel(433, 361);
    EXPECT_EQ(MakeQFont(QStringLiteral("MS Sans Serif"), 8, 2).pixelSize(), 22);
    EXPECT_EQ(Canvas().TextHeight("0,14"),
              QFontMetrics(MakeQFont(QStringLiteral("MS Sans Serif"), 8, 2)).height());
}

}  // namespace
