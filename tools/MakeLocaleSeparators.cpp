// make_locale_separators [file]: writes LocaleSeparatorsData.cpp, the decimal
// separators of Qt's locale data in the form LocaleSeparators.h reads, to the
// file (replaced only once the whole text is made) or to standard output.
//
// The table is as small as the lookup allows: a name is listed only where
// QLocale's separator for it differs from what the shorter forms already
// give. Every language code QLocale takes (two or three letters, the old
// ones such as "iw" and "no" included) is tried alone, with every script
// and with every territory; a script and a territory together as Qt's data
// has them. The scripts Qt knows follow, in its spelling. The build target locale_separators runs it on the file in the
// source tree.
#include "tools/SourceOutput.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

char32_t QtSeparator(const std::string& name)
{
    const QList<uint> codes = QLocale(QString::fromLatin1(name)).decimalPoint().toUcs4();
    return codes.isEmpty() ? U'.' : char32_t(codes.front());
}

// A script's or a territory's code as Qt spells it ("Latn", "CH", "419") and
// as the table's names have it.
struct TCode {
    std::string Qt;
    std::string Key;
};

TCode Code(const QString& code) { return {code.toStdString(), code.toLower().toStdString()}; }

std::string Key(const std::string& language, const std::string& script, const std::string& territory)
{
    std::string key = language;
    if (!script.empty())
        key += "_" + script;
    if (!territory.empty())
        key += "_" + territory;
    return key;
}

class TTable {
public:
    // Lists the name when the forms it falls back to give another separator.
    // Qt takes a script in its own spelling only ("Latn"); the table's names
    // are in lower case.
    void Settle(const std::string& language, const TCode& script, const TCode& territory)
    {
        std::string name = language;
        if (!script.Qt.empty())
            name += "_" + script.Qt;
        if (!territory.Qt.empty())
            name += "_" + territory.Qt;
        const char32_t separator = QtSeparator(name);
        if (Resolve(language, script.Key, territory.Key) != separator)
            FNames[Key(language, script.Key, territory.Key)] = separator;
    }

    // The lookup of LocaleSeparators.cpp, once the name is in its parts.
    char32_t Resolve(const std::string& language, const std::string& script, const std::string& territory) const
    {
        std::vector<std::string> forms;
        if (!script.empty() && !territory.empty())
            forms.push_back(Key(language, script, territory));
        if (!territory.empty())
            forms.push_back(Key(language, {}, territory));
        if (!script.empty())
            forms.push_back(Key(language, script, {}));
        forms.push_back(language);
        for (const std::string& form : forms)
            if (auto found = FNames.find(form); found != FNames.end())
                return found->second;
        return U'.';
    }

    const std::map<std::string, char32_t>& Names() const { return FNames; }

private:
    std::map<std::string, char32_t> FNames;
};

std::vector<std::string> LanguageCodes()
{
    std::vector<std::string> codes;
    std::string code;
    const auto consider = [&] {
        const QString name = QString::fromLatin1(code);
        if (QLocale::codeToLanguage(name) != QLocale::AnyLanguage || QLocale(name).language() != QLocale::C)
            codes.push_back(code);
    };
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
        {
            code = {a, b};
            consider();
            for (char c = 'a'; c <= 'z'; ++c)
            {
                code = {a, b, c};
                consider();
            }
        }
    return codes;
}

std::string MakeSource()
{
    const std::vector<std::string> languages = LanguageCodes();
    std::vector<TCode> scripts, territories;
    for (int s = QLocale::AnyScript + 1; s <= QLocale::LastScript; ++s)
        if (const QString code = QLocale::scriptToCode(QLocale::Script(s)); !code.isEmpty())
            scripts.push_back(Code(code));
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t)
        if (const QString code = QLocale::territoryToCode(QLocale::Territory(t)); !code.isEmpty())
            territories.push_back(Code(code));

    // Shorter forms first: a name's entry depends on theirs.
    TTable table;
    for (const std::string& language : languages)
        table.Settle(language, {}, {});
    for (const std::string& language : languages)
        for (const TCode& script : scripts)
            table.Settle(language, script, {});
    for (const std::string& language : languages)
        for (const TCode& territory : territories)
            table.Settle(language, {}, territory);
    std::set<std::pair<QString, QString>> scriptsWithTerritories;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        scriptsWithTerritories.insert(
            {QLocale::scriptToCode(locale.script()), QLocale::territoryToCode(locale.territory())});
    for (const std::string& language : languages)
        for (const auto& [script, territory] : scriptsWithTerritories)
            table.Settle(language, Code(script), Code(territory));

    std::string source =
        "// Generated by make_locale_separators (tools/MakeLocaleSeparators.cpp); do not edit. "
        "Regenerate: cmake --build <build folder> --target locale_separators\n"
        "//\n"
        "// The decimal separators of Qt's locale data, as LocaleSeparators.h reads them.\n"
        "#include \"numbertext/LocaleSeparators.h\"\n"
        "\n"
        "#include <iterator>\n"
        "\n"
        "const TLocaleSeparator kLocaleSeparators[] = {\n";
    char line[64];
    for (const auto& [name, separator] : table.Names())
    {
        if (separator >= 0x20 && separator < 0x7F && separator != '\'' && separator != '\\')
            std::snprintf(line, sizeof line, "    {\"%s\", U'%c'},\n", name.c_str(), char(separator));
        else
            std::snprintf(line, sizeof line, "    {\"%s\", U'\\u%04X'},\n", name.c_str(), unsigned(separator));
        source += line;
    }
    source +=
        "};\n"
        "const std::size_t kLocaleSeparatorCount = std::size(kLocaleSeparators);\n"
        "\n"
        "const char* const kLocaleScripts[] = {\n";
    std::set<std::string> scriptCodes;
    for (const TCode& script : scripts)
        scriptCodes.insert(script.Qt);
    for (const std::string& code : scriptCodes)
        source += "    \"" + code + "\",\n";
    source +=
        "};\n"
        "const std::size_t kLocaleScriptCount = std::size(kLocaleScripts);\n";
    return source;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2)
    {
        std::fprintf(stderr, "usage: %s [file]\n", argv[0]);
        return 2;
    }
    try
    {
        const std::string source = MakeSource();
        return WriteSource(source, argc == 2 ? argv[1] : nullptr) ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "make_locale_separators: %s\n", error.what());
        return 1;
    }
}
