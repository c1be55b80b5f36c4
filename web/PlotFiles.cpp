// The files of the window's plots, in the charts' program: each plot of the
// last Execute drawn again offscreen from its inputs, by the window's own
// plot code, as PNG (the pixels its canvas shows, at its ratio, without the
// cursor line) or SVG (the same drawing at 1), and the table of the series
// with the reference, as lnchain-cli render and table --reference write
// them. The page's script hands over the inputs the window's Execute read.
#include "web/ChartsBridge.h"
#include "web/Rgba.h"
#include "controls/Dialogs.h"
#include "jobs/OutputBuffer.h"
#include "jobs/PlotPictures.h"
#include "jobs/TableWriter.h"
#include "numbertext/NumberText.h"
#include "svg/SvgWriter.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The plots' messages were the window's to show, when it drew them.
class TNoMessages : public IMessageSink {
public:
    void Show(const TMessageRecord&) override {}
};

// The inputs of the last Execute as it read them; false when they are not
// numbers (then it drew nothing, and the page offers no file).
bool ReadShown(const char* from, const char* to, Extended& xb, Extended& xe)
{
    return TextToFloat(from, xb) && TextToFloat(to, xe);
}

}  // namespace

extern "C" {

// A plot (1 the function's, 2 the error's) as PNG at `ratio` or as SVG.
EMSCRIPTEN_KEEPALIVE int lnchain_save_plot(int panel, int svg, const char* from, const char* to, int links,
                                           int library, double ratio)
{
    return RunPartHandler([&] {
        TRenderRequest request;
        if (!ReadShown(from, to, request.From, request.To))
            return 0;
        request.Links = links;
        request.Library = library != 0;
        request.Record = svg != 0;
        request.Scale = svg ? 1 : ratio;
        TNoMessages quiet;
        TScopedMessageSink none(&quiet);
        const TRenderedPlots plots = RenderPlots(request);
        const bool function = panel == 1;
        const TPicture& picture = function ? plots.Function : plots.Error;
        const std::string name = function ? "lnchain-function" : "lnchain-error";
        if (svg)
        {
            chartspage::SaveFile(name + ".svg", "image/svg+xml", SvgOf(*picture.Drawing, picture.Title));
            return 1;
        }
        std::vector<std::uint32_t> rgba;
        RgbaOf(picture.Bitmap, rgba);
        chartspage::SavePixels(name + ".png", reinterpret_cast<const std::uint8_t*>(rgba.data()),
                               picture.Bitmap.width(), picture.Bitmap.height());
        return 1;
    });
}

// The series of the last Execute with the reference, 257 points, as CSV.
EMSCRIPTEN_KEEPALIVE int lnchain_save_table(const char* from, const char* to, int links)
{
    return RunPartHandler([&] {
        TTableRequest request;
        if (!ReadShown(from, to, request.From, request.To))
            return 0;
        request.Links = links;
        request.Reference = true;
        std::string csv;
        {
            TOutputBuffer out(csv);
            WriteTable(request, out);
            out.Flush();
        }
        chartspage::SaveFile("lnchain-table.csv", "text/csv", csv);
        return 1;
    });
}

}  // extern "C"
