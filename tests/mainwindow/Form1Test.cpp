// The main window: its start state, the Execute command and shut-down.
#include "QtControls.h"
#include "TestSupport.h"
#include "controls/Dialogs.h"
#include "mainwindow/Unit1.h"
#include "plot/Kurvex.h"
#include "qt/Application.h"
#include "qt/ImageControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace ext::literals;

using Messages = std::vector<std::pair<TMessageKind, std::string>>;
// The tests tell curves apart by these exact colours: blue for the computed function, green for
// the library's Ln, red for the absolute error.
const QRgb kBlue = qRgb(0, 0, 127);
const QRgb kGreen = qRgb(0, 127, 0);
const QRgb kRed = qRgb(127, 0, 0);

// Only exact matches count; a pixel blended with its background would be missed. Each comparison
// adds 0 or 1 to the sum.
int CountPixels(TKurvex* plot, QRgb rgb)
{
    const TBitmap& image = plot->FImage->Canvas().Image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

// Every pixel is compared with the top left one, so the background colour need not be known: an
// image of one single colour counts as blank.
bool IsBlank(TKurvex* plot)
{
    const TBitmap& image = plot->FImage->Canvas().Image();
    return CountPixels(plot, image.pixel(0, 0)) == image.width() * image.height();
}

// Gives each test a new window, a comma as decimal separator and a recorder in place of real
// message boxes. The members are set up before SetUp creates the form, so the separator and the
// sink are already in force while it is built.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm1>();
    }
    void TearDown() override
    {
        // The window goes first because its plots share the global series that FinalizeUnit1 then
        // empties. ShutDownReleasesThePlotsBeforeTheSeries has already done both steps when it
        // gets here, so each must bear being repeated; reset on an empty pointer does nothing.
        Form.reset();
        FinalizeUnit1();
    }

    // Reduces the records to kind and text, so a test can compare the whole sequence of boxes,
    // order included. Captions are left out and are checked separately.
    Messages Shown() const
    {
        Messages shown;
        for (const TMessageRecord& r : Boxes.Records)
            shown.emplace_back(r.Kind, r.Text);
        return shown;
    }

    // The index is a position in the list, not a number of links: 0 selects "2" and 5 selects "7",
    // while -1 selects nothing.
    void Execute(const QString& xb, const QString& xe, int index = 0, bool math = false)
    {
        Form->EdXb->setText(xb);
        Form->EdXe->setText(xe);
        Form->CbBoxChainNum->SetItemIndex(index);
        Form->ChkBoxMath->setChecked(math);
        Form->Button1->click();  // through the handler guard, as a real click
    }

    // Declaration order matters here: the sink takes the address of Boxes, so the recorder has to
    // be constructed before it and destroyed after it.
    ScopedDecimalSeparator Comma{U','};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
    std::unique_ptr<TForm1> Form;
};

