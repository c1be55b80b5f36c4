/*
 * Turns computed digits into chart descriptions and writes a chart to a picture file. The two
 * chart builders only fill in a TDigitsChart (axis range, curves, legend) and draw nothing;
 * WriteChartFile draws such a chart and saves it. Curves are drawn in the order they are added, so
 * later ones lie on top.
 */
#include "cli/DigitsPictures.h"

#include "cli/CommandErrors.h"
#include "platform/NumberText.h"

namespace {

const char* const kTextbookLegend = "классическая дробь";

// Gives one entry for each row, even where there is no value, because the curve pairs digits with
// abscissas by index.
std::vector<int> ConvergeDigits(const TConvergence& convergence, bool textbook)
{
    std::vector<int> digits;
    for (const TConvergeRow& row : convergence.Rows)
    {
        const TConvergeValue& value = textbook ? row.Textbook : row.Fraction;
        // Without a reference neither fraction has digits, so both curves are blank throughout; a
        // missing textbook value blanks only that point of the textbook curve.
        if (!convergence.HasReference || (textbook && !row.HasTextbook))
            digits.push_back(kNoDigits);
        else
            digits.push_back(value.Digits.Exact ? kMaxCorrectDigits : value.Digits.Count);
    }
    return digits;
}

}  // namespace

TDigitsChart DigitsChartOf(const TDigitsRequest& request, const TDigitsSeries& series)
{
    TDigitsChart chart;
    chart.Title = "Верные значащие цифры дроби для ln(1 + x), x от " + FloatToStr(request.From) + " до " +
                  FloatToStr(request.To);
    chart.XMin = request.From;
    chart.XMax = request.To;
    for (std::size_t c = 0; c < request.Links.size(); ++c)
    {
        // The palette has eight colours and the index wraps, so a ninth N would reuse the first
        // one's colour. The option's limit of eight entries keeps the colours distinct.
        const TColor colour = kOkabeIto[c % kOkabeIto.size()];
        chart.Curves.push_back({series.X, series.Fraction[c], colour, false});
        chart.Legend.push_back({"N = " + std::to_string(request.Links[c]), colour, false});
    }
    if (request.Textbook)
    {
        // A separate pass puts the dashed curves above all the solid ones. They share one black
        // legend entry, since the colour already tells which N is meant.
        for (std::size_t c = 0; c < request.Links.size(); ++c)
            chart.Curves.push_back({series.X, series.Textbook[c], kOkabeIto[c % kOkabeIto.size()], true});
        chart.Legend.push_back({kTextbookLegend, clBlack, true});
    }
    if (request.Library)
    {
        chart.Curves.push_back({series.X, series.Library, kLibraryCurveColor, true});
        chart.Legend.push_back({"Math.Ln(1+X)", kLibraryCurveColor, true});
    }
    return chart;
}

// With a single row XMin would equal XMax, which the chart does not allow; with none, front() and
// back() would be undefined.
TDigitsChart ConvergenceChartOf(const TConvergence& convergence)
{
    TDigitsChart chart;
    chart.Title = "Верные значащие цифры ln(1 + x) при x = " + FloatToStr(convergence.X);
    chart.XMin = convergence.Rows.front().Links;
    chart.XMax = convergence.Rows.back().Links;
    // Grid lines need not fall on whole N: from 1 to 64, ten divisions are 6.3 apart, so the
    // second label is 7.3.
    chart.FormatX = "%-0.1f";
    std::vector<Extended> links;
    for (const TConvergeRow& row : convergence.Rows)
        links.push_back(row.Links);
    chart.Curves.push_back({links, ConvergeDigits(convergence, false), kOkabeIto[3], false});
    chart.Curves.push_back({links, ConvergeDigits(convergence, true), kOkabeIto[4], true});
    // The colours and dashes here repeat those of the curves above and must be changed together
    // with them.
    chart.Legend.push_back({"дробь программы", kOkabeIto[3], false});
    chart.Legend.push_back({kTextbookLegend, kOkabeIto[4], true});
    return chart;
}

// The format only decides whether drawing commands are recorded besides the bitmap; WritePicture
// is given the file name, not the format.
void WriteChartFile(const TDigitsChart& chart, const std::string& file, TPictureFormat format, Extended scale)
{
    const TPicture picture = DrawDigitsChart(chart, IsVectorFormat(format), double(scale));
    if (!WritePicture(picture, file))
        throw TFaultError("cannot write " + file);
}
