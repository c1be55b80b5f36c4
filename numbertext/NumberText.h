// Number texts: the general number format of the read-out, the label formats
// of the grid and the conversion of typed text to an extended number.
//
// All of them use the decimal separator of the user's regional settings. It is
// kept in one place (DecimalSeparator / SetDecimalSeparator) and given by the
// front-end: the desktop and the command line read it from the system locale
// (and the desktop again whenever the system announces a change), the page
// from the browser's language; tests pin it. Every function also has an
// overload that takes the separator explicitly. Texts are UTF-8.
#pragma once

#include "extended/Extended.h"

#include <string>
#include <string_view>

#include <stdexcept>

// The separator in force for the overloads without an explicit one.
char32_t DecimalSeparator();
void SetDecimalSeparator(char32_t separator);

// The general number format with at most 15 significant digits:
// 0.5 -> "0,5", 1/3 -> "0,333333333333333", 0.00001234 -> "1,234E-5",
// 1e15 -> "1E15", infinities "INF" / "-INF", NaN "NAN".
std::string FloatToStr(Extended value, char32_t separator);
std::string FloatToStr(Extended value);

// A format string this program cannot interpret; what() names the format.
class EFormatError : public std::invalid_argument {
public:
    explicit EFormatError(std::string_view format);
};

// Formats one extended value with a format string of the form
// %[-][width][.precision]<e|f|g|n>. The two label formats of the grid:
//   "%-0.2f": fixed, two decimals ("-0,28", "0,00" for -0.004), general
//             notation from 1e18 on ("-2,5E20");
//   "%2.1e":  two significant digits, signed exponent of at least three
//             digits ("1,4E-001", "-2,5E+020").
// Throws EFormatError for anything else.
std::string Format(std::string_view format, Extended value, char32_t separator);
std::string Format(std::string_view format, Extended value);

// Reads a number: spaces, optional sign, digits with an optional separator
// and fraction, optional E/e exponent, spaces. Returns false (and leaves
// value untouched) for anything else, for a value beyond the extended range
// and for an exponent of magnitude 5000 or more.
bool TextToFloat(std::string_view text, Extended& value, char32_t separator);
bool TextToFloat(std::string_view text, Extended& value);