TEST_F(FormTest, StartState)
{
    EXPECT_EQ(Form1, Form.get());
    EXPECT_EQ(Form->windowTitle(), " Вычисление Ln(1+X) цепной дробью");
    EXPECT_EQ(Form->size(), QSize(945, 421));
    EXPECT_EQ(Form->font().pixelSize(), 11);
    EXPECT_EQ(Form->EdXb->text(), "-0,4");
    EXPECT_EQ(Form->EdXe->text(), "1");
    EXPECT_EQ(Form->CbBoxChainNum->currentText(), "2");
    EXPECT_EQ(Form->CbBoxChainNum->ItemIndex(), 0);
    EXPECT_TRUE(Form->CbBoxChainNum->isEditable());
    // Stops the test on a wrong count, since the loop below reads six items. Item i shows i + 2,
    // so the list runs from "2" to "7".
    ASSERT_EQ(Form->CbBoxChainNum->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Form->CbBoxChainNum->itemText(i), QString::number(i + 2));
    EXPECT_FALSE(Form->ChkBoxMath->isChecked());
    EXPECT_EQ(Form->ChkBoxMath->text(), "Отобразить Math.Ln(1+X)");
    EXPECT_EQ(Form->Button1->text(), "Выполнить");
    EXPECT_EQ(Form->Label1->text(), "Xe");
    EXPECT_EQ(Form->Label6->text(), "Xb");
    EXPECT_EQ(Form->Label2->text(), "Число звеньев");

    struct Place { QWidget* control; QRect bounds; };
    for (const Place& p : {Place{Form->EdXe, {226, 18, 137, 21}}, Place{Form->Button1, {718, 16, 81, 25}},
                           Place{Form->PanelFunc, {16, 56, 433, 361}}, Place{Form->PanelAE, {456, 56, 481, 361}},
                           Place{Form->EdXb, {56, 19, 137, 21}}, Place{Form->ChkBoxMath, {558, 20, 161, 17}},
                           Place{Form->CbBoxChainNum, {470, 18, 73, 21}}})
        EXPECT_EQ(p.control->geometry(), p.bounds) << p.control->metaObject()->className();
    EXPECT_EQ(Form->Label1->pos(), QPoint(205, 21));
    EXPECT_EQ(Form->Label6->pos(), QPoint(32, 24));
    EXPECT_EQ(Form->Label2->pos(), QPoint(385, 21));

    EXPECT_EQ(TitleOf(GraphFunc)->text(), "График Функции");
    EXPECT_EQ(TitleOf(GraphAE)->text(), "График абсолютной ошибки");
    EXPECT_EQ(ImageOf(GraphFunc)->size(), QSize(413, 317));
    EXPECT_EQ(ImageOf(GraphAE)->size(), QSize(461, 317));
    EXPECT_EQ(GraphFunc->FFormatY, "%2.1e");
    EXPECT_EQ(GraphAE->FFormatX, "%-0.2f");
    EXPECT_TRUE(IsBlank(GraphFunc));
    EXPECT_TRUE(IsBlank(GraphAE));
    EXPECT_TRUE(FuncArr.Empty());
}

// A series of two samples, the first (x, y).
TGraphArr TwoSamples(Extended x, Extended y)
{
    TGraphArr s;
    s.SetLength(2);
    s[0] = TGraphPoint{x, y};
    s[1] = TGraphPoint{1, 1};
    return s;
}

// Whether a label shows all of its text: the size that Qt's own text layout
// needs for the text, in the label's font and at the label's width (wrapped at
// blanks where the label wraps), fits the label, and the label fits the room
// its parent leaves it.
::testing::AssertionResult ShowsWholeCaption(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // The height of 10000 leaves wrapping limited by the width alone, so the result tells how tall
    // the text really gets. Without wrapping, a text that is too long shows up as a width beyond
    // the label's.
    const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000), flags, label->text());
    // The label's geometry is in its parent's coordinates, as is contentsRect, so the two can be
    // compared directly.
    const QRect room = label->parentWidget()->contentsRect();
    if (needed.width() > label->width() || needed.height() > label->height())
        return ::testing::AssertionFailure() << "the text needs " << needed.width() << " x " << needed.height()
                                             << ", the label is " << label->width() << " x " << label->height();
    if (!room.contains(label->geometry()))
        return ::testing::AssertionFailure() << "the label reaches to " << label->geometry().right()
                                             << ", its parent's room to " << room.right();
    return ::testing::AssertionSuccess();
}

