// Number texts: the general number format of the read-out, the label formats
// of the grid and the conversion of typed text to an extended number.
//
// All of them use the decimal separator of the user's regional settings. It is
// kept in one place (DecimalSeparator / SetDecimalSeparator); the application
// reads it from the system locale at start and whenever the system announces a
// change, and tests pin it. Every function also has an overload that takes the
// separator explicitly.
#pragma once

#include "platform/Extended.h"

#include <QChar>
#include <QString>

#include <stdexcept>

// The separator in force for the overloads without an explicit one.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// The general number format with at most 15 significant digits:
// 0.5 -> "0,5", 1/3 -> "0,333333333333333", 0.00001234 -> "1,234E-5",
// 1e15 -> "1E15", infinities "INF" / "-INF", NaN "NAN".
QString FloatToStr(Extended value, QChar separator);
QString FloatToStr(Extended value);

// A format string this program cannot interpret; what() names the format.
class EFormatError : public std::invalid_argument {
public:
    explicit EFormatError(const QString& format);
};

// Formats one extended value with a format string of the form
// %[-][width][.precision]<e|f|g|n>. The two label formats of the grid:
//   "%-0.2f": fixed, two decimals ("-0,28", "0,00" for -0.004), general
//             notation from 1e18 on ("-2,5E20");
//   "%2.1e":  two significant digits, signed exponent of at least three
//             digits ("1,4E-001", "-2,5E+020").
// Throws EFormatError for anything else.
QString Format(const QString& format, Extended value, QChar separator);
QString Format(const QString& format, Extended value);

// Reads a number: spaces, optional sign, digits with an optional separator
// and fraction, optional E/e exponent, spaces. Returns false (and leaves
// value untouched) for anything else, for a value beyond the extended range
// and for an exponent of magnitude 5000 or more.
bool TextToFloat(const QString& text, Extended& value, QChar separator);
bool TextToFloat(const QString& text, Extended& value);
