// Texts of extended values that read back to the same 80 bits, whatever the
// locale: the shortest decimal and the exact hexadecimal form.
#pragma once

#include "extended/Extended.h"

#include <string>

// Room for the longest text of either function (a sign, 21 digits, a point and
// an exponent, or the hexadecimal form), terminating zero not included.
inline constexpr int kMaxNumberText = 40;

// The shortest decimal text that reads back (strtold, std::from_chars,
// ext::ReadNumber) as the same value, the one closest to the value when several are as short: at most
// 21 significant digits, always with a full stop. Fixed notation when it is no
// longer than the scientific one, as std::to_chars writes it: "0.1",
// "-0.39453125", "1e-05", "1.189731495357231765e+4932", "inf", "nan".
// Writes at most kMaxNumberText characters and returns the end.
char* PutShortest(char* out, Extended value);

// The same text by exact decimal conversions alone (integer arithmetic on
// TBigNatural), slower: what PutShortest falls back on where Extended is the
// software type, which the C++ library cannot print.
char* PutShortestByConversion(char* out, Extended value);

// The exact hexadecimal form with its "0x" prefix, as strtold reads it:
// "0xc.ccccccccccccccdp-7" (0.1), "-0x8p-3" (-1). Written from the bits
// (ext::PutHex), the same on every processor.
char* PutHex(char* out, Extended value);

std::string ShortestText(Extended value);
std::string HexText(Extended value);
