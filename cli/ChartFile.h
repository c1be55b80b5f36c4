// A chart of correct digits written to a picture file.
#pragma once

#include "canvas/Geometry.h"
#include "chart/Chart.h"
#include "extended/Extended.h"
#include "picture/PictureFormat.h"

#include <string>

// Draws the chart at `size` pixels (times the scale for PNG) and writes it to
// the file in the format given; a file that cannot be written is a
// TFaultError ("cannot write FILE"), and is not left behind.
void WriteChartFile(const TChart& chart, const std::string& file, TPictureFormat format, TSize size, Extended scale);