// Every caption of the window is shown whole: the three labels, the check box
// and the button in the designed boxes, and the plots' title lines with every
// read-out, the longest numbers of the general format included.
TEST_F(FormTest, EveryCaptionIsWhole)
{
    for (const QLabel* label : {Form->Label1, Form->Label6, Form->Label2})
        EXPECT_TRUE(ShowsWholeCaption(label)) << label->text().toStdString();
    EXPECT_LT(Form->Label2->geometry().right(), Form->CbBoxChainNum->x());
    EXPECT_LE(Form->ChkBoxMath->sizeHint().width(), Form->ChkBoxMath->width());
    // The caption must leave at least 8 pixels of the button's width free.
    EXPECT_LE(QFontMetrics(Form->Button1->font()).horizontalAdvance(Form->Button1->text()) + 8,
              Form->Button1->width());

    // The smallest subnormal (about 3.6e-4951) and the largest finite value
    // have the longest texts of the general format.
    const Extended tiny = std::numeric_limits<Extended>::denorm_min();
    const Extended huge = std::numeric_limits<Extended>::max();
    const std::pair<Extended, Extended> readouts[] = {
        {0.5_ext, 1.0_ext / 3}, {-0.4_ext, -2.0_ext / 3},
        {-tiny, -tiny},         {tiny, -huge},
        {-huge, tiny},          {-0.000123456789012345_ext, -123456789012345.0_ext}};
    // The samples are put straight into each plot, without running Execute, so that values no
    // calculation here would give can be tried. ShowReadout(0) then writes the first sample into
    // the title.
    for (TKurvex* plot : {GraphFunc, GraphAE})
        for (const auto& [x, y] : readouts)
        {
            plot->FData = TwoSamples(x, y);
            plot->ShowReadout(0);
            SCOPED_TRACE(TitleOf(plot)->text().toStdString());
            // The closing bracket proves that the read-out is present and that its text was not
            // cut short before it was measured.
            EXPECT_TRUE(TitleOf(plot)->text().endsWith(" )"));
            EXPECT_TRUE(ShowsWholeCaption(TitleOf(plot)));
        }
    // Fixes the exact format as well: the comma as separator, and 1/3 rounded to fifteen digits.
    GraphFunc->FData = TwoSamples(0.5_ext, 1.0_ext / 3);
    GraphFunc->ShowReadout(0);
    EXPECT_EQ(TitleOf(GraphFunc)->text(), "График Функции  ( X = 0,5; Y = 0,333333333333333 )");
}

TEST_F(FormTest, FocusStartsInEdXeAndTabWalksTheInputs)
{
    Form->show();
    QApplication::setActiveWindow(Form.get());
    // Qt gives keyboard focus only within an active window, so the focus checks below would mean
    // nothing without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), Form->EdXe);
    // The list ends with the control that has the focus at the start, so five Tabs must close the
    // circle.
    const std::vector<QWidget*> order = {Form->Button1, Form->EdXb, Form->ChkBoxMath, Form->CbBoxChainNum,
                                         Form->EdXe};
    for (QWidget* expected : order)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // An editable combo box can pass the focus to the line edit inside it, so a child of the
        // expected control is accepted too.
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus))
            << "expected " << expected->metaObject()->className();
    }
}

TEST_F(FormTest, EnterAndEscapeInAnEditRunNothing)
{
    Form->show();
    QTest::keyClick(Form->EdXb, Qt::Key_Return);
    QTest::keyClick(Form->EdXe, Qt::Key_Escape);
    EXPECT_TRUE(FuncArr.Empty());
    // A scale still at zero shows that the plot has not been drawn, in addition to the series
    // being empty.
    EXPECT_EQ(GraphFunc->FScaleX, 0);
}

TEST_F(FormTest, ResizingMovesNothing)
{
    const QRect button = Form->Button1->geometry();
    const QRect panel = Form->PanelAE->geometry();
    // One size is smaller and one larger than the initial 945 x 421, so controls that follow the
    // window's edges would end up elsewhere.
    Form->resize(400, 300);
    Form->resize(1200, 800);
    EXPECT_EQ(Form->Button1->geometry(), button);
    EXPECT_EQ(Form->PanelAE->geometry(), panel);
}

TEST_F(FormTest, DefaultInputDrawsFunctionAndErrorWithoutMessages)
{
    Execute(QStringLiteral("-0,4"), QStringLiteral("1"));
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_EQ(FuncArr[256].Y, 0.75_ext);  // N = 2 at x = 1: 3/4
    // The pixel counts are lower bounds that show a curve is there without fixing its exact shape.
    // Green must be absent because the library box is not ticked.
    EXPECT_GT(CountPixels(GraphFunc, kBlue), 300);
    EXPECT_EQ(CountPixels(GraphFunc, kGreen), 0);
    EXPECT_GT(CountPixels(GraphAE, kRed), 300);
}

