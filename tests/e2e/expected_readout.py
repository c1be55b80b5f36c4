#!/usr/bin/env python3
"""The read-out a plot's title line must show for a mouse column, worked out
independently of the program: exact rational arithmetic rounded to the 80-bit
extended format step by step, the logarithm from Python's decimal module, and
the general number format written out by its rules (15 significant digits from
an 18-digit rounding, decimal comma).

usage: expected_readout.py func|library|error N XB XE BITMAP_WIDTH COLUMN
       expected_readout.py func|library|error N XB XE - sample:INDEX

(library: the fraction's plot with the library curve drawn over it, which the
cursor then reads; the second form gives the read-out of a sample, as the
keys put the cursor at one.)
"""
import decimal
import sys
from fractions import Fraction
from math import floor

SIGNIFICAND_BITS = 64


def to_extended(q: Fraction) -> Fraction:
    """q rounded to the nearest extended value, ties to even."""
    if q == 0:
        return Fraction(0)
    sign = -1 if q < 0 else 1
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    scaled = a * Fraction(2) ** (SIGNIFICAND_BITS - 1 - e)
    m = floor(scaled)
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    return sign * m * Fraction(2) ** (e - (SIGNIFICAND_BITS - 1))


def fraction_value(n: int, x: Fraction) -> Fraction:
    """The continued fraction with n links, every operation rounded."""
    r = to_extended(n / to_extended(x + 1))
    for link in range(n, 0, -1):
        k = (link + 1) // 2 if link % 2 else link // 2
        r = to_extended(to_extended(k * k * x) / to_extended(link + r))
    return r


def library_log(x: Fraction) -> Fraction:
    with decimal.localcontext() as ctx:
        ctx.prec = 60
        s = to_extended(x + 1)
        ln = (decimal.Decimal(s.numerator) / decimal.Decimal(s.denominator)).ln()
    return to_extended(Fraction(ln))


def float_to_str(v: Fraction) -> str:
    if v == 0:
        return "0"
    sign = "-" if v < 0 else ""
    with decimal.localcontext() as ctx:
        ctx.prec = 18
        ctx.rounding = decimal.ROUND_HALF_EVEN
        d18 = +(decimal.Decimal(abs(v).numerator) / decimal.Decimal(abs(v).denominator))
        ctx.prec = 15
        ctx.rounding = decimal.ROUND_HALF_UP
        d15 = +d18
    digits, exponent = d15.as_tuple().digits, d15.as_tuple().exponent
    text = "".join(map(str, digits)).rstrip("0") or "0"
    e = len(digits) + exponent  # value = 0.d1d2... x 10^e
    if -3 <= e <= 15:
        if e <= 0:
            body = "0," + "0" * (-e) + text
        elif len(text) <= e:
            body = text + "0" * (e - len(text))
        else:
            body = text[:e] + "," + text[e:]
    else:
        body = text[0] + ("," + text[1:] if len(text) > 1 else "") + "E" + str(e - 1)
    return sign + body


def sample(plot: str, n: int, xb_text: str, xe_text: str, index: int):
    """The title, X and Y of a plot's sample."""
    xb = to_extended(Fraction(xb_text.replace(",", ".")))
    xe = to_extended(Fraction(xe_text.replace(",", ".")))
    step = to_extended(to_extended(xe - xb) / 256)
    x = to_extended(to_extended(index * step) + xb)
    y = fraction_value(n, x)
    title = "График Функции"
    if plot == "library":
        y = library_log(x)
    if plot == "error":
        y = to_extended(y - library_log(x))
        title = "График абсолютной ошибки"
    return title, x, y


def main() -> None:
    plot, n, xb_text, xe_text, width, column = sys.argv[1:7]
    if column.startswith("sample:"):
        index = int(column[len("sample:"):])
    else:
        index = min(floor(to_extended(to_extended(Fraction(257, int(width))) * int(column))), 256)
    title, x, y = sample(plot, int(n), xb_text, xe_text, index)
    print(f"{title}  ( X = {float_to_str(x)}; Y = {float_to_str(y)} )")


if __name__ == "__main__":
    main()
