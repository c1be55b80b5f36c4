/*
 * Turns the numbers of the digits and convergence jobs into chart descriptions, and draws such a
 * description on a new canvas. Both chart builders pass their integer digit counts through
 * DigitsValues, where a negative count becomes a gap in the curve, and both take the same fixed Y
 * axis, so that pictures of different requests can be compared by eye.
 */
#include "jobs/Charts.h"

#include "canvas/Canvas.h"
#include "chart/ChartDrawing.h"
#include "numbertext/NumberText.h"
#include "reference/CorrectDigits.h"

#include <cmath>

namespace {

const char* const kTextbookLegend = "классическая дробь";
const char* const kDigitsAxisTitle = "верные цифры";

TChartAxis DigitsAxis()
{
    // Whatever the data: 0 to the most digits a value can have.
    return {kDigitsAxisTitle, 0, kMaxCorrectDigits, true};
}

// The points of a curve of digits: a gap where there are none.
std::vector<std::optional<Extended>> DigitsValues(const std::vector<int>& digits)
{
    std::vector<std::optional<Extended>> values;
    values.reserve(digits.size());
    for (const int d : digits)
        values.push_back(d < 0 ? std::nullopt : std::optional<Extended>(d));
    return values;
}

// Picks one fraction's digits out of the rows, one entry per row, so the result stays parallel to
// the list of links used as abscissas. An exact value is put at the top of the axis instead of
// using its Count.
std::vector<int> ConvergeDigits(const TConvergence& convergence, bool textbook)
{
    std::vector<int> digits;
    for (const TConvergeRow& row : convergence.Rows)
    {
        const TConvergeValue& value = textbook ? row.Textbook : row.Fraction;
        // A textbook value that faulted still holds its defaults, so the flag must be tested
        // before its digits are used.
        if (!convergence.HasReference || (textbook && !row.HasTextbook))
            digits.push_back(kNoDigits);
        else
            digits.push_back(value.Digits.Exact ? kMaxCorrectDigits : value.Digits.Count);
    }
    return digits;
}

}  // namespace

// The series must come from this same request: Fraction is indexed by the position in Links, and
// Textbook and Library are filled only when the request asks for them.
TChart DigitsChartOf(const TDigitsRequest& request, const TDigitsSeries& series)
{
    TChart chart;
    chart.Title = "Верные значащие цифры дроби для ln(1 + x), x от " + FloatToStr(request.From) + " до " +
                  FloatToStr(request.To);
    chart.X = {"x", request.From, request.To, false};
    chart.Y = DigitsAxis();
    for (std::size_t c = 0; c < request.Links.size(); ++c)
    {
        // The palette wraps round: with eight colours, a ninth N gets the first colour again.
        const TColor colour = kOkabeIto[c % kOkabeIto.size()];
        chart.Curves.push_back({series.X, DigitsValues(series.Fraction[c]), colour, false});
        chart.Legend.push_back({"N = " + std::to_string(request.Links[c]), colour, false});
    }
    if (request.Textbook)
    {
        // The dashed curves repeat the index and colour of their solid partners, so one black
        // legend entry explains the dashes for all of them.
        for (std::size_t c = 0; c < request.Links.size(); ++c)
            chart.Curves.push_back({series.X, DigitsValues(series.Textbook[c]), kOkabeIto[c % kOkabeIto.size()], true});
        chart.Legend.push_back({kTextbookLegend, clBlack, true});
    }
    if (request.Library)
    {
        chart.Curves.push_back({series.X, DigitsValues(series.Library), kLibraryCurveColor, true});
        chart.Legend.push_back({"Math.Ln(1+X)", kLibraryCurveColor, true});
    }
    return chart;
}

TChart ConvergenceChartOf(const TConvergence& convergence)
{
    TChart chart;
    chart.Title = "Верные значащие цифры ln(1 + x) при x = " + FloatToStr(convergence.X);
    // front() and back() need a non-empty Rows; the rows run in increasing N, so these two are the
    // ends of the axis.
    chart.X = {"N", Extended(convergence.Rows.front().Links), Extended(convergence.Rows.back().Links), true};
    chart.Y = DigitsAxis();
    std::vector<Extended> links;
    for (const TConvergeRow& row : convergence.Rows)
        links.push_back(row.Links);
    chart.Curves.push_back({links, DigitsValues(ConvergeDigits(convergence, false)), kOkabeIto[3], false});
    chart.Curves.push_back({links, DigitsValues(ConvergeDigits(convergence, true)), kOkabeIto[4], true});
    chart.Legend.push_back({"дробь программы", kOkabeIto[3], false});
    chart.Legend.push_back({kTextbookLegend, kOkabeIto[4], true});
    return chart;
}

std::unique_ptr<TCanvas> DrawChartCanvas(const TChart& chart, TSize size, double scale, bool recording)
{
    // Rounded to whole pixels, halves away from zero: 413 at a scale of 1.5 is 619.5 and gives
    // 620.
    auto canvas = std::make_unique<TCanvas>(static_cast<int>(std::lround(size.width() * scale)),
                                            static_cast<int>(std::lround(size.height() * scale)), scale);
    // Recording has to start before DrawChart, or the drawing would be missing from what is kept.
    if (recording)
        canvas->StartRecording();
    DrawChart(chart, *canvas);
    return canvas;
}
