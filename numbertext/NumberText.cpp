// Number texts of the read-out and the grid labels, and reading typed numbers.
//
// Every text is built from one decimal picture of the value: its magnitude
// rounded to nearest at 18 significant digits, exactly (ext::DecimalDigits);
// the shorter texts are then cut from it, rounding
// half away from zero. The two steps are deliberate: a value just below a
// half (0.005 stored as 0.00499999999999999999990) prints as its nearest
// 18-digit decimal 0.00500000000000000000, and that decimal rounds up, so the
// label reads "0,01" as the user expects.
#include "numbertext/NumberText.h"

#include "utf8/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

char32_t gSeparator = U'.';

// Digits kept from the exact value before any shorter rounding.
constexpr int kDigits = 18;
// Significant digits of the read-out's general format.
constexpr int kGeneralDigits = 15;
// Bounds the width and precision of a format, so that a typo cannot ask
// for a text of gigabytes.
constexpr int kMaxFormatField = 9999;
// Exponents of this magnitude are never a number: the extended range ends
// near 1e4932 and its smallest subnormal is near 1e-4951.
constexpr int kMaxExponent = 5000;

// A positive finite magnitude as d[0].d[1]…d[17] × 10^exp, d[0] not zero
// (all zeros, exp 0, for zero).
struct Decimal {
    char d[kDigits];
    int exp;
};

Decimal Decompose(Extended magnitude)
{
    Decimal dec;
    if (magnitude == 0)
    {
        for (char& c : dec.d)
            c = '0';
        dec.exp = 0;
        return dec;
    }
    // Exactly rounded to nearest: the C library's printf on the x87 path,
    // exact integer arithmetic on the software path, with the same digits.
    dec.exp = ext::DecimalDigits(magnitude, kDigits, dec.d);
    return dec;
}

// Rounds half away from zero so that `keep` significant digits remain (the
// others become zeros); a carry out of the first digit raises the exponent.
// Returns false when the value rounds to zero (keep < 1).
bool RoundHalfUp(Decimal& dec, int keep)
{
    if (keep >= kDigits)
        return true;
    if (keep <= 0)
    {
        const bool up = keep == 0 && dec.d[0] >= '5';
        for (char& c : dec.d)
            c = '0';
        if (!up)
            return false;
        dec.d[0] = '1';
        ++dec.exp;
        return true;
    }
    const bool up = dec.d[keep] >= '5';
    for (int i = keep; i < kDigits; ++i)
        dec.d[i] = '0';
    if (up)
    {
        int i = keep - 1;
        while (i >= 0 && dec.d[i] == '9')
            dec.d[i--] = '0';
        if (i >= 0)
        {
            ++dec.d[i];
        }
        else
        {
            dec.d[0] = '1';
            ++dec.exp;
        }
    }
    return true;
}

// Number of significant digits once trailing zeros are dropped (at least 1).
int SignificantDigits(const Decimal& dec)
{
    int k = kDigits;
    while (k > 1 && dec.d[k - 1] == '0')
        --k;
    return k;
}

// Digit i of the decimal picture, zero beyond the kept digits.
char DigitAt(const Decimal& dec, int i)
{
    return i >= 0 && i < kDigits ? dec.d[i] : '0';
}