TEST_F(FormTest, FullStopSeparatorLeavesTheCommaTextUnread)
{
    // Replaces the fixture's comma until the end of this test. "-0,4" is then no number, and the
    // command ends without a message, a curve or a series.
    ScopedDecimalSeparator stop(U'.');
    Execute(QStringLiteral("-0,4"), QStringLiteral("1"));
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_TRUE(IsBlank(GraphFunc));
    EXPECT_TRUE(IsBlank(GraphAE));
    EXPECT_TRUE(FuncArr.Empty());
}

TEST_F(FormTest, NoSelectedItemMeansEightLinks)
{
    // Index -1 leaves no item selected, and the command then takes eight links, one more than the
    // largest item offers.
    Execute(QStringLiteral("-0,4"), QStringLiteral("1"), -1);
    const Extended expected = 470.0_ext / 623;  // N = 8 at x = 1
    // Accepts the expected value or a direct neighbour of it, which allows for rounding in the
    // last place of the fraction.
    EXPECT_TRUE(FuncArr[256].Y == expected || ext::NextAfter(FuncArr[256].Y, expected) == expected);
    // Position 5 is the item "7"; its different fraction shows that the eight links above did not
    // come from the last item.
    Execute(QStringLiteral("-0,4"), QStringLiteral("1"), 5);
    EXPECT_EQ(FuncArr[256].Y, 30606.0_ext / 40571);  // N = 7
}

TEST_F(FormTest, TypingInTheLinksListLeavesNoItemSelected)
{
    Form->show();
    // The typed "5" is also the text of an item, yet it must not count as choosing that item.
    QTest::keyClicks(Form->CbBoxChainNum->lineEdit(), QStringLiteral("5"));
    EXPECT_EQ(Form->CbBoxChainNum->ItemIndex(), -1);
    Form->Button1->click();
    const Extended expected = 470.0_ext / 623;  // eight links at x = 1, whatever the text says
    EXPECT_TRUE(FuncArr[256].Y == expected || ext::NextAfter(FuncArr[256].Y, expected) == expected);
    // Choosing an item from the list selects it again.
    Form->CbBoxChainNum->activated(3);
    EXPECT_EQ(Form->CbBoxChainNum->ItemIndex(), Form->CbBoxChainNum->currentIndex());
}

TEST_F(FormTest, LibraryFailureDrawsOnlyTheFunction)
{
    // From X = -1,5 up to -1 the argument 1+X is negative or zero, where Ln has no real value. The
    // library series therefore fails while the fraction can still be drawn, and without the
    // library there is no error to plot.
    Execute(QStringLiteral("-1,5"), QStringLiteral("1"), 0, /*math=*/true);
    EXPECT_EQ(Shown(), (Messages{{TMessageKind::Information,
                                  "Наблюдались ошибки вычисления\r\nфункций из библиотеки Math.\r\n"
                                  "График абс. ошибок отменен."}}));
    EXPECT_EQ(Boxes.Records[0].Caption, "Information");
    EXPECT_GT(CountPixels(GraphFunc, kBlue), 100);
    EXPECT_EQ(CountPixels(GraphFunc, kGreen), 0);
    EXPECT_TRUE(IsBlank(GraphAE));
}

TEST_F(FormTest, EvaluatorFaultsReachTheErrorBoxWithNothingDrawn)
{
    struct Row { const char* xb; const char* xe; const char* message; };
    // The first two ranges contain X = -1, where 1+X is zero. In the third both ends are finite,
    // but their distance of 2.2e4932 is beyond the largest Extended, about 1.19e4932.
    for (const Row& row : {Row{"-1,5", "0,5", "Floating point division by zero."},
                           Row{"-1", "7", "Floating point division by zero."},
                           Row{"-1,1e4932", "1,1e4932", "Floating point overflow."}})
    {
        // Cleared for each row, so that the count of one below refers to this row's box alone.
        Boxes.Records.clear();
        Execute(QString::fromUtf8(row.xb), QString::fromUtf8(row.xe));
        ASSERT_EQ(Boxes.Records.size(), 1u) << row.xb;
        EXPECT_EQ(Boxes.Records[0].Kind, TMessageKind::Stop);
        EXPECT_EQ(Boxes.Records[0].Caption, ApplicationTitle());
        EXPECT_EQ(Boxes.Records[0].Text, row.message);
        EXPECT_TRUE(IsBlank(GraphFunc)) << row.xb;
        EXPECT_TRUE(IsBlank(GraphAE)) << row.xb;
    }
}

