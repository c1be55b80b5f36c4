// The program of the part of the page below the window, "Цифры и сходимость"
// (lnchain-charts, loaded when the part is first needed): the chart of the
// correct digits against x and the chart of the convergence at one x, drawn
// by the chart layer as lnchain-cli digits and converge --plot draw them, at
// the size the page's layout gives and at the device's ratio; and their
// files: SVG of each chart, the convergence table as CSV (a chart's PNG is
// its canvas's own pixels, which the page saves itself). The inputs are read
// by the window's rules for typed numbers; a bad one is answered beside its
// field, and then nothing is drawn and the chart shown before stays.
#include "web/ChartsBridge.h"
#include "web/Rgba.h"
#include "canvas/Canvas.h"
#include "chart/Chart.h"
#include "extended/MathFaults.h"
#include "jobs/Charts.h"
#include "jobs/ConvergeJob.h"
#include "jobs/ConvergeWriter.h"
#include "jobs/DigitsJob.h"
#include "jobs/JobErrors.h"
#include "jobs/OutputBuffer.h"
#include "numbertext/NumberText.h"
#include "reference/CorrectDigits.h"
#include "svg/SvgWriter.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The elements' ids: the charts' canvases and the inputs a message can
// stand beside.
constexpr const char* kDigitsChart = "DigitsChart";
constexpr const char* kConvergeChart = "ConvergeChart";
constexpr const char* kDigitsFrom = "DigitsFrom";
constexpr const char* kDigitsTo = "DigitsTo";
constexpr const char* kDigitsLinks = "DigitsLinks";
constexpr const char* kConvergeAt = "ConvergeAt";
constexpr const char* kConvergeMax = "ConvergeMax";

// The numbers of links the digits chart offers, one check box each.
constexpr std::int32_t kFewestChartLinks = 2;
constexpr std::int32_t kMostChartLinks = 8;
// The largest M of the convergence. Its cost grows as M squared (N links
// cost N steps, for both fractions and N = 1 .. M): at 1000 the page
// computes and draws it in 65 to 80 ms on a 2-core machine, within the tenth
// of a second a click may take before it feels slow, and the fraction has
// long settled.
constexpr std::int32_t kMostConvergeLinks = 1000;

struct TShownChart {
    TChart Chart;
    std::string Description;  // what a screen reader says of it besides its title
    TSize Size;
    bool Drawn = false;
};
TShownChart gDigits;
TShownChart gConverge;
TConvergence gConvergence;  // what the convergence chart shows

// A number as the reader types it: with the decimal separator of the
// browser's language.
std::string Typed(const char* plain)
{
    Extended value = 0;
    TextToFloat(plain, value, U'.');
    return FloatToStr(value);
}

// A number of an input, or a message beside it.
bool ReadNumber(const char* id, const char* text, const char* example, Extended& value)
{
    if (TextToFloat(text, value))
    {
        chartspage::SetFieldMessage(id, "");
        return true;
    }
    chartspage::SetFieldMessage(id, "Это не число. Введите, например, " + Typed(example) + ".");
    return false;
}

// A whole number from `fewest` to `most` (digits alone, spaces around
// allowed), or a message beside the input.
bool ReadWhole(const char* id, std::string text, std::int32_t fewest, std::int32_t most, std::int32_t& value)
{
    const auto begin = text.find_first_not_of(' ');
    const auto end = text.find_last_not_of(' ');
    text = begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    const char* first = text.data();
    const char* last = first + text.size();
    const bool digits = !text.empty() && std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
    const auto [at, error] = std::from_chars(first, last, value);
    if (digits && error == std::errc() && at == last && value >= fewest && value <= most)
    {
        chartspage::SetFieldMessage(id, "");
        return true;
    }
    chartspage::SetFieldMessage(id, "Введите целое число от " + std::to_string(fewest) + " до " + std::to_string(most) + ".");
    return false;
}

