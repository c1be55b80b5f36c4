/*
 * Turns the options of the render command into picture files. Setting up binds the options to one
 * shared record; after parsing, the callback hands that record to the run. The run checks the file
 * names first, draws both plots once whichever pictures are asked for, and writes all the files
 * together. Failures leave as exceptions: usage errors before any drawing, a failed write or an
 * incomplete plot only after the writing.
 */
#include "cli/RenderCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandErrors.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/PictureFileOption.h"
#include "jobs/PlotPictures.h"
#include "picture/PictureFile.h"
#include "controls/Dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the command line asks for: the request of the pictures (the job,
// RenderPlots), the pixel density of the process, and the files the pictures
// are written to (the writer, WritePictures).
struct TRenderOptions {
    // The options fill Links, From, To and Library; RunRender sets Record and Scale on a copy.
    TRenderRequest Request;
    Extended Scale = 1;
    // Taken from the option's count, not its value: a typed --scale 1 equals the default but is
    // still refused beside an SVG or PDF name.
    bool ScaleGiven = false;
    // An empty name means that this picture is not asked for.
    std::string Out;
    std::string FunctionOut;
    std::string ErrorOut;
};

// What the window shows in message boxes, on stderr: the same texts, in the
// same order, one line of the box a line.
class TStderrMessages : public IMessageSink {
public:
    void Show(const TMessageRecord& message) override
    {
        // Printed through %s, so that a percent sign in a message is not read as a format.
        std::fprintf(stderr, "%s\n", WithLineFeeds(message.Text).c_str());
    }
};

void RunRender(const TRenderOptions& texts)
{
    TRenderRequest request = texts.Request;
    if (texts.Out.empty() && texts.FunctionOut.empty() && texts.ErrorOut.empty())
        throw TUsageError(
            "--out: no picture asked for: give --out FILE.png, or --function-out and --error-out");
    bool vector = false;
    // Bad extensions are caught here, before the drawing. With --scale 2 --out a.png
    // --function-out f.svg, a.png passes and f.svg throws.
    for (const auto& [option, file] : {std::pair{"--out", &texts.Out}, std::pair{"--function-out", &texts.FunctionOut},
                                       std::pair{"--error-out", &texts.ErrorOut}})
        if (!file->empty() && IsVectorFormat(PictureFileFormat(option, *file)))
        {
            vector = true;
            if (texts.ScaleGiven)
                throw TUsageError("--scale: \"" + *file + "\" is a vector picture, which takes no scale");
        }
    // One vector name makes both plots record: SideBySide joins the drawings only when both plots
    // have one.
    request.Record = vector;
    request.Scale = double(texts.Scale);

    TStderrMessages messages;
    TRenderedPlots plots;
    {
        // RenderPlots wraps the sink it finds in a counter, so this one must be in place before
        // the call; a message is then both printed and counted against AllDrawn. A fault of the
        // fraction leaves from here, before any file is written.
        TScopedMessageSink toStderr(&messages);
        plots = RenderPlots(request);
    }

    std::vector<std::pair<TPicture, std::string>> files;
    std::vector<std::string> names;
    // makePicture runs only for a name that was given, so an unwanted picture is neither composed
    // nor moved. Both lists grow together: names[i] belongs to files[i].
    const auto add = [&](const std::string& name, const auto& makePicture) {
        if (name.empty())
            return;
        files.emplace_back(makePicture(), name);
        names.push_back(name);
    };
    // Both plots side by side first: the single plots are then moved, not
    // copied, into their files.
    add(texts.Out, [&] { return SideBySide(plots); });
    add(texts.FunctionOut, [&] { return std::move(plots.Function); });
    add(texts.ErrorOut, [&] { return std::move(plots.Error); });
    const std::vector<bool> written = WritePictures(files);
    // Only the first file that failed is named, after all of them were handed to the writer.
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!written[i])
            throw TFaultError("cannot write " + names[i]);
    // The moves above took only Function and Error, so AllDrawn still holds. Testing it last keeps
    // the incomplete pictures on disk and lets a write failure be reported first.
    if (!plots.AllDrawn)
        throw TFaultError("a plot could not be drawn; the pictures show what the window shows");
}

}  // namespace

void AddRenderCommand(TCommandLine& commandLine)
{
    // The options keep references into this record and are filled after this function has
    // returned; the callback's copy of the pointer keeps it alive until then.
    auto texts = std::make_shared<TRenderOptions>();
    CLI::App& render = commandLine.AddCommand(
        "render", "Draws the window's two plots as PNG, SVG or PDF pictures",
        "Draws what the window shows after a press of Execute with N links on XB .. XE: the fraction\n"
        "(with the library ln(1 + x) over it with --library) and the absolute error, with the\n"
        "window's own plot code, offscreen. The file name's extension chooses the format: .png,\n"
        ".svg or .pdf. At scale 1 a PNG picture is the window's bitmap to the pixel (413 x 317 and\n"
        "461 x 317); at scale 2 it is drawn as on a screen of twice the pixel density. SVG and PDF\n"
        "are the same drawing with lines as paths and labels as text, 413 x 317 and 461 x 317\n"
        "(CSS pixels, points); they take no --scale. --out writes both plots side by side;\n"
        "--function-out and --error-out one each.\n"
        "What the window would say in a message box goes to stderr; when a plot could not be\n"
        "drawn the pictures are still written and the exit status is 1. A fault of the fraction\n"
        "(at x = -1, say) writes nothing and exits with status 1.",
        {"lnchain-cli render --links 7 --from -0.4 --to 1 --library --out plots.png",
         "lnchain-cli render --links 7 --from -0.4 --to 1 --library --out plots.svg",
         "lnchain-cli render --links 3 --from -0.4 --to 1 --function-out f.pdf --error-out e.pdf",
         "lnchain-cli render --links 3 --from -0.4 --to 1 --scale 2 --function-out f.png --error-out e.png"});
    AddLinksOption(render, "--links", texts->Request.Links,
                   "Number of links N of the fraction, " + RangeText(kMinLinks, kMaxLinks) + " (the window: 2 to 7)")
        ->required()
        ->type_name("N");
    AddNumberOption(render, "--from", texts->Request.From, "Start XB of the interval")->required()->type_name("XB");
    AddNumberOption(render, "--to", texts->Request.To, "End XE of the interval")->required()->type_name("XE");
    render.add_flag("--library", texts->Request.Library, "Draws the library ln(1 + x) over the fraction");
    CLI::Option* scale = AddScaleOption(render, "--scale", texts->Scale,
                                        "Device pixels per pixel of the window, one of " + ScaleListText() +
                                            " (PNG only)")
                             ->capture_default_str()
                             ->type_name("S");
    render.add_option("--out", texts->Out, "Both plots side by side in one file (.png, .svg or .pdf)")
        ->type_name("FILE");
    render.add_option("--function-out", texts->FunctionOut, "The function plot alone")->type_name("FILE");
    render.add_option("--error-out", texts->ErrorOut, "The error plot alone")->type_name("FILE");
    render.callback([texts, scale] {
        texts->ScaleGiven = scale->count() > 0;
        RunRender(*texts);
    });
}
