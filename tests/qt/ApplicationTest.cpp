#include "controls/Dialogs.h"
#include "numbertext/NumberText.h"
#include "qt/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

TEST(Application, TitleFromTheProgramFileName)
{
    struct Row { const char* path; const char* title; };
    for (const Row& r : {Row{"/usr/local/bin/LnChain", "Lnchain"}, Row{"LnChain.bin.old", "Lnchain"},
                         Row{"/opt/x/PLOT", "Plot"}, Row{"./q", "q"}, Row{"/a.b/lnChain", "lnchain"}})
        EXPECT_EQ(TitleFromProgramPath(QString::fromUtf8(r.path)), QString::fromUtf8(r.title)) << r.path;
}

TEST(Application, EscapedErrorsAreShownWithAFullStopWhereNeeded)
{
    TMessageRecorder boxes;
    {
        TScopedMessageSink recorded(&boxes);
        // A full stop is added after characters that sort after it only.
        for (const char* text : {"Floating point overflow", "ends.", "ends!", "x)"})
            RunHandler([&] { throw std::runtime_error(text); });
    }
    ASSERT_EQ(boxes.Records.size(), 4u);
    EXPECT_EQ(boxes.Records[0].Text, "Floating point overflow.");
    EXPECT_EQ(boxes.Records[1].Text, "ends.");
    EXPECT_EQ(boxes.Records[2].Text, "ends!");
    EXPECT_EQ(boxes.Records[3].Text, "x)");
    EXPECT_EQ(boxes.Records[0].Kind, TMessageKind::Stop);
    EXPECT_EQ(boxes.Records[0].Caption, ApplicationTitle());
}

}  // namespace

namespace {

TEST(Application, ChangedRegionalSettingsAreReadAgain)
{
    const char32_t system = QLocale::system().decimalPoint().front().unicode();
    const char32_t other = system == U',' ? U'.' : U',';
    SetDecimalSeparator(other);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(DecimalSeparator(), system);
}

// Run with a locale name that the machine has not generated (the test
// qt_unknown_locale): Qt knows the language's separator from its own
// data, where the C library, without the locale, falls back to the full stop.
// The separator the front-end gives the core is Qt's.
TEST(Application, TheSeparatorOfALocaleTheMachineHasNotGeneratedIsQts)
{
    const char* expected = std::getenv("LNCHAIN_EXPECTED_SEPARATOR");
    if (!expected)
        GTEST_SKIP() << "run by the test qt_unknown_locale";
    using namespace ext::literals;
    EXPECT_EQ(std::setlocale(LC_ALL, ""), nullptr) << "the locale " << std::getenv("LC_ALL") << " is generated here";
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    ReadRegionalSettings();
    EXPECT_EQ(DecimalSeparator(), char32_t(expected[0]));
    EXPECT_EQ(FloatToStr(0.5_ext), std::string("0") + expected[0] + "5");
}

}  // namespace