// The chart's size in pixels of 96 dpi, as the page's layout gives it,
// within what the chart layer draws.
TSize ChartSize(int width, int height)
{
    return TSize(std::clamp(width, kSmallestChartSize.width(), kLargestChartSize.width()),
                 std::clamp(height, kSmallestChartSize.height(), kLargestChartSize.height()));
}

void ShowChart(const char* id, TShownChart& shown, TSize size, double ratio)
{
    shown.Size = size;
    shown.Drawn = true;
    const std::unique_ptr<TCanvas> canvas = DrawChartCanvas(shown.Chart, size, ratio, false);
    std::vector<std::uint32_t> rgba;
    RgbaOf(canvas->Image(), rgba);
    chartspage::ShowChart(id, reinterpret_cast<const std::uint8_t*>(rgba.data()), canvas->Image().width(),
                    canvas->Image().height(), shown.Chart.Title, shown.Description);
}

// "от 3 до 19 верных цифр" over the points that have digits, or that there
// are none.
std::string DigitsRange(const std::vector<const std::vector<int>*>& curves)
{
    int low = kMaxCorrectDigits + 1, high = -1;
    for (const std::vector<int>* curve : curves)
        for (const int d : *curve)
            if (d != kNoDigits)
                low = std::min(low, d), high = std::max(high, d);
    if (high < 0)
        return "нет верных цифр";
    return "от " + std::to_string(low) + " до " + std::to_string(high) + " верных цифр";
}

std::string DigitsDescription(const TDigitsRequest& request, const TDigitsSeries& series)
{
    std::string text;
    for (std::size_t c = 0; c < request.Links.size(); ++c)
        text += "N = " + std::to_string(request.Links[c]) + ": " + DigitsRange({&series.Fraction[c]}) + "; ";
    if (request.Textbook)
    {
        std::vector<const std::vector<int>*> curves;
        for (const std::vector<int>& curve : series.Textbook)
            curves.push_back(&curve);
        text += "классическая дробь: " + DigitsRange(curves) + "; ";
    }
    if (request.Library)
        text += "Math.Ln(1+X): " + DigitsRange({&series.Library}) + "; ";
    text.resize(text.size() - 2);
    return text + ".";
}

std::string ConvergeDescription(const TConvergence& convergence)
{
    const TConvergeRow& last = convergence.Rows.back();
    const std::string m = std::to_string(last.Links);
    if (!convergence.HasReference)
        return "N от 1 до " + m + ". ln(1 + x) здесь не вещественное число: верных цифр нет.";
    const auto digits = [](const TCorrectDigits& d) { return std::to_string(d.Exact ? kMaxCorrectDigits : d.Count); };
    return "N от 1 до " + m + ". Верных цифр при N = " + m + ": у дроби программы " + digits(last.Fraction.Digits) +
           ", у классической " + (last.HasTextbook ? digits(last.Textbook.Digits) : std::string("нет")) + ".";
}

}  // namespace

