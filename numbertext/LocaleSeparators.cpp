/*
 * Finds the decimal separator for a locale name. EnvironmentDecimalSeparator takes the name from
 * the environment; LocaleDecimalSeparator cuts it into at most three parts, recognizes script and
 * territory among them, and looks up the forms built from them, longest first. The first form
 * listed wins, and a full stop is the fallback. Both table lookups are binary searches, so the
 * tables must stay sorted.
 */
#include "numbertext/LocaleSeparators.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsLetters(std::string_view part, std::size_t count)
{
    // Setting bit 0x20 folds the case of ASCII letters, 'D' (0x44) to 'd' (0x64), and brings no
    // other character into the range a to z.
    return part.size() == count &&
           std::all_of(part.begin(), part.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

bool IsTerritory(std::string_view part)
{
    return IsLetters(part, 2) ||
           (part.size() == 3 && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Changes ASCII letters only, so the result does not depend on the C library's current locale.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c | 0x20);
    return lower;
}

// Case counts here: in "sr_latn_RS" the second part is no script and no territory either, so only
// "sr" is looked up.
bool IsScript(std::string_view part)
{
    const char* const* end = kLocaleScripts + kLocaleScriptCount;
    const char* const* found = std::lower_bound(kLocaleScripts, end, part,
                                                [](const char* code, std::string_view key) { return std::string_view(code) < key; });
    return found != end && *found == part;
}

const TLocaleSeparator* Find(const std::string& name)
{
    const TLocaleSeparator* end = kLocaleSeparators + kLocaleSeparatorCount;
    const TLocaleSeparator* found = std::lower_bound(
        kLocaleSeparators, end, name,
        [](const TLocaleSeparator& entry, const std::string& key) { return std::strcmp(entry.Name, key.c_str()) < 0; });
    return found != end && name == found->Name ? found : nullptr;
}

}  // namespace

char32_t LocaleDecimalSeparator(std::string_view localeName)
{
    // language[_Script][_TERRITORY], the rest (codeset, modifier, more parts)
    // left out; an empty part, or one that is not what its place wants, ends
    // the name.
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    std::vector<std::string_view> parts;
    while (parts.size() < 3)
    {
        const std::size_t end = localeName.find_first_of("_-");
        const std::string_view part = localeName.substr(0, end);
        if (part.empty())
            break;
        parts.push_back(part);
        if (end == std::string_view::npos)
            break;
        localeName.remove_prefix(end + 1);
    }
    if (parts.empty())
        return U'.';
    const std::string language = Lower(parts[0]);
    std::string script, territory;
    std::size_t next = 1;
    // next moves on only past a script, so the territory is sought in part 1 of "de_CH" but in
    // part 2 of "sr_Latn_ME".
    if (next < parts.size() && IsScript(parts[next]))
        script = Lower(parts[next++]);
    if (next < parts.size() && IsTerritory(parts[next]))
        territory = Lower(parts[next]);

    // "sr_Latn_ME" gives "sr_latn_me", "sr_me", "sr_latn" and "sr", in this order.
    std::vector<std::string> forms;
    if (!script.empty() && !territory.empty())
        forms.push_back(language + "_" + script + "_" + territory);
    if (!territory.empty())
        forms.push_back(language + "_" + territory);
    if (!script.empty())
        forms.push_back(language + "_" + script);
    forms.push_back(language);
    for (const std::string& form : forms)
        if (const TLocaleSeparator* entry = Find(form))
            return entry->Separator;
    return U'.';
}

// An empty variable counts as unset. The first one with a value decides, even when its locale is
// not listed and yields the full stop.
char32_t EnvironmentDecimalSeparator()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return LocaleDecimalSeparator(value);
    return U'.';
}
