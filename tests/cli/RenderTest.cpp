// lnchain-cli render: the pictures are the window's bitmaps to the pixel, at
// the device pixel ratio of the run (the RenderMatchesWindow suite runs again
// under QT_SCALE_FACTOR=2), and the program answers bad requests clearly.
#include "RunCli.h"
#include "TestSupport.h"
#include "jobs/PlotPictures.h"
#include "controls/Dialogs.h"
#include "mainwindow/Unit1.h"
#include "plot/Kurvex.h"
#include "qt/ImageControl.h"
#include "qt/QtConvert.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ext::literals;

using Messages = std::vector<std::pair<TMessageKind, std::string>>;

Messages Shown(const TMessageRecorder& boxes)
{
    Messages shown;
    for (const TMessageRecord& r : boxes.Records)
        shown.emplace_back(r.Kind, r.Text);
    return shown;
}

struct RenderCase {
    const char* Name;
    int ItemIndex;  // of the links list: N = index + 2
    const char* Xb;
    const char* Xe;
    Extended From, To;
    bool Library;
    bool AllDrawn;
};

const RenderCase kCases[] = {
    {"DefaultInputs", 0, "-0,4", "1", -0.4_ext, 1, false, true},
    {"SevenLinksWithTheLibraryCurve", 5, "-0,4", "1", -0.4_ext, 1, true, true},
    {"LibraryFailsBelowMinusOne", 1, "-1,5", "1", -1.5_ext, 1, true, false},
    {"ReversedInterval", 0, "1", "-0,4", 1, -0.4_ext, false, false},
};

class RenderMatchesWindow : public ::testing::TestWithParam<RenderCase> {
protected:
    ScopedDecimalSeparator Comma{U','};
    TMessageRecorder Boxes;
    TScopedMessageSink RecordedBoxes{&Boxes};
};

TEST_P(RenderMatchesWindow, PixelForPixelAndMessageForMessage)
{
    const RenderCase& c = GetParam();

    // The window after a press of "Выполнить".
    auto form = std::make_unique<TForm1>();
    form->EdXb->setText(QString::fromUtf8(c.Xb));
    form->EdXe->setText(QString::fromUtf8(c.Xe));
    form->CbBoxChainNum->SetItemIndex(c.ItemIndex);
    form->ChkBoxMath->setChecked(c.Library);
    form->Button1->click();
    const TBitmap windowFunction = GraphFunc->FImage->Canvas().Image();
    const TBitmap windowError = GraphAE->FImage->Canvas().Image();
    const Messages windowMessages = Shown(Boxes);
    form.reset();
    FinalizeUnit1();

    Boxes.Records.clear();
    const TRenderedPlots plots = RenderPlots({c.ItemIndex + 2, c.From, c.To, c.Library, false, qApp->devicePixelRatio()});

    const qreal ratio = qApp->devicePixelRatio();
    EXPECT_EQ(plots.Function.Bitmap.size(), TSize(qRound(413 * ratio), qRound(317 * ratio)));
    EXPECT_EQ(plots.Error.Bitmap.size(), TSize(qRound(461 * ratio), qRound(317 * ratio)));
    EXPECT_TRUE(plots.Function.Bitmap == windowFunction);
    EXPECT_TRUE(plots.Error.Bitmap == windowError);
    EXPECT_EQ(Shown(Boxes), windowMessages);
    EXPECT_EQ(plots.AllDrawn, c.AllDrawn);
}