// The text under construction: the hot paths (labels on every redraw, the
// read-out on every mouse move) write short texts, which fit the string's
// own buffer.
class TextBuilder {
public:
    void Put(char c) { FText += c; }
    void Put(char32_t c) { AppendUtf8(FText, c); }
    void Put(const char* s) { FText += s; }
    void PutRepeated(char c, int count) { FText.append(std::size_t(std::max(count, 0)), c); }
    void PutInt(int value)
    {
        char digits[12];
        int n = 0;
        do
        {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (n > 0)
            Put(digits[--n]);
    }
    // Spaces up to `width` characters, on the left or (left-justified) on
    // the right.
    std::string Finish(int width, bool leftJustify)
    {
        int length = 0;
        ForEachCodePoint(FText, [&](char32_t) { ++length; });
        const int pad = width - length;
        if (pad > 0)
            FText.insert(leftJustify ? FText.size() : 0, std::size_t(pad), ' ');
        return std::move(FText);
    }

private:
    std::string FText;
};

// "d1[sep d2…dk]E[-]exp": the scientific branch of the general format, also
// used by the fixed formats for magnitudes from 1e18 on.
void PutGeneralScientific(TextBuilder& out, const Decimal& dec, char32_t separator)
{
    const int k = SignificantDigits(dec);
    out.Put(dec.d[0]);
    if (k > 1)
    {
        out.Put(separator);
        for (int i = 1; i < k; ++i)
            out.Put(dec.d[i]);
    }
    out.Put('E');
    if (dec.exp < 0)
        out.Put('-');
    out.PutInt(std::abs(dec.exp));
}

// Non-finite values have the same names in every format.
bool PutNonFinite(TextBuilder& out, Extended value)
{
    if (ext::IsNaN(value))
    {
        out.Put("NAN");
        return true;
    }
    if (ext::IsInf(value))
    {
        out.Put(value < 0 ? "-INF" : "INF");
        return true;
    }
    return false;
}

// General format with at most `precision` (1..18) significant digits: fixed
// notation while the value written as 0.d1…dk × 10^e has -3 <= e <= precision,
// scientific otherwise.
void PutGeneral(TextBuilder& out, Extended value, int precision, char32_t separator)
{
    if (PutNonFinite(out, value))
        return;
    if (value == 0)
    {
        out.Put('0');
        return;
    }
    Decimal dec = Decompose(ext::Abs(value));
    RoundHalfUp(dec, precision);
    if (value < 0)
        out.Put('-');
    const int e = dec.exp + 1;
    if (e < -3 || e > precision)
    {
        PutGeneralScientific(out, dec, separator);
        return;
    }
    const int k = SignificantDigits(dec);
    if (e <= 0)
    {
        out.Put('0');
        out.Put(separator);
        out.PutRepeated('0', -e);
        for (int i = 0; i < k; ++i)
            out.Put(dec.d[i]);
        return;
    }
    for (int i = 0; i < e; ++i)
        out.Put(DigitAt(dec, i));
    if (k > e)
    {
        out.Put(separator);
        for (int i = e; i < k; ++i)
            out.Put(dec.d[i]);
    }
}

// Fixed notation with `decimals` decimals ("%f"), optionally with the digits
// of the integer part grouped by three ("%n"). From 1e18 on the 18-digit
// picture holds no fraction any more, so the general notation is used.
void PutFixed(TextBuilder& out, Extended value, int decimals, bool grouped, char32_t separator)
{
    if (PutNonFinite(out, value))
        return;
    Decimal dec = Decompose(ext::Abs(value));
    if (value != 0 && dec.exp >= kDigits)
    {
        if (value < 0)
            out.Put('-');
        PutGeneralScientific(out, dec, separator);
        return;
    }
    // A negative value whose text rounds to zero loses its minus: "0,00".
    const bool nonZero = value != 0 && RoundHalfUp(dec, dec.exp + 1 + decimals);
    if (value < 0 && nonZero)
        out.Put('-');
    if (!nonZero || dec.exp < 0)
    {
        out.Put('0');
    }
    else
    {
        for (int i = 0; i <= dec.exp; ++i)
        {
            // The grouping mark is a space: a comma or full stop would read as
            // the decimal separator in one locale or the other.
            if (grouped && i > 0 && (dec.exp + 1 - i) % 3 == 0)
                out.Put(' ');
            out.Put(DigitAt(dec, i));
        }
    }
    if (decimals > 0)
    {
        out.Put(separator);
        for (int j = 1; j <= decimals; ++j)
            out.Put(nonZero ? DigitAt(dec, dec.exp + j) : '0');
    }
}

// Scientific notation "[-]d,d…E±ddd" with `digits` (2..18) significant
// digits and an exponent of at least three digits.
void PutScientific(TextBuilder& out, Extended value, int digits, char32_t separator)
{
    if (PutNonFinite(out, value))
        return;
    Decimal dec = Decompose(ext::Abs(value));
    if (value != 0)
    {
        RoundHalfUp(dec, digits);
        if (value < 0)
            out.Put('-');
    }
    out.Put(dec.d[0]);
    out.Put(separator);
    for (int i = 1; i < digits; ++i)
        out.Put(dec.d[i]);
    out.Put('E');
    out.Put(dec.exp < 0 ? '-' : '+');
    const int magnitude = std::abs(dec.exp);
    if (magnitude < 100)
        out.Put('0');
    if (magnitude < 10)
        out.Put('0');
    out.PutInt(magnitude);
}

struct FormatDirective {
    bool leftJustify = false;
    int width = 0;
    int precision = -1;  // none given
    char type = 0;       // 'e', 'f', 'g' or 'n'
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a run of digits at `i`; false when there is none or it is too large.
bool ReadField(std::string_view text, std::size_t& i, int& value)
{
    if (i >= text.size() || !IsDigit(text[i]))
        return false;
    value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > kMaxFormatField)
            return false;
    }
    return true;
}

