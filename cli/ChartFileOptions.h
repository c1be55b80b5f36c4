// The options of a chart's picture file, shared by digits (--out) and
// converge (--plot): --size of the whole picture and --scale for PNG.
#pragma once

#include "chart/Chart.h"
#include "extended/Extended.h"
#include "picture/PictureFormat.h"

#include <CLI/CLI.hpp>

#include <string>

struct TChartFileOptions {
    std::string File;  // empty where the picture is optional and not asked for
    TSize Size = kDefaultChartSize;
    Extended Scale = 1;
    CLI::Option* SizeOption = nullptr;
    CLI::Option* ScaleOption = nullptr;
};

// Adds --size and --scale; the file's own option is the command's.
void AddChartFileOptions(CLI::App& command, TChartFileOptions& options);

// The picture's format, after the checks that need more than one option: the
// file's extension; no --scale for SVG and PDF; no --size or --scale without
// a file. Each a usage error.
TPictureFormat CheckChartFileOptions(const TChartFileOptions& options, const std::string& fileOption);
