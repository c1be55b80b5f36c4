// The window moved between two screens of different pixel ratios (the
// offscreen platform with TwoScreens.json: ratio 1 on the left, 2 on the
// right): its plots are drawn again at the ratio of the screen they are on,
// pixel for pixel as a window started on that screen draws them.
#include "QtControls.h"
#include "TestSupport.h"
#include "controls/Dialogs.h"
#include "mainwindow/Unit1.h"
#include "numbertext/NumberText.h"
#include "plot/Kurvex.h"
#include "qt/ImageControl.h"
#include "qt/QtConvert.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// What a window shows in its two plots.
struct TPlots {
    QImage Function, Error;
    std::string FunctionTitle, ErrorTitle;
};

TPlots PlotsOf()
{
    return {ToQImage(GraphFunc->FImage->Canvas().Image()), ToQImage(GraphAE->FImage->Canvas().Image()),
            TitleOf(GraphFunc)->text().toStdString(), TitleOf(GraphAE)->text().toStdString()};
}

::testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return ::testing::AssertionFailure() << "the bitmap measures " << shown.width() << " x " << shown.height()
                                             << ", not " << expected.width() << " x " << expected.height();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

class TwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2) << "run this suite on the offscreen platform configured by TwoScreens.json";
        ASSERT_EQ(screens[0]->devicePixelRatio(), 1);
        ASSERT_EQ(screens[1]->devicePixelRatio(), 2);
    }
    void TearDown() override { Close(); }

    void Open(int screen)
    {
        Form = std::make_unique<TForm1>();
        MoveTo(screen);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // The window at the same place on the given screen.
    void MoveTo(int screen)
    {
        Form->move(QGuiApplication::screens()[screen]->geometry().topLeft() + QPoint(192, 107));
        QCoreApplication::processEvents();
        ASSERT_EQ(Form->screen(), QGuiApplication::screens()[screen]);
    }

    void Close()
    {
        Form.reset();
        FinalizeUnit1();
    }

    // Execute with the default inputs, then a click on each plot, which
    // leaves its cursor line shown.
    void ExecuteAndClickBothPlots()
    {
        Form->Button1->click();
        for (const auto& [plot, x] : {std::pair{GraphFunc, 150}, std::pair{GraphAE, 333}})
        {
            QTest::mousePress(ImageOf(plot), Qt::LeftButton, {}, QPoint(x, 40));
            QTest::mouseRelease(ImageOf(plot), Qt::LeftButton, {}, QPoint(x, 40));
        }
    }

    ScopedDecimalSeparator Comma{U','};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
    std::unique_ptr<TForm1> Form;
};

TEST_F(TwoScreens, MovedWindowDrawsAsOneStartedOnEachScreen)
{
    TPlots started[2];
    for (int screen : {0, 1})
    {
        Open(screen);
        ExecuteAndClickBothPlots();
        started[screen] = PlotsOf();
        Close();
    }
    // The bitmaps have the images' sizes in each screen's device pixels, and
    // the title lines show read-outs.
    ASSERT_EQ(started[0].Function.size(), QSize(413, 317));
    ASSERT_EQ(started[0].Error.size(), QSize(461, 317));
    ASSERT_EQ(started[1].Function.size(), QSize(826, 634));
    ASSERT_EQ(started[1].Error.size(), QSize(922, 634));
    ASSERT_TRUE(started[0].FunctionTitle.ends_with(" )"));
    ASSERT_TRUE(started[0].ErrorTitle.ends_with(" )"));

    Open(0);
    ExecuteAndClickBothPlots();
    // Inputs changed after Execute are not read by a move: it draws again
    // what was drawn.
    Form->EdXe->setText(QStringLiteral("2"));
    Form->ChkBoxMath->setChecked(true);
    for (int screen : {1, 0})
    {
        SCOPED_TRACE(screen == 1 ? "moved to ratio 2" : "moved back to ratio 1");
        MoveTo(screen);
        const TPlots moved = PlotsOf();
        EXPECT_TRUE(SamePixels(moved.Function, started[screen].Function));
        EXPECT_TRUE(SamePixels(moved.Error, started[screen].Error));
        EXPECT_EQ(moved.FunctionTitle, started[screen].FunctionTitle);
        EXPECT_EQ(moved.ErrorTitle, started[screen].ErrorTitle);
    }
    EXPECT_TRUE(Boxes.Records.empty());
}

// At ratio 2 the pointer can stand on half a pixel of ratio 1: pressed at
// x = 3.5 the cursor is in bitmap column 7, which reads out sample
// trunc(257 / 826 * 7) = 2, while column 3 of the bitmap at ratio 1, under
// the same place, reads out sample trunc(257 / 413 * 3) = 1. Moved to ratio 1
// the cursor stays at sample 2.
TEST_F(TwoScreens, CursorKeepsItsSampleWhereThePixelsDoNotMatch)
{
    Open(1);
    Form->Button1->click();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        const QPointF at(3.5, 40);
        QMouseEvent event(type, at, ImageOf(GraphFunc)->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ImageOf(GraphFunc), &event);
    }
    ASSERT_EQ(GraphFunc->FCursorX, 7);
    const std::string readout =
        "График Функции  ( X = " + FloatToStr(FuncArr[2].X) + "; Y = " + FloatToStr(FuncArr[2].Y) + " )";
    ASSERT_EQ(TitleOf(GraphFunc)->text().toStdString(), readout);

    MoveTo(0);
    EXPECT_EQ(GraphFunc->FImage->Canvas().Width(), 413);
    EXPECT_TRUE(GraphFunc->FCursorShown);
    EXPECT_EQ(TitleOf(GraphFunc)->text().toStdString(), readout);
    EXPECT_TRUE(Boxes.Records.empty());
}

}  // namespace
