// Numbers typed on the command line.
#pragma once

#include "platform/Extended.h"

#include <QChar>

#include <cstdint>
#include <initializer_list>
#include <string>

// Reads a number by the window's rules for typed text (TextToFloat: spaces,
// sign, digits, separator, exponent), with the full stop always accepted as the
// decimal separator and userSeparator too. Anything else throws TUsageError
// naming the option: --from: "1.5.3" is not a number
Extended ParseNumberArgument(const std::string& option, const std::string& text, QChar userSeparator);

// The same with the separator of the user's regional settings (LC_ALL,
// LC_NUMERIC, LANG), read as the window reads it.
Extended ParseNumberArgument(const std::string& option, const std::string& text);

// A whole number from min to max: spaces, an optional sign, digits, spaces. Throws TUsageError naming the
// option otherwise.
std::int64_t ParseWholeArgument(const std::string& option, const std::string& text, std::int64_t min,
                                std::int64_t max);

// One of the given words, exactly; throws TUsageError naming the option and
// listing the choices otherwise.
std::string ParseChoiceArgument(const std::string& option, const std::string& text,
                                std::initializer_list<const char*> choices);
