// Values typed on the command line, read by the window's rules. Each reader
// returns the value, or nothing and the reason in the words that follow the
// option's name in the usage message: "1.5.3" is not a number.
#pragma once

#include "extended/Extended.h"


#include <cstdint>
#include <optional>
#include <string>

// A number by the window's rules for typed text (TextToFloat: spaces, sign,
// digits, separator, exponent), with the full stop always accepted as the
// decimal separator and userSeparator too.
std::optional<Extended> ReadNumberText(const std::string& text, char32_t userSeparator, std::string& problem);

// The same with the separator of the user's regional settings (LC_ALL,
// LC_NUMERIC, LANG), read as the window reads it.
std::optional<Extended> ReadNumberText(const std::string& text, std::string& problem);

// A whole number from min to max: spaces, an optional sign, digits, spaces.
std::optional<std::int64_t> ReadWholeText(const std::string& text, std::int64_t min, std::int64_t max,
                                          std::string& problem);

// "\"text\"", as messages quote what was typed.
std::string Quoted(const std::string& text);

// "1 to 10000": a range of whole numbers as messages and help texts give it.
std::string RangeText(std::int64_t min, std::int64_t max);