extern "C" {

// The program is ready: the decimal separator of the browser's language, as
// the window's comes from the regional settings; again when it changes.
EMSCRIPTEN_KEEPALIVE void lnchain_charts_set_separator(int separator)
{
    SetDecimalSeparator(static_cast<char32_t>(separator));
}

// "Построить" of the digits chart: the interval's texts, the numbers of
// links as bits (bit N for N links), the library's and the classical
// fraction's curves, the chart's size and ratio. Whether it was drawn.
EMSCRIPTEN_KEEPALIVE int lnchain_digits(const char* from, const char* to, int links, int library, int textbook,
                                        int width, int height, double ratio)
{
    return RunPartHandler([&] {
        TDigitsRequest request;
        bool good = ReadNumber(kDigitsFrom, from, "-0.9", request.From);
        good = ReadNumber(kDigitsTo, to, "3", request.To) && good;
        for (std::int32_t n = kFewestChartLinks; n <= kMostChartLinks; ++n)
            if (links & (1 << n))
                request.Links.push_back(n);
        chartspage::SetFieldMessage(kDigitsLinks, request.Links.empty() ? "Отметьте хотя бы одно N." : "");
        good = good && !request.Links.empty();
        if (!good)
            return 0;
        if (!(request.From < request.To))
        {
            chartspage::SetFieldMessage(kDigitsTo, "Конец интервала должен быть больше начала.");
            return 0;
        }
        request.Library = library != 0;
        request.Textbook = textbook != 0;
        TDigitsSeries series;
        try
        {
            series = ComputeDigits(request);
        }
        catch (const EMathError&)
        {
            chartspage::SetFieldMessage(kDigitsTo, "Интервал слишком широк: его длина не помещается в 80-битное число.");
            return 0;
        }
        gDigits.Chart = DigitsChartOf(request, series);
        gDigits.Description = DigitsDescription(request, series);
        ShowChart(kDigitsChart, gDigits, ChartSize(width, height), ratio);
        return 1;
    });
}

// "Построить" of the convergence: the point x and M, the chart's size and
// ratio. Whether it was drawn.
EMSCRIPTEN_KEEPALIVE int lnchain_converge(const char* at, const char* maxLinks, int width, int height, double ratio)
{
    return RunPartHandler([&] {
        TConvergeRequest request;
        bool good = ReadNumber(kConvergeAt, at, "1", request.At);
        good = ReadWhole(kConvergeMax, maxLinks, 2, kMostConvergeLinks, request.MaxLinks) && good;
        if (!good)
            return 0;
        try
        {
            gConvergence = Converge(request);
        }
        catch (const TFaultError& fault)
        {
            chartspage::SetFieldMessage(kConvergeAt, std::string("Здесь дробь программы не вычисляется: ") + fault.what() + ".");
            return 0;
        }
        gConverge.Chart = ConvergenceChartOf(gConvergence);
        gConverge.Description = ConvergeDescription(gConvergence);
        ShowChart(kConvergeChart, gConverge, ChartSize(width, height), ratio);
        return 1;
    });
}

// The layout gave a chart (0 digits, 1 convergence) another size or ratio:
// the chart shown is drawn again, nothing computed.
EMSCRIPTEN_KEEPALIVE void lnchain_resize_chart(int which, int width, int height, double ratio)
{
    RunPartHandler([&] {
        TShownChart& shown = which == 0 ? gDigits : gConverge;
        if (shown.Drawn)
            ShowChart(which == 0 ? kDigitsChart : kConvergeChart, shown, ChartSize(width, height), ratio);
        return 0;
    });
}

// A chart's SVG (0 digits, 1 convergence) at the size it is shown, as
// lnchain-cli writes it for --size of that size; 2, the convergence table
// as lnchain-cli converge --format csv writes it.
EMSCRIPTEN_KEEPALIVE void lnchain_save_chart(int what)
{
    RunPartHandler([&] {
        if (what == 2)
        {
            if (!gConverge.Drawn)
                return 0;
            std::string csv;
            {
                TOutputBuffer out(csv);
                WriteConvergence(gConvergence, TConvergeFormat::Csv, out);
                out.Flush();
            }
            chartspage::SaveFile("lnchain-converge.csv", "text/csv", csv);
            return 1;
        }
        const TShownChart& shown = what == 0 ? gDigits : gConverge;
        if (!shown.Drawn)
            return 0;
        const std::unique_ptr<TCanvas> canvas = DrawChartCanvas(shown.Chart, shown.Size, 1, true);
        const std::unique_ptr<TDrawingRecord> drawing = canvas->TakeRecording();
        chartspage::SaveFile(what == 0 ? "lnchain-digits.svg" : "lnchain-converge.svg", "image/svg+xml",
                       SvgOf(*drawing, shown.Chart.Title));
        return 1;
    });
}

}  // extern "C"
