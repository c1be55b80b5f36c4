#include "picture/PdfWriter.h"

#include "picture/CairoLibrary.h"
#include "canvas/DrawingRecord.h"
#include "svg/VectorDrawing.h"

namespace {

cairo_status_t WriteToFile(void* file, const unsigned char* data, unsigned int length)
{
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

// Draws the record's operations with a cairo context, one unit per device
// pixel of the drawing.
class TPdfPainter {
public:
    TPdfPainter(const TCairo& cairo, cairo_t* cr) : FCairo(cairo), FCr(cr) {}

    void Fill(const TVectorRect& rect, TRgb colour)
    {
        SetColour(colour);
        FCairo.cairo_rectangle(FCr, rect.X, rect.Y, rect.Width, rect.Height);
        FCairo.cairo_fill(FCr);
    }

    void Fill(const TRect& rect, TRgb colour)
    {
        Fill(TVectorRect{double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())},
             colour);
    }

    void Stroke(const TVectorStroke& stroke, TRgb colour)
    {
        SetColour(colour);
        FCairo.cairo_set_line_width(FCr, stroke.Width);
        FCairo.cairo_set_line_cap(FCr, stroke.SquareCaps ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
        FCairo.cairo_set_line_join(FCr, CAIRO_LINE_JOIN_ROUND);
        FCairo.cairo_set_dash(FCr, stroke.Dashes.data(), int(stroke.Dashes.size()), stroke.DashOffset);
        FCairo.cairo_move_to(FCr, stroke.Points.front().X, stroke.Points.front().Y);
        for (std::size_t i = 1; i < stroke.Points.size(); ++i)
            FCairo.cairo_line_to(FCr, stroke.Points[i].X, stroke.Points[i].Y);
        FCairo.cairo_stroke(FCr);
    }

    void Text(const TRecordedText& text)
    {
        Fill(text.Box, text.Background);
        // The family as fontconfig finds it: the very font the glyph bitmaps
        // were made from where it is installed. cairo embeds the glyphs used,
        // with their characters, so the text can be searched and copied.
        FCairo.cairo_select_font_face(FCr, text.Family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                      CAIRO_FONT_WEIGHT_NORMAL);
        FCairo.cairo_set_font_size(FCr, text.PixelSize);
        SetColour(text.Ink);
        const TVectorPoint baseline = BaselineOf(text);
        FCairo.cairo_move_to(FCr, baseline.X, baseline.Y);
        FCairo.cairo_show_text(FCr, text.Text.c_str());
    }

private:
    void SetColour(TRgb rgb)
    {
        FCairo.cairo_set_source_rgb(FCr, RgbRed(rgb) / 255.0, RgbGreen(rgb) / 255.0, RgbBlue(rgb) / 255.0);
    }

    const TCairo& FCairo;
    cairo_t* FCr;
};

}  // namespace

bool WritePdf(const TDrawingRecord& drawing, const std::string& title, std::FILE* file)
{
    const TCairo& cairo = Cairo();
    // One point of the page per pixel of 96 dpi; the drawing's device
    // pixels are scaled to it.
    cairo_surface_t* surface = cairo.cairo_pdf_surface_create_for_stream(
        WriteToFile, file, drawing.Size.width() / drawing.Scale, drawing.Size.height() / drawing.Scale);
    if (!title.empty())
        cairo.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_t* cr = cairo.cairo_create(surface);
    cairo.cairo_scale(cr, 1 / drawing.Scale, 1 / drawing.Scale);
    TPdfPainter painter(cairo, cr);
    painter.Fill(TRect(TPoint(0, 0), drawing.Size), drawing.Background);
    for (const TDrawingOperation& operation : drawing.Operations)
    {
        if (const auto* path = std::get_if<TRecordedPath>(&operation))
        {
            const TVectorPath vector = VectorPathOf(*path);
            if (const auto* square = std::get_if<TVectorRect>(&vector))
                painter.Fill(*square, path->Color);
            else
                painter.Stroke(std::get<TVectorStroke>(vector), path->Color);
        }
        else if (const auto* fill = std::get_if<TRecordedFill>(&operation))
            painter.Fill(fill->Rect, fill->Color);
        else if (const auto* text = std::get_if<TRecordedText>(&operation))
            painter.Text(*text);
    }
    bool written = cairo.cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo.cairo_destroy(cr);
    // The document is complete, and its last bytes written, when the
    // surface is finished: a fault of the file shows only then.
    cairo.cairo_surface_finish(surface);
    written = written && cairo.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo.cairo_surface_destroy(surface);
    return written;
}