TEST_F(FormTest, TickedLibraryCurveIsOverlaidAndReadOut)
{
    Execute(QStringLiteral("-0,4"), QStringLiteral("1"), 0, /*math=*/true);
    EXPECT_TRUE(Boxes.Records.empty());
    EXPECT_GT(CountPixels(GraphFunc, kGreen), 100);
    // The bound is lower than in the test without the library curve, since the overlaid green line
    // can cover parts of the blue one.
    EXPECT_GT(CountPixels(GraphFunc, kBlue), 50);
    // The plot now holds the library's series, so the read-out below shows Ln 2 =
    // 0,693147180559945 and not the fraction's 0,75.
    EXPECT_TRUE(GraphFunc->FData.SharesWith(MathArr));
    Form->show();
    // The image is 413 pixels wide, so column 412 is the last one and belongs to the right end, X
    // = 1.
    QTest::mousePress(ImageOf(GraphFunc), Qt::LeftButton, {}, QPoint(412, 100));
    EXPECT_EQ(TitleOf(GraphFunc)->text(), "График Функции  ( X = 1; Y = 0,693147180559945 )");
    QTest::mouseRelease(ImageOf(GraphFunc), Qt::LeftButton, {}, QPoint(412, 100));
}

TEST_F(FormTest, EqualOrReversedEndsGetThePlotsOwnMessages)
{
    // Both ends are 1, so the X range has no width. Each plot reports two boxes, the refusal and
    // then the zero scale, with the function plot first; comparing the full list fixes that order.
    Execute(QStringLiteral("1"), QStringLiteral("1"));
    const std::string refused = "\r\nГрафик с инверсным диапазоном по X\r\nПостроение графика отменено...";
    const std::string zero = "TKurvex : По одной из осей нулевой масштаб";
    EXPECT_EQ(Shown(), (Messages{{TMessageKind::Error, "График Функции:" + refused},
                                 {TMessageKind::Plain, zero},
                                 {TMessageKind::Error, "График абсолютной ошибки:" + refused},
                                 {TMessageKind::Plain, zero}}));
    EXPECT_TRUE(IsBlank(GraphFunc));
    EXPECT_TRUE(IsBlank(GraphAE));
}

TEST_F(FormTest, TextConversionAcceptsSpacesAndExponentsOnly)
{
    Execute(QStringLiteral("  1e-3  "), QStringLiteral("1"));
    EXPECT_EQ(FuncArr[0].X, 0.001_ext);
    // "1.5" fails because the separator is a comma, and the last text because a tab, unlike a
    // space, is not skipped. The right end is a valid 2, so only the left text can stop the
    // command.
    for (const char* text : {"", "1.5", " 1,5 x", "\t1"})
    {
        Execute(QString::fromUtf8(text), QStringLiteral("2"));
        EXPECT_TRUE(IsBlank(GraphFunc)) << text;
        EXPECT_EQ(FuncArr[0].X, 0.001_ext) << text;  // the series keep what they had
    }
    EXPECT_TRUE(Boxes.Records.empty());
}

TEST_F(FormTest, ShutDownReleasesThePlotsBeforeTheSeries)
{
    Execute(QStringLiteral("-0,4"), QStringLiteral("1"));
    // A count of 2 is the global series plus the plot's share of the same data.
    EXPECT_EQ(FuncArr.UseCount(), 2);  // the function plot holds the series it drew
    EXPECT_EQ(ErrArr.UseCount(), 2);
    Form.reset();  // FormDestroy releases both plots, then the controls go
    // With the plots gone the globals are the only holders left, so FinalizeUnit1 can release the
    // data itself.
    EXPECT_EQ(FuncArr.UseCount(), 1);
    EXPECT_EQ(ErrArr.UseCount(), 1);
    FinalizeUnit1();
    EXPECT_TRUE(FuncArr.Empty());
    EXPECT_TRUE(MathArr.Empty());
    EXPECT_TRUE(ErrArr.Empty());
}

}  // namespace
