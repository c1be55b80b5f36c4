/*
 * Adds the picture size and scale options to a command and, once the line is parsed, checks them
 * against the picture's file name. The option pointers stored while adding are what the later
 * check uses to tell a typed option from a default, so adding must come first.
 */
#include "cli/ChartFileOptions.h"

#include "cli/CommandErrors.h"
#include "cli/Options.h"
#include "cli/PictureFileOption.h"

void AddChartFileOptions(CLI::App& command, TChartFileOptions& options)
{
    options.SizeOption = AddSizeOption(command, "--size", options.Size, kSmallestChartSize, kLargestChartSize,
                                       "The whole picture in pixels, " + SizeText(kSmallestChartSize) + " to " +
                                           SizeText(kLargestChartSize))
                             ->capture_default_str()
                             ->type_name("WxH");
    options.ScaleOption = AddScaleOption(command, "--scale", options.Scale,
                                         "Device pixels per pixel, one of " + ScaleListText() + " (PNG only)")
                              ->capture_default_str()
                              ->type_name("S");
}

TPictureFormat CheckChartFileOptions(const TChartFileOptions& options, const std::string& fileOption)
{
    if (options.File.empty())
    {
        // count() tells whether the option was typed, so even a --size equal to the default is
        // refused when there is no file.
        for (const CLI::Option* option : {options.SizeOption, options.ScaleOption})
            if (option->count() > 0)
                throw TUsageError(option->get_name() + ": there is no picture to draw; give " + fileOption + " FILE");
        // Only a filler: with no file there is nothing to write, and callers test File before
        // using the format.
        return TPictureFormat::Png;
    }
    const TPictureFormat format = PictureFileFormat(fileOption, options.File);
    // Only the scale is refused here; --size applies to vector pictures as well.
    if (IsVectorFormat(format) && options.ScaleOption->count() > 0)
        throw TUsageError("--scale: \"" + options.File + "\" is a vector picture, which takes no scale");
    return format;
}