INSTANTIATE_TEST_SUITE_P(Runs, RenderMatchesWindow, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The built program, as a user runs it: the render command with these options.
CliRun RunRender(const QStringList& options)
{
    return RunCliArguments(QStringList{QStringLiteral("render")} + options);
}

// The files written are the pictures drawn in process, at scale 1 and 2; the
// side-by-side picture holds both, 27 pixels apart as in the window.
TEST(RenderProgram, WritesThePicturesAtEachScale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString function = dir.filePath(QStringLiteral("f.png"));
    const QString error = dir.filePath(QStringLiteral("e.png"));
    const QString both = dir.filePath(QStringLiteral("both.png"));
    const CliRun run = RunRender({"--links", "7", "--from", "-0.4", "--to", "1", "--library",
                                      "--function-out", function, "--error-out", error, "--out", both});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(run.Err.empty()) << run.Err;

    // The program ran with LC_ALL=C.UTF-8, so its labels have a full stop;
    // the pictures drawn here must too, whatever the machine's locale.
    const ScopedDecimalSeparator fullStop(U'.');
    TMessageRecorder boxes;
    const TRenderedPlots plots = [&] {
        TScopedMessageSink recorded(&boxes);
        return RenderPlots({7, -0.4_ext, 1, true});
    }();
    const QImage f(function), e(error), b(both);
    EXPECT_TRUE(f.convertToFormat(QImage::Format_RGB32) == ToQImage(plots.Function.Bitmap));
    EXPECT_TRUE(e.convertToFormat(QImage::Format_RGB32) == ToQImage(plots.Error.Bitmap));
    ASSERT_EQ(b.size(), QSize(413 + 27 + 461, 317));
    EXPECT_TRUE(b.copy(0, 0, 413, 317).convertToFormat(QImage::Format_RGB32) == ToQImage(plots.Function.Bitmap));
    EXPECT_TRUE(b.copy(440, 0, 461, 317).convertToFormat(QImage::Format_RGB32) == ToQImage(plots.Error.Bitmap));

    const CliRun twice = RunRender({"--links", "7", "--from", "-0.4", "--to", "1", "--scale", "2",
                                        "--function-out", function, "--error-out", error});
    EXPECT_EQ(twice.Status, 0) << twice.Err;
    EXPECT_EQ(QImage(function).size(), QSize(826, 634));
    EXPECT_EQ(QImage(error).size(), QSize(922, 634));
}

// --scale is read as --from is: the full stop always, the comma where the
// locale's separator is the comma. 1.25 draws 413 x 1.25 by 317 x 1.25 pixels,
// rounded.
TEST(RenderProgram, ScaleTakesTheLocalesSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString function = dir.filePath(QStringLiteral("f.png"));
    const QString error = dir.filePath(QStringLiteral("e.png"));
    const struct {
        const char* Locale;
        const char* Scale;
        int Status;
        std::string Err;
    } cases[] = {
        {"ru_RU.UTF-8", "1,25", 0, ""},
        {"ru_RU.UTF-8", "1.25", 0, ""},
        {"C.UTF-8", "1,25", 2, "lnchain-cli: --scale: \"1,25\" is not one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Scale) + " in " + c.Locale);
        QFile::remove(function);
        const CliRun run = RunCliArguments({"render", "--links", "2", "--from", "0", "--to", "1", "--scale",
                                            c.Scale, "--function-out", function, "--error-out", error},
                                           c.Locale);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Err, c.Err);
        EXPECT_EQ(QFile::exists(function), c.Status == 0);
        if (c.Status == 0)
        {
            EXPECT_EQ(QImage(function).size(), QSize(516, 396));
        }
    }
}

// Bad requests: a usage error (2) before anything is drawn; a fault of the
// fraction (1) with nothing written; a plot that could not be drawn (1), the
// window's message on stderr first.
TEST(RenderProgram, AnswersBadRequests)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.png"));
    struct Case {
        QStringList Args;
        int Status;
        QString Err;
        bool Written;
    };
    const Case cases[] = {
        {{"--links", "2", "--from", "0", "--to", "1"},
         2,
         "lnchain-cli: --out: no picture asked for: give --out FILE.png, or --function-out and --error-out\n",
         false},
        {{"--links", "2", "--from", "0", "--to", "1", "--scale", "0", "--out", out},
         2,
         "lnchain-cli: --scale: \"0\" is not one of 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4\n",
         false},
        {{"--links", "2", "--from", "x", "--to", "1", "--out", out},
         2,
         "lnchain-cli: --from: \"x\" is not a number\n",
         false},
        {{"--links", "2", "--from", "-1", "--to", "1", "--out", out},
         1,
         "lnchain-cli: Floating point division by zero\n",
         false},
        {{"--links", "2", "--from", "-1.5", "--to", "1", "--out", out},
         1,
         "Наблюдались ошибки вычисления\nфункций из библиотеки Math.\nГрафик абс. ошибок отменен.\n"
         "lnchain-cli: a plot could not be drawn; the pictures show what the window shows\n",
         true},
        {{"--links", "2", "--from", "0", "--to", "1", "--out", dir.filePath(QStringLiteral("no/such/x.png"))},
         1,
         "lnchain-cli: cannot write " + dir.filePath(QStringLiteral("no/such/x.png")) + "\n",
         false},
    };
    for (const Case& c : cases)
    {
        QFile::remove(out);
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliRun run = RunRender(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(QString::fromStdString(run.Err), c.Err);
        EXPECT_EQ(QFile::exists(out), c.Written);
    }
}

}  // namespace
