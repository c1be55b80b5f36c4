#include "chart/NiceTicks.h"

#include "utf8/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A step's mantissa and exponent; the value v = f x 10^e with 1 <= f < 10.
struct TDecimal {
    double F;
    int E;
};

TDecimal Split(double v)
{
    int e = static_cast<int>(std::floor(std::log10(v)));
    double f = v / std::pow(10.0, e);
    // log10 may land a hair off at exact powers of ten.
    if (f >= 10)
    {
        f /= 10;
        ++e;
    }
    else if (f < 1)
    {
        f *= 10;
        --e;
    }
    return {f, e};
}

// The values a decimal text of a typed range lands on (2e-15 read into
// binary and divided by a power of ten) are within a few units of the last
// place of the mantissa: closer than this is taken as equal.
constexpr double kSlack = 1e-9;

// Heckbert's nicenum: the nice number of 1, 2, 5 and 10 times the power of
// ten that is nearest to v (round), or the least not below it.
TTickStep NiceNumber(double v, bool round)
{
    const TDecimal d = Split(v);
    int nice = 10;
    if (round)
        nice = d.F < 1.5 ? 1 : d.F < 3 ? 2 : d.F < 7 ? 5 : 10;
    else
        nice = d.F <= 1 + kSlack ? 1 : d.F <= 2 * (1 + kSlack) ? 2 : d.F <= 5 * (1 + kSlack) ? 5 : 10;
    if (nice == 10)
        return {1, d.E + 1};
    return {nice, d.E};
}

double StepValue(TTickStep step) { return step.Mantissa * std::pow(10.0, step.Exponent); }

Extended Pow10(int exponent)
{
    Extended power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power = ext::Mul(power, Extended(10));
    return exponent < 0 ? ext::Div(Extended(1), power) : power;
}

// The text of n x 10^e, fixed-point with `decimals` decimals (e >= -decimals).
std::string FixedText(std::int64_t n, int e, int decimals, char32_t separator)
{
    std::string digits = std::to_string(n < 0 ? -static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
    digits.append(static_cast<std::size_t>(e + decimals), '0');
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string text = n < 0 ? "-" : "";
    text.append(digits, 0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0)
    {
        AppendUtf8(text, separator);
        text.append(digits, digits.size() - static_cast<std::size_t>(decimals), std::string::npos);
    }
    return text;
}

// The shortest scientific text of n x 10^e, the exponent written as the
// window's general format writes it: "1E-15", "1,5E-15", "-2E7".
std::string ScientificText(std::int64_t n, int e, char32_t separator)
{
    if (n == 0)
        return "0";
    std::string digits = std::to_string(n < 0 ? -static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
    while (digits.size() > 1 && digits.back() == '0')
    {
        digits.pop_back();
        ++e;
    }
    const int exponent = e + static_cast<int>(digits.size()) - 1;
    std::string text = n < 0 ? "-" : "";
    text += digits[0];
    if (digits.size() > 1)
    {
        AppendUtf8(text, separator);
        text.append(digits, 1, std::string::npos);
    }
    text += 'E';
    text += std::to_string(exponent);
    return text;
}

}  // namespace

TTickStep NiceStep(double range, int intervals, bool wholeNumbers)
{
    const TTickStep nice = NiceNumber(range, false);
    TTickStep step = NiceNumber(StepValue(nice) / std::max(intervals, 1), true);
    if (wholeNumbers && step.Exponent < 0)
        step = {1, 0};
    return step;
}

std::vector<TTick> TicksOf(Extended min, Extended max, TTickStep step, char32_t separator)
{
    const double lo = static_cast<double>(min);
    const double hi = static_cast<double>(max);
    const double size = StepValue(step);
    // The multiples are counted in 64-bit integers, their texts written from them.
    constexpr double kMostSteps = 1e17;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(size > 0) || !(lo <= hi) ||
        std::max(std::abs(lo), std::abs(hi)) / size > kMostSteps)
        return {};
    const Extended power = Pow10(step.Exponent);
    const Extended slack = ext::Mul(ext::Mul(Extended(step.Mantissa), power), Extended(1e-6));
    // The first and last multiples: from the quotient in double, then made
    // exact against the bounds in Extended.
    std::int64_t first = static_cast<std::int64_t>(std::ceil(lo / size));
    std::int64_t last = static_cast<std::int64_t>(std::floor(hi / size));
    const auto value = [&](std::int64_t k) {
        return ext::Mul(Extended(k * step.Mantissa), power);
    };
    while (!ext::Less(ext::Add(value(first - 1), slack), min))
        --first;
    while (ext::Less(ext::Add(value(first), slack), min))
        ++first;
    while (!ext::Greater(ext::Sub(value(last + 1), slack), max))
        ++last;
    while (ext::Greater(ext::Sub(value(last), slack), max))
        --last;

    const bool scientific = step.Exponent < -4 || std::max(std::abs(lo), std::abs(hi)) >= 1e6;
    const int decimals = std::max(-step.Exponent, 0);
    std::vector<TTick> ticks;
    for (std::int64_t k = first; k <= last; ++k)
    {
        const std::int64_t n = k * step.Mantissa;
        ticks.push_back({value(k), scientific ? ScientificText(n, step.Exponent, separator)
                                              : FixedText(n, step.Exponent, decimals, separator)});
    }
    return ticks;
}
