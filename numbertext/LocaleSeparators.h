// The decimal separator of the user's regional settings without a toolkit,
// for the front-ends that do not link Qt (the command line). It is the
// separator the desktop gets from QLocale::system(): the table below holds
// Qt's locale data (so a locale the machine has not generated has its
// separator all the same), made ahead of time by make_locale_separators
// (tools/MakeLocaleSeparators.cpp) and kept in the source tree; the
// number texts' tests make it again and compare, and hold the lookup to QLocale
// for every locale name Qt and the C library know.
#pragma once

#include <cstddef>
#include <string_view>

// One name of the table: a language code ("de"), a language with a script
// ("sr_latn"), a territory ("de_ch") or both ("sr_latn_me"), lower case.
struct TLocaleSeparator {
    const char* Name;
    char32_t Separator;
};
// Sorted by name. A name that is not listed has the separator of the next
// shorter form of it: language_script_territory, then language_territory,
// then language_script, then the language; a language that is not listed
// has a full stop, as Qt's C locale.
extern const TLocaleSeparator kLocaleSeparators[];
extern const std::size_t kLocaleSeparatorCount;

// The scripts QLocale knows, in its spelling ("Latn"), sorted: the only way
// it takes a script in a name.
extern const char* const kLocaleScripts[];
extern const std::size_t kLocaleScriptCount;

// The separator of a POSIX locale name ("de_CH.UTF-8", "sr_RS@latin",
// "C") as QLocale reads it: the codeset and the modifier do not count, nor
// does the case of the language and the territory; "-" may stand for "_".
// A part after the language that is neither a script nor a territory ends
// the name there.
char32_t LocaleDecimalSeparator(std::string_view localeName);
// The separator of the locale that numbers are written in: LC_ALL, else
// LC_NUMERIC, else LANG, else the C locale's, as Qt chooses on Unix.
char32_t EnvironmentDecimalSeparator();
