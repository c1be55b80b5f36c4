// The decimal separators of the front-ends without Qt
// (numbertext/LocaleSeparators.h) against Qt's locale data: the committed table against
// what the tool makes of the installed Qt, the lookup against QLocale for
// every locale name Qt and the C library know, and the order in which the
// environment's variables count.
#include "numbertext/LocaleSeparators.h"

#include "GeneratedData.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

char32_t QtSeparator(const std::string& name)
{
    const QList<uint> codes = QLocale(QString::fromStdString(name)).decimalPoint().toUcs4();
    return codes.isEmpty() ? U'.' : char32_t(codes.front());
}

TEST(LocaleSeparators, TheCommittedTableIsWhatTheToolMakesOfTheInstalledQt)
{
    const QString committedPath = QStringLiteral(LNCHAIN_SOURCE_DIR "/numbertext/LocaleSeparatorsData.cpp");
    const QByteArray committed = ReadFile(committedPath);
    ASSERT_FALSE(committed.isEmpty()) << committedPath.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString madePath = dir.filePath(QStringLiteral("LocaleSeparatorsData.cpp"));
    QProcess tool;
    tool.start(QStringLiteral(LNCHAIN_LOCALE_TOOL), {madePath});
    ASSERT_TRUE(tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(ReadFile(madePath) == committed)
        << "numbertext/LocaleSeparatorsData.cpp is not what make_locale_separators makes of this machine's Qt. If "
           "Qt's locale data changed, write it anew with: cmake --build <build folder> --target locale_separators";
}

// Every name Qt's data has, in the spellings a session's variables use, the
// C library's list of locales where it is installed, every language of the
// data with every territory (most of them a territory the language has no
// data for, as "de_US"), and names that Qt reads
// in its own way (old language codes, a modifier or an empty part before the
// territory, territories the language has no data for, other letter case).
std::set<std::string> NamesToTry()
{
    std::set<std::string> names = {
        "",           "C",         "POSIX",      "C.UTF-8",    "en",          "en_",        "en ",
        "EN_dk",      "de_ch",     "De_CH.utf8", "de-CH",      "de_US",       "de@euro_CH", "de__CH",
        "de_1",       "de_CH_x",   "es_419",     "es_XX",      "sr_RS@latin", "sr_Latn_RS", "sr_latn_ME",
        "zh_Hant_TW", "zh_Hans",   "no",         "no_NO",      "iw_IL",       "in",         "mo",
        "tl_PH",      "ger",       "deu_CH",     "ar_SA",      "ar_Arab_SA",  "fr_FR.UTF-8", "uz_UZ@cyrillic",
    };
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
    {
        const std::string name = locale.name().toStdString();
        names.insert(name);
        names.insert(name + ".UTF-8");
        names.insert(name + "@euro");
        names.insert(locale.bcp47Name().toStdString());
        names.insert(QLocale::languageToCode(locale.language()).toStdString() + "_" +
                     QLocale::scriptToCode(locale.script()).toStdString() + "_" +
                     QLocale::territoryToCode(locale.territory()).toStdString());
    }
    std::set<std::string> languages, territories;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        languages.insert(QLocale::languageToCode(locale.language()).toStdString());
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t)
        territories.insert(QLocale::territoryToCode(QLocale::Territory(t)).toStdString());
    for (const std::string& language : languages)
        for (const std::string& territory : territories)
            names.insert(language + "_" + territory);
    std::ifstream supported("/usr/share/i18n/SUPPORTED");
    for (std::string line; std::getline(supported, line);)
        if (!line.empty() && line[0] != '#')
            names.insert(line.substr(0, line.find(' ')));
    return names;
}

TEST(LocaleSeparators, EveryNameHasQLocalesSeparator)
{
    int wrong = 0;
    for (const std::string& name : NamesToTry())
    {
        const char32_t expected = QtSeparator(name);
        const char32_t got = LocaleDecimalSeparator(name);
        if (got != expected && ++wrong <= 20)
            ADD_FAILURE() << '"' << name << "\": " << Hex(got) << ", QLocale " << Hex(expected);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(LocaleSeparators, SeparatorsKnownByHand)
{
    const struct {
        const char* name;
        char32_t separator;
    } rows[] = {
        {"ru_RU.UTF-8", U','}, {"de_DE", U','},   {"de_CH", U'.'},        {"en_US", U'.'},   {"en_DK.UTF-8", U','},
        {"fr_FR", U','},       {"ar_EG", U'٫'},   {"fa_IR", U'٫'},        {"C", U'.'},       {"POSIX", U'.'},
        {"", U'.'},            {"xx_YY", U'.'},   {"sr_RS@latin", U','},  {"pt_BR", U','},   {"es_MX", U'.'},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Hex(LocaleDecimalSeparator(row.name)), Hex(row.separator)) << '"' << row.name << '"';
}

// Sets the three variables for its lifetime (nullopt: unset), restoring them
// afterwards.
class TScopedLocaleVariables {
public:
    TScopedLocaleVariables(std::optional<std::string> all, std::optional<std::string> numeric,
                           std::optional<std::string> lang)
    {
        Set("LC_ALL", all);
        Set("LC_NUMERIC", numeric);
        Set("LANG", lang);
    }
    ~TScopedLocaleVariables()
    {
        for (const auto& [name, value] : FSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    void Set(const std::string& name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name.c_str());
        FSaved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

TEST(LocaleSeparators, LcAllThenLcNumericThenLangCount)
{
    const struct {
        std::optional<std::string> all, numeric, lang;
        char32_t separator;
    } rows[] = {
        {"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", U','},
        {"C.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", U'.'},
        {"", "de_DE.UTF-8", "en_US.UTF-8", U','},
        {std::nullopt, "de_CH.UTF-8", "ru_RU.UTF-8", U'.'},
        {std::nullopt, "", "ru_RU.UTF-8", U','},
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", U','},
        {std::nullopt, std::nullopt, std::nullopt, U'.'},
    };
    for (const auto& row : rows)
    {
        const TScopedLocaleVariables variables(row.all, row.numeric, row.lang);
        EXPECT_EQ(Hex(EnvironmentDecimalSeparator()), Hex(row.separator))
            << "LC_ALL=" << row.all.value_or("(unset)") << " LC_NUMERIC=" << row.numeric.value_or("(unset)")
            << " LANG=" << row.lang.value_or("(unset)");
    }
}

}  // namespace
