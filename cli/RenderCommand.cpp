#include "cli/RenderCommand.h"

#include "cli/ArgumentText.h"
#include "cli/CommandErrors.h"
#include "cli/CommandLine.h"
#include "cli/Options.h"
#include "cli/RenderPictures.h"
#include "cli/ShortestText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImageWriter>
#include <QList>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <string>

namespace {

// What the command line asks for: the request of the pictures (the job,
// RenderPlots), the pixel density of the process, and the files the pictures
// are written to (the writer, Save).
struct TRenderOptions {
    TRenderRequest Request;
    Extended Scale = 1;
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
        QString text = message.Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
};

// Qt's own chatter (a missing runtime folder, say) is no business of a user
// of the command line; only its critical messages get through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "lnchain-cli: %s\n", message.toLocal8Bit().constData());
}

// The application object the plot code needs, offscreen (no display) and at
// the device pixel ratio asked for. It lives as long as the render: the
// toolkit must be shut down before the program's exit handlers run.
std::unique_ptr<TApplication> StartOffscreenApplication(Extended scale)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(double(scale), 'g', 17));
    qInstallMessageHandler(QuietQtMessages);
    static int argc = 1;
    static char name[] = "lnchain-cli";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<TApplication>(argc, argv);
    // The platform plugin is loaded now; PNG is built into Qt, so no other
    // plugin is needed, and looking for image format plugins would load
    // every one of them.
    QCoreApplication::setLibraryPaths({});
    return app;
}

// The picture with a palette, when it has no more than 256 colours: a plot
// has a few dozen (the curves, the grid, the shades of its text). libpng
// writes a palette image without searching the best filter for every row,
// which is most of the time that writing an RGB picture costs, and the file
// is smaller. Every pixel keeps its colour; a picture of more colours stays
// as it is.
QImage WithPalette(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage paletted(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> palette;
    std::unordered_map<QRgb, uchar> index;
    for (int y = 0; y < rgb.height(); ++y)
    {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = paletted.scanLine(y);
        QRgb last = ~in[0];
        uchar lastIndex = 0;
        for (int x = 0; x < rgb.width(); ++x)
        {
            if (in[x] != last)
            {
                auto [it, added] = index.try_emplace(in[x], uchar(palette.size()));
                if (added)
                {
                    if (palette.size() == 256)
                        return rgb;
                    palette.push_back(in[x]);
                }
                last = in[x];
                lastIndex = it->second;
            }
            out[x] = lastIndex;
        }
    }
    paletted.setColorTable(palette);
    return paletted;
}

// PNG, whatever the file's name, at fast compression: files hardly larger
// than at the best, for a fraction of the time.
void Save(const QImage& picture, const std::string& file)
{
    QImageWriter writer(QString::fromStdString(file), "png");
    writer.setQuality(80);  // zlib level 1
    if (!writer.write(WithPalette(picture)))
        throw TFaultError("cannot write " + file);
}

void RunRender(const TRenderOptions& texts)
{
    const TRenderRequest& request = texts.Request;
    if (texts.Out.empty() && texts.FunctionOut.empty() && texts.ErrorOut.empty())
        throw TUsageError(
            "--out: no picture asked for: give --out FILE.png, or --function-out and --error-out");

    const auto app = StartOffscreenApplication(texts.Scale);
    TStderrMessages messages;
    SetMessageSink(&messages);
    TRenderedPlots plots;
    try
    {
        plots = RenderPlots(request);
    }
    catch (...)
    {
        SetMessageSink(nullptr);
        throw;
    }
    SetMessageSink(nullptr);

    if (!texts.Out.empty())
        Save(SideBySide(plots), texts.Out);
    if (!texts.FunctionOut.empty())
        Save(plots.Function, texts.FunctionOut);
    if (!texts.ErrorOut.empty())
        Save(plots.Error, texts.ErrorOut);
    if (!plots.AllDrawn)
        throw TFaultError("a plot could not be drawn; the pictures show what the window shows");
}

}  // namespace

void AddRenderCommand(TCommandLine& commandLine)
{
    auto texts = std::make_shared<TRenderOptions>();
    CLI::App& render = commandLine.AddCommand(
        "render", "Draws the window's two plots as PNG pictures",
        "Draws what the window shows after a press of Execute with N links on XB .. XE: the fraction\n"
        "(with the library ln(1 + x) over it with --library) and the absolute error, with the\n"
        "window's own plot code, offscreen. At scale 1 the pictures are the window's bitmaps to the\n"
        "pixel (413 x 317 and 461 x 317); at scale 2 they are drawn as on a screen of twice the\n"
        "pixel density. --out writes both side by side; --function-out and --error-out one each.\n"
        "What the window would say in a message box goes to stderr; when a plot could not be\n"
        "drawn the pictures are still written and the exit status is 1. A fault of the fraction\n"
        "(at x = -1, say) writes nothing and exits with status 1.",
        {"lnchain-cli render --links 7 --from -0.4 --to 1 --library --out plots.png",
         "lnchain-cli render --links 3 --from -0.4 --to 1 --scale 2 --function-out f.png --error-out e.png"});
    AddLinksOption(render, "--links", texts->Request.Links,
                   "Number of links N of the fraction, " + RangeText(kMinLinks, kMaxLinks) + " (the window: 2 to 7)")
        ->required()
        ->type_name("N");
    AddNumberOption(render, "--from", texts->Request.From, "Start XB of the interval")->required()->type_name("XB");
    AddNumberOption(render, "--to", texts->Request.To, "End XE of the interval")->required()->type_name("XE");
    render.add_flag("--library", texts->Request.Library, "Draws the library ln(1 + x) over the fraction");
    AddScaleOption(render, "--scale", texts->Scale,
                   "Device pixels per pixel of the window, " + ShortestText(kMinScale) + " to " +
                       ShortestText(kMaxScale))
        ->capture_default_str()
        ->type_name("S");
    render.add_option("--out", texts->Out, "Both plots side by side in one PNG file")->type_name("FILE.png");
    render.add_option("--function-out", texts->FunctionOut, "The function plot alone")->type_name("FILE.png");
    render.add_option("--error-out", texts->ErrorOut, "The error plot alone")->type_name("FILE.png");
    render.callback([texts] { RunRender(*texts); });
}