// The whole format must be one specifier %[-][width][.precision]<type>:
// the program formats single values, so surrounding text, further
// specifiers and other argument types are mistakes.
FormatDirective ParseFormat(std::string_view format)
{
    FormatDirective directive;
    std::size_t i = 0;
    const std::size_t n = format.size();
    if (n == 0 || format[0] != '%')
        throw EFormatError(format);
    ++i;
    if (i < n && format[i] == '-')
    {
        directive.leftJustify = true;
        ++i;
    }
    if (i < n && IsDigit(format[i]) && !ReadField(format, i, directive.width))
        throw EFormatError(format);
    if (i < n && format[i] == '.')
    {
        ++i;
        if (!ReadField(format, i, directive.precision))
            throw EFormatError(format);
    }
    if (i + 1 != n)
        throw EFormatError(format);
    const char c = format[i];
    const char type = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (type != 'e' && type != 'f' && type != 'g' && type != 'n')
        throw EFormatError(format);
    directive.type = type;
    return directive;
}

}  // namespace

char32_t DecimalSeparator()
{
    return gSeparator;
}

void SetDecimalSeparator(char32_t separator)
{
    gSeparator = separator;
}

EFormatError::EFormatError(std::string_view format)
    : std::invalid_argument("Format \"" + std::string(format) + "\" invalid or incompatible with argument")
{}

std::string FloatToStr(Extended value, char32_t separator)
{
    TextBuilder out;
    PutGeneral(out, value, kGeneralDigits, separator);
    return out.Finish(0, false);
}

std::string FloatToStr(Extended value)
{
    return FloatToStr(value, gSeparator);
}

std::string Format(std::string_view format, Extended value, char32_t separator)
{
    const FormatDirective directive = ParseFormat(format);
    TextBuilder out;
    switch (directive.type)
    {
    case 'f':
    case 'n':
        PutFixed(out, value, directive.precision < 0 ? 2 : directive.precision, directive.type == 'n',
                 separator);
        break;
    case 'e':
        // The precision counts all significant digits, but never fewer than
        // two: "%2.1e" shows "1,5E-001".
        PutScientific(out, value,
                      directive.precision < 0 ? kGeneralDigits : std::clamp(directive.precision, 2, kDigits),
                      separator);
        break;
    default:  // 'g'
        PutGeneral(out, value,
                   directive.precision < 0 ? kGeneralDigits : std::clamp(directive.precision, 1, kDigits),
                   separator);
        break;
    }
    return out.Finish(directive.width, directive.leftJustify);
}

std::string Format(std::string_view format, Extended value)
{
    return Format(format, value, gSeparator);
}

bool TextToFloat(std::string_view text, Extended& value, char32_t separator)
{
    // The text is checked against the accepted form and rewritten in the C
    // form "[-]int.frac[e[-]exp]", which ext::ReadNumber then rounds
    // correctly.
    const std::string mark = Utf8Of(separator);
    std::string c;
    c.reserve(text.size() + 16);
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto isDigitAt = [&](std::size_t k) { return k < n && IsDigit(text[k]); };

    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
    {
        if (text[i] == '-')
            c += '-';
        ++i;
    }
    bool mantissa = false;
    c += '0';
    for (; isDigitAt(i); ++i)
    {
        c += text[i];
        mantissa = true;
    }
    if (text.substr(i, mark.size()) == mark)
    {
        mantissa = true;
        i += mark.size();
        c += '.';
        for (; isDigitAt(i); ++i)
            c += text[i];
    }
    if (!mantissa)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        int exponent = 0;
        for (; isDigitAt(i); ++i)
        {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent >= kMaxExponent)
                return false;  // leading zeros stay harmless: they add nothing
        }
        c += 'e';
        if (negative)
            c += '-';
        c += std::to_string(exponent);
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

    // Correctly rounded; false for a value beyond the range (too small a
    // value comes back subnormal or zero and is accepted).
    Extended result = 0;
    if (!ext::ReadNumber(c.c_str(), result))
        return false;
    value = result;
    return true;
}

bool TextToFloat(std::string_view text, Extended& value)
{
    return TextToFloat(text, value, gSeparator);
}
