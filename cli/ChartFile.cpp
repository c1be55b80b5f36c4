#include "cli/ChartFile.h"

#include "cli/CommandErrors.h"
#include "jobs/Charts.h"
#include "picture/PictureFile.h"

void WriteChartFile(const TChart& chart, const std::string& file, TPictureFormat format, TSize size, Extended scale)
{
    // A vector picture is drawn at 1: its viewer scales it.
    const bool vector = IsVectorFormat(format);
    const auto canvas = DrawChartCanvas(chart, size, vector ? 1 : static_cast<double>(scale), vector);
    if (!WritePicture(TakePictureOf(*canvas, chart.Title), file))
        throw TFaultError("cannot write " + file);
}
