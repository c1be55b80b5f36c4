#include "extended/X87Extended.h"

#ifdef LNCHAIN_HAS_X87

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace ext {

long double ClassifyNonFinite(long double result, long double a, long double b)
{
    if (std::isnan(result))
        RaiseInvalidOp();
    if (IsFinite(a) && IsFinite(b))
        RaiseOverflow();
    return result;
}

long double DivFault(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        RaiseInvalidOp();
    if (b == 0)
    {
        if (a == 0)
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return ClassifyNonFinite(a / b, a, b);
}

long double Ln(long double x)
{
    if (std::isnan(x) || x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    return std::log(x);
}

int DecimalDigits(long double magnitude, int count, char* digits)
{
    // The decimal point follows the process locale (possibly ',' or a
    // multi-byte mark), so the text is read as "digits, anything, 'e',
    // exponent" rather than by position.
    char text[80];
    const int n = std::snprintf(text, sizeof text, "%.*Le", count - 1, magnitude);
    int k = 0;
    int i = 0;
    for (; i < n && text[i] != 'e'; ++i)
    {
        if (text[i] >= '0' && text[i] <= '9' && k < count)
            digits[k++] = text[i];
    }
    ++i;  // the 'e'
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int e = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        e = e * 10 + (text[i] - '0');
    return negative ? -e : e;
}

bool ReadNumber(const char* text, long double& value)
{
    // QApplication sets the process locale from the environment, so the C
    // library's own number reading may expect a comma: the text is read with
    // a C locale made once.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    errno = 0;
    char* end = nullptr;
    const long double result = strtold_l(text, &end, cLocale);
    // Too small a value comes back subnormal or zero, with ERANGE too, and is
    // accepted; only an overflow to infinity is out of range.
    if (end == text || *end != '\0' || (errno == ERANGE && std::isinf(result)))
        return false;
    value = result;
    return true;
}

}  // namespace ext

#endif
